#pragma once
// The main program's own HTTP client for the logon and the data-file list,
// which run before the data engine and its network threads exist. Every
// reply is bounded: a body longer than the limit fails the request. Every
// request reads the proxy of "AllUsers.INI" afresh ([Network] ProxySet and
// [LastUsedProxy]); "the computer's proxy" is the environment's
// (http_proxy, https_proxy, no_proxy).
#include <cstddef>
#include <cstdint>
#include <string>

namespace Qn::App {

struct HttpReply {
  long status = 0;    // 0 when no answer came
  std::string body;   // at most the limit
  std::string error;  // why no answer came, for the log
  // The exchange's figures: bytes each way, the milliseconds until the
  // answer began and from there to its end.
  int64_t bytesSent = 0;
  int64_t bytesReceived = 0;
  int32_t sendingMs = 0;
  int32_t receivingMs = 0;
};

// A GET, or a form POST when `form` is not null. True when an answer with
// status 200 came within the time-out and its body fits `maxBody`.
bool HttpExchange(const std::string& url, const std::string* form, int timeoutMs, size_t maxBody, HttpReply& reply);

}  // namespace Qn::App
