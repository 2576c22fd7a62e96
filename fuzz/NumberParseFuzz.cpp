// Number parsing of outside text (settings, replies, table cells): whatever
// the text, a parse consumes no more than it was given, and parsing the part
// it consumed gives the same number again.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/base/NumberParse.h"

namespace {

template <class Parse>
void CheckParse(std::u16string_view text, Parse parse) {
  size_t consumed = 0;
  const auto value = parse(text, &consumed);
  FUZZ_CHECK(consumed <= text.size(), "consumed more than the text");
  size_t again = 0;
  const auto reparsed = parse(text.substr(0, consumed), &again);
  FUZZ_CHECK(again == consumed, "the consumed part parses to another length");
  if constexpr (std::is_floating_point_v<decltype(value)>)
    FUZZ_CHECK((std::isnan(value) && std::isnan(reparsed)) || value == reparsed, "the consumed part parses to another number");
  else
    FUZZ_CHECK(value == reparsed, "the consumed part parses to another number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text(size / 2, u'\0');
  std::memcpy(text.data(), data, text.size() * 2);
  CheckParse(text, [](std::u16string_view t, size_t* c) { return ParseLong(t, c); });
  CheckParse(text, [](std::u16string_view t, size_t* c) { return ParseULong(t, c); });
  CheckParse(text, [](std::u16string_view t, size_t* c) { return ParseInt64(t, c); });
  CheckParse(text, [](std::u16string_view t, size_t* c) { return ParseUInt64(t, c); });
  CheckParse(text, [](std::u16string_view t, size_t* c) { return ParseDouble(t, c); });
  return 0;
}
