#pragma once
// An absolute http or https URL split into what a request needs, and the
// form in which a request sends it.
#include <cstdint>
#include <string>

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
// characters or more. The server must be an ASCII host name (letters,
// digits, '-', '.', '_', '~') or an IPv6 address in brackets, and the object
// must hold only characters the ANSI code page (CP936) can write: whatever
// else the wire would spell differently. A user name and password in the URL
// are dropped (requests carry no server credentials), as is a fragment.
bool ParseHttpUrl(const WCHAR* url, HttpUrl& parts);

// The URL of parts from ParseHttpUrl as a request sends it: scheme, server,
// port, and the object in the ANSI code page with each byte that is no plain
// URL character percent-encoded. An escape already there (%XX) is kept, a
// '%' that starts none is encoded.
std::string WireUrl(const HttpUrl& url);

}  // namespace Qn::Drive::Http
