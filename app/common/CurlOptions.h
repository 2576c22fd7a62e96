#pragma once
// What the program's libcurl requests share: a reply body with a limit, and
// the proxy of the settings. The proxy: [Network] ProxySet 0 goes
// straight to the server (whatever the environment says), 2 through
// [LastUsedProxy] Host and Port, any other value through the environment's
// proxy (http_proxy, https_proxy, no_proxy), Linux's computer-wide setting.
// A proxy account answers the proxy's Basic or NTLM challenge only.
#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/common/SettingsRecords.h"

namespace Qn::App {

// The body of a reply, at most `limit` bytes: a longer one ends the transfer
// with `overflow` set. AppendBody is the write function, the sink its data.
struct BodySink {
  std::string* body;
  size_t limit;
  bool overflow = false;
};
size_t AppendBody(char* data, size_t size, size_t count, void* sink);

void ApplyProxy(CURL* curl, int32_t proxySet, const ProxySettings& proxy);

// Whether requests go through a proxy of the settings' own ([LastUsedProxy]).
bool HasCustomProxy(int32_t proxySet, const ProxySettings& proxy);

}  // namespace Qn::App
