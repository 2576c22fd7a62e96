// The configuration-time reply on outside text: it reads one value a piece
// up to ten, as many pieces as the text before its first NUL has commas
// plus one, zeros after them, and nothing after the tenth piece matters.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "driver/engine/ConfigTime.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Qn::Drive::Engine;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ConfigTimeValues values;
  const int found = ParseConfigTime(text, values);
  const std::string_view used = text.substr(0, text.find('\0'));
  const auto pieces = std::count(used.begin(), used.end(), ',') + 1;
  FUZZ_CHECK(found == std::min<int64_t>(pieces, kConfigTimeValues), "pieces miscounted");
  FUZZ_CHECK(std::all_of(values.begin() + found, values.end(), [](int32_t v) { return v == 0; }),
             "a value after the pieces read");
  if (found == kConfigTimeValues) {
    ConfigTimeValues longer;
    FUZZ_CHECK(ParseConfigTime(std::string(used) + ",7,8", longer) == found && longer == values,
               "text after the tenth piece changed the values");
  }
  return 0;
}
