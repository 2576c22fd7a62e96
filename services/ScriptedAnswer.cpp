/*
 * Turns the name and value pairs of a control request into a ScriptedAnswer. Each value goes to a
 * reader that reports whether the text was usable, and the first bad value or unknown name ends
 * the parse with a reason in the error text. The path is judged last, so a missing one fails
 * there. On false, the answer and path may already hold values read before the failure.
 */
#include "services/ScriptedAnswer.h"

#include "services/Text.h"

namespace Qn::Services {

namespace {

bool ReadFlag(const std::string& text, bool& flag) {
  if (text != "0" && text != "1")
    return false;
  flag = text == "1";
  return true;
}

bool ReadOptional(const std::string& text, std::optional<size_t>& value) {
  // An engaged 0 differs from no value: "truncate=0" stores 0, while leaving the parameter out
  // keeps the optional empty.
  size_t number = 0;
  if (!ReadNumber(text, number))
    return false;
  value = number;
  return true;
}

bool ReadHeader(const std::string& text, ScriptedAnswer& answer) {
  const size_t colon = text.find(':');
  if (colon == 0 || colon == std::string::npos)
    return false;
  // For "Name: value" the colon is at 4 and the value starts at 6. When only spaces follow, the
  // header gets an empty value, since substr would throw on npos.
  const size_t value = text.find_first_not_of(' ', colon + 1);
  answer.headers.emplace_back(text.substr(0, colon), value == std::string::npos ? "" : text.substr(value));
  return true;
}

}  // namespace

bool ParseAnswer(const std::multimap<std::string, std::string>& query, std::string body, std::string& path,
                 ScriptedAnswer& answer, std::string& error) {
  answer = {};
  answer.body = std::move(body);
  path.clear();
  // A multimap runs in name order and keeps equal names in insertion order, so repeated headers
  // stay in sequence and a repeated single value ends as its last one.
  for (const auto& [name, value] : query) {
    bool good = true;
    if (name == "path")
      path = value;
    else if (name == "status")
      good = ReadNumber(value, answer.status) && answer.status >= 100 && answer.status <= 999;
    else if (name == "header")
      good = ReadHeader(value, answer);
    else if (name == "delay")
      good = ReadNumber(value, answer.delayMs);
    else if (name == "hold")
      good = ReadFlag(value, answer.hold);
    else if (name == "hold_body")
      good = ReadOptional(value, answer.holdBodyAt);
    else if (name == "chunk")
      good = ReadNumber(value, answer.chunkSize);
    else if (name == "truncate")
      good = ReadOptional(value, answer.truncateAt);
    else if (name == "drop")
      good = ReadFlag(value, answer.drop);
    else if (name == "times")
      good = ReadNumber(value, answer.times);
    else
      good = false;
    if (!good) {
      error = "bad parameter " + name + "=" + value;
      return false;
    }
  }
  if (path.empty() || path[0] != '/') {
    error = "the path must start with '/'";
    return false;
  }
  return true;
}

}  // namespace Qn::Services
