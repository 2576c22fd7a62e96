#pragma once
// What the stand-in's data services share to read a query and to shape an
// answer: parameters by name in any case, numbers that must fit their type,
// bare statuses, a closed connection and update packets.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "services/ScriptedAnswer.h"
#include "services/Text.h"

namespace Qn::Services {

using Query = std::multimap<std::string, std::string>;

// The value of the first parameter of that name (any case); null when none.
const std::string* Param(const Query& query, std::string_view name);

// A parameter's number; `fallback` when it is absent, false when it is not a
// number of the type.
template <class Number>
bool ReadParam(const Query& query, std::string_view name, Number& value, std::optional<Number> fallback) {
  const std::string* text = Param(query, name);
  if (!text) {
    value = fallback.value_or(Number{});
    return fallback.has_value();
  }
  return ReadInteger(*text, value);
}

// True when the query asks for a zipped answer (zip=1).
bool AsksForZip(const Query& query);

ScriptedAnswer StatusOnly(int status);
// The bytes as a body of type application/octet-stream.
ScriptedAnswer OctetStreamAnswer(std::string body);
// The connection closes without an answer.
ScriptedAnswer NoAnswer();
// An update packet with the flags and payload.
ScriptedAnswer PacketAnswer(uint8_t flags, std::string_view payload);
// A whole file as an update packet: a zip archive holding it as `name` when
// `zip`, else plain.
ScriptedAnswer WholeAnswer(std::string_view content, bool zip, const std::string& name);

}  // namespace Qn::Services
