#include "app/HttpClient.h"

#include <curl/curl.h>

#include <memory>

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
  if (reply.status != 200) {
    reply.error = "HTTP " + std::to_string(reply.status);
    return false;
  }
  return true;
}

}  // namespace Qn::App
