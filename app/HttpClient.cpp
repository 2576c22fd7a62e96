/*
 * Each call runs one blocking exchange on its own libcurl handle, which the unique_ptr cleans up
 * on every return. Options are set first, then the transfer fills the reply's body through the
 * sink, and the outcome is judged in a fixed order: overflow, curl error, HTTP status. A failure
 * leaves its text in the reply's error.
 */
#include "app/HttpClient.h"

#include <curl/curl.h>

#include <memory>

#include "app/common/CurlOptions.h"
#include "app/common/INI4AllUsers.h"

namespace Qn::App {

bool HttpExchange(const std::string& url, const std::string* form, int timeoutMs, size_t maxBody, HttpReply& reply) {
  reply = {};
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    reply.error = "no HTTP session";
    return false;
  }
  BodySink sink{&reply.body, maxBody};
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for its time-outs, which do not mix with threads.
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
  INI4AllUsers* ini = INI4AllUsers::GetInstance();
  ApplyProxy(curl.get(), ini->ReadNetwork().proxySet, ini->ReadLastUsedProxy());
  curl_slist* headers = nullptr;
  if (form) {
    headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers);
    // libcurl keeps only the pointer, so the form must stay unchanged until the transfer ends;
    // setting it also makes the request a POST.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, form->c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(form->size()));
  }
  const CURLcode result = curl_easy_perform(curl.get());
  // The list has to outlive the transfer. For a GET it is still null, which this call accepts.
  curl_slist_free_all(headers);
  // Tested before the curl result, so that the message naming the limit wins over whatever curl
  // reports for the same transfer.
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
  // curl counts both times from the start in microseconds: a first byte at 120500 and an end at
  // 180900 give 120 ms and 60 ms.
  reply.sendingMs = static_cast<int32_t>(firstByteUs / 1000);
  reply.receivingMs = static_cast<int32_t>((totalUs - firstByteUs) / 1000);
  // The body and the figures stay filled in here, so a caller still has the text of a 404 answer.
  if (reply.status != 200) {
    reply.error = "HTTP " + std::to_string(reply.status);
    return false;
  }
  return true;
}

}  // namespace Qn::App
