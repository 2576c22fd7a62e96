/*
 * Holds a libcurl write callback that collects a bounded body, and the translation of the proxy
 * settings into options of a handle.
 */
#include "app/common/CurlOptions.h"

#include "platform/base/TextConvert.h"

namespace Qn::App {

size_t AppendBody(char* data, size_t size, size_t count, void* context) {
  auto* sink = static_cast<BodySink*>(context);
  const size_t bytes = size * count;
  // A block that would pass the limit is refused whole, so the body never exceeds it.
  if (sink->body->size() + bytes > sink->limit) {
    sink->overflow = true;
    return 0;  // ends the transfer
  }
  sink->body->append(data, bytes);
  return bytes;
}

bool HasCustomProxy(int32_t proxySet, const ProxySettings& proxy) {
  return proxySet == kCustomProxy && !proxy.host.IsEmpty();
}

void ApplyProxy(CURL* curl, int32_t proxySet, const ProxySettings& proxy) {
  if (proxySet == kNoProxy || (proxySet == kCustomProxy && proxy.host.IsEmpty())) {
    // The option has to be set here: left unset, libcurl would take the environment's proxy. A
    // custom proxy without a host also goes direct.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    return;
  }
  if (proxySet == kCustomProxy) {
    curl_easy_setopt(curl, CURLOPT_PROXY, ToUtf8(proxy.host.View()).c_str());
    curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(proxy.port));
  }
  // The account is set for the environment's proxy too, not just for a custom one.
  if (proxy.name.IsEmpty())
    return;
  // The library keeps copies of the texts.
  const CString account = proxy.domain.IsEmpty() ? proxy.name : proxy.domain + u"\\" + proxy.name;
  curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, ToUtf8(account.View()).c_str());
  curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, ToUtf8(proxy.password.View()).c_str());
  curl_easy_setopt(curl, CURLOPT_PROXYAUTH, CURLAUTH_BASIC | CURLAUTH_NTLM);
}

}  // namespace Qn::App
