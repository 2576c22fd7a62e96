#pragma once
// The number texts of display cells, written as ASCII into a caller's buffer
// so that a grid's cells are formatted without a heap allocation each.
#include <charconv>
#include <cstddef>
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::Core::DisplayText {

// Enough for any double in fixed form with 6 decimals and separators.
inline constexpr size_t kBufferSize = 512;

// Each writes into out (kBufferSize characters) and answers the length.
// "%.Nf" of the value, N clamped to 0..6; a value that rounds to zero has
// no sign ("0.00" for -0.001).
size_t Fixed(char* out, double value, int decimals);
// The number text with "," before every third digit of its integer part.
size_t Grouped(char* out, const char* plain, size_t length);
// Fixed, grouped.
size_t Finance(char* out, double value, int decimals);
// Fixed of value times 100, then "%".
size_t Percent(char* out, double value, int decimals);
// "yyyy-mm-dd", or "-" below 19000101.
size_t Date(char* out, int32_t yyyymmdd);

// "%d", "%u", "%I64d" or "%I64u" by the type.
template <class Int>
size_t Integer(char* out, Int value) {
  return static_cast<size_t>(std::to_chars(out, out + kBufferSize, value).ptr - out);
}

// The integer grouped: every digit kept, however large.
template <class Int>
size_t IntegerFinance(char* out, Int value) {
  char plain[kBufferSize];
  return Grouped(out, plain, Integer(plain, value));
}

// Puts the ASCII characters into text, reusing its storage.
void Assign(CString& text, const char* ascii, size_t length);

}  // namespace Qn::Core::DisplayText
