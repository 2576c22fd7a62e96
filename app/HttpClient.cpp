#include "app/HttpClient.h"

#include <curl/curl.h>

#include <memory>

#include "app/INI4AllUsers.h"
#include "platform/base/TextConvert.h"

namespace Qn::App {

namespace {

struct Sink {
  std::string* body;
  size_t limit;
  bool overflow = false;
};

size_t Append(char* data, size_t size, size_t count, void* context) {
  auto* sink = static_cast<Sink*>(context);
  const size_t bytes = size * count;
  if (sink->body->size() + bytes > sink->limit) {
    sink->overflow = true;
    return 0;  // ends the transfer
  }
  sink->body->append(data, bytes);
  return bytes;
}

// The proxy of the settings on the request; without one the request goes
// straight to the server, whatever the environment says.
void ApplyProxy(CURL* curl) {
  INI4AllUsers* ini = INI4AllUsers::GetInstance();
  const int32_t choice = ini->ReadNetwork().proxySet;
  const ProxySettings proxy = ini->ReadLastUsedProxy();
  if (choice == kNoProxy || (choice == kCustomProxy && proxy.host.IsEmpty())) {
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    return;
  }
  if (choice == kCustomProxy) {
    curl_easy_setopt(curl, CURLOPT_PROXY, ToUtf8(proxy.host.View()).c_str());
    curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(proxy.port));
  }
  if (proxy.name.IsEmpty())
    return;
  // The library keeps copies of the texts.
  const CString account = proxy.domain.IsEmpty() ? proxy.name : proxy.domain + u"\\" + proxy.name;
  curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, ToUtf8(account.View()).c_str());
  curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, ToUtf8(proxy.password.View()).c_str());
  curl_easy_setopt(curl, CURLOPT_PROXYAUTH, CURLAUTH_BASIC | CURLAUTH_NTLM);
}

}  // namespace

bool HttpExchange(const std::string& url, const std::string* form, int timeoutMs, size_t maxBody, HttpReply& reply) {
  reply = {};
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    reply.error = "no HTTP session";
    return false;
  }
  Sink sink{&reply.body, maxBody};
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
  ApplyProxy(curl.get());
  curl_slist* headers = nullptr;
  if (form) {
    headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, form->c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(form->size()));
  }
  const CURLcode result = curl_easy_perform(curl.get());
  curl_slist_free_all(headers);
  if (sink.overflow) {
    reply.error = "reply larger than " + std::to_string(maxBody) + " bytes";
    reply.body.clear();
    return false;
  }
  if (result != CURLE_OK) {
    reply.error = curl_easy_strerror(result);
    return false;
  }
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &reply.status);
  curl_off_t sent = 0, received = 0, firstByteUs = 0, totalUs = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_SIZE_UPLOAD_T, &sent);
  curl_easy_getinfo(curl.get(), CURLINFO_SIZE_DOWNLOAD_T, &received);
  curl_easy_getinfo(curl.get(), CURLINFO_STARTTRANSFER_TIME_T, &firstByteUs);
  curl_easy_getinfo(curl.get(), CURLINFO_TOTAL_TIME_T, &totalUs);
  reply.bytesSent = sent;
  reply.bytesReceived = received;
  reply.sendingMs = static_cast<int32_t>(firstByteUs / 1000);
  reply.receivingMs = static_cast<int32_t>((totalUs - firstByteUs) / 1000);
  if (reply.status != 200) {
    reply.error = "HTTP " + std::to_string(reply.status);
    return false;
  }
  return true;
}

}  // namespace Qn::App
