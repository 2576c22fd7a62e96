#pragma once
// What the stand-in server answers to a path that a test scripted: status,
// headers and body, and how the answer goes wrong on purpose (a delay, a
// hold until released, chunks, slow pieces, a body cut short, no answer at
// all).
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Qn::Services {

struct ScriptedAnswer {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  int delayMs = 0;                     // waited before answering
  bool hold = false;                   // waits for a release before answering
  std::optional<size_t> holdBodyAt;    // body bytes sent before waiting for a release
  size_t chunkSize = 0;                // above 0: chunked transfer in pieces of this size
  size_t pieceSize = 0;                // above 0: the body, with its length, goes in pieces of this size
  int pieceDelayMs = 0;                // waited before each piece but the first
  std::optional<size_t> truncateAt;    // body bytes sent before the connection closes
  bool drop = false;                   // the connection closes without an answer
  int times = 0;                       // requests it answers; 0: every one
};

// The answer and its path from the query of a control request
// ("/_control/answer?path=/a&status=404&header=Name:%20value&delay=50&hold=1&
// hold_body=100&chunk=512&truncate=10&drop=1&times=2"; the request body is
// the answer's body). False, with the reason, for a missing path or a bad value.
bool ParseAnswer(const std::multimap<std::string, std::string>& query, std::string body, std::string& path,
                 ScriptedAnswer& answer, std::string& error);

}  // namespace Qn::Services
