#pragma once
// The configuration time the update service publishes: ten comma-separated
// integers whose values change when a new configuration package is out.
#include <array>
#include <cstdint>
#include <string_view>

namespace Qn::Drive::Engine {

constexpr int kConfigTimeValues = 10;
using ConfigTimeValues = std::array<int32_t, kConfigTimeValues>;

// Reads the text (up to its first NUL, with one "," added) piece by piece,
// cut at each ",", until ten values are read; the rest is ignored. Each
// piece converts as a decimal integer: leading blanks skipped, an optional
// sign, digits up to the first other character (saturated at int32), 0
// without digits. Returns the pieces read, at most 10; `values` holds them
// and zeros after them.
int ParseConfigTime(std::string_view text, ConfigTimeValues& values);

}  // namespace Qn::Drive::Engine
