#include "driver/engine/ConfigTime.h"

#include <algorithm>
#include <limits>

namespace Qn::Drive::Engine {

namespace {

// A decimal integer at the start of the piece, as the C runtime's atol reads it.
int32_t PieceValue(std::string_view piece) {
  size_t at = 0;
  while (at < piece.size() && (piece[at] == ' ' || (piece[at] >= '\t' && piece[at] <= '\r')))
    ++at;
  bool negative = false;
  if (at < piece.size() && (piece[at] == '+' || piece[at] == '-'))
    negative = piece[at++] == '-';
  int64_t value = 0;
  for (; at < piece.size() && piece[at] >= '0' && piece[at] <= '9'; ++at)
    value = std::min<int64_t>(value * 10 + (piece[at] - '0'), int64_t{std::numeric_limits<int32_t>::max()} + 1);
  value = negative ? -value : value;
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

int ParseConfigTime(std::string_view text, ConfigTimeValues& values) {
  values.fill(0);
  text = text.substr(0, text.find('\0'));
  int found = 0;
  // The added "," makes the last piece end like the others.
  for (size_t start = 0; found < kConfigTimeValues && start <= text.size();) {
    const size_t comma = std::min(text.find(',', start), text.size());
    values[static_cast<size_t>(found++)] = PieceValue(text.substr(start, comma - start));
    start = comma + 1;
  }
  return found;
}

}  // namespace Qn::Drive::Engine
