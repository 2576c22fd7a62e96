#pragma once
// An absolute http or https URL split into what a request needs.
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace Qn::Drive::Http {

struct HttpUrl {
  static constexpr int kLimit = 1024;  // characters; the URL, server and object are shorter

  CString server;  // host name, an IPv6 address in brackets
  CString object;  // path and query, "/" at least
  int32_t port = 80;
  bool secure = false;  // https
};

// False for anything but an http or https URL with a host, for a bad port,
// for control characters and for a URL, server or object of kLimit
// characters or more. A user name and password in the URL are dropped
// (requests carry no server credentials), as is a fragment.
bool ParseHttpUrl(const WCHAR* url, HttpUrl& parts);

}  // namespace Qn::Drive::Http
