#include "platform/base/NumberParse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsBlank(char16_t ch) { return ch == u' ' || (ch >= u'\t' && ch <= u'\r'); }

int DigitValue(char16_t ch) {
  if (ch >= u'0' && ch <= u'9') return ch - u'0';
  if (ch >= u'a' && ch <= u'z') return ch - u'a' + 10;
  if (ch >= u'A' && ch <= u'Z') return ch - u'A' + 10;
  return 99;
}

// One integer's sign and magnitude as the text gives them; a magnitude over
// the limit of its sign is marked and not kept.
struct ParsedInteger {
  bool negative = false;
  bool overflow = false;
  uint64_t magnitude = 0;
};

// Reads blanks, a sign and the digits in the automatic base (or in base 10
// only). The largest magnitudes allowed differ by sign; `consumed` receives
// the units used.
ParsedInteger ReadInteger(std::u16string_view text, size_t* consumed, uint64_t negativeLimit, uint64_t positiveLimit,
                          bool decimalOnly = false) {
  ParsedInteger result;
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) result.negative = text[i++] == u'-';

  int base = 10;
  size_t digitsStart = i;
  if (!decimalOnly && i < text.size() && text[i] == u'0') {
    base = 8;
    if (i + 2 < text.size() && (text[i + 1] == u'x' || text[i + 1] == u'X') && DigitValue(text[i + 2]) < 16) {
      base = 16;
      i += 2;
      digitsStart = i;
    }
  }

  const uint64_t limit = result.negative ? negativeLimit : positiveLimit;
  size_t end = i;
  while (end < text.size() && DigitValue(text[end]) < base) {
    const uint64_t digit = uint64_t(DigitValue(text[end]));
    if (result.magnitude > (limit - digit) / uint64_t(base))
      result.overflow = true;
    else
      result.magnitude = result.magnitude * uint64_t(base) + digit;
    ++end;
  }
  if (end == digitsStart) {
    if (consumed) *consumed = 0;
    return ParsedInteger{};
  }
  if (consumed) *consumed = end;
  return result;
}

// A signed integer saturating at [minimum, maximum].
int64_t ParseSigned(std::u16string_view text, size_t* consumed, int64_t minimum, int64_t maximum) {
  const ParsedInteger read = ReadInteger(text, consumed, uint64_t(-(minimum + 1)) + 1, uint64_t(maximum));
  if (read.overflow) return read.negative ? minimum : maximum;
  return read.negative ? int64_t(0 - read.magnitude) : int64_t(read.magnitude);
}

// An unsigned integer up to maximum (all ones): a magnitude over it
// saturates whatever the sign, a minus sign negates in the type's width.
uint64_t ParseUnsigned(std::u16string_view text, size_t* consumed, uint64_t maximum) {
  const ParsedInteger read = ReadInteger(text, consumed, maximum, maximum);
  if (read.overflow) return maximum;
  return read.negative ? (0 - read.magnitude) & maximum : read.magnitude;
}

// The power of ten of the first significant digit of a decimal numeral
// (sign, digits, point, optional exponent): 2 for "123.4", -3 for "0.0012",
// -400 for a point and 399 zeros before a 1. It decides whether a numeral out
// of a double's range is too small or too large, whether the smallness comes
// from the exponent or from zeros after the point. Saturates far beyond any
// double's range.
int64_t DecimalExponent(const char* first, const char* last) {
  constexpr int64_t kFar = int64_t(1) << 40;
  const char* p = first;
  if (p < last && (*p == '-' || *p == '+')) ++p;
  int64_t lead = 0;
  bool significant = false;
  for (; p < last && *p >= '0' && *p <= '9'; ++p) {
    if (*p != '0') significant = true;
    if (significant && lead < kFar) ++lead;
  }
  if (significant) --lead;
  if (p < last && *p == '.') ++p;
  for (; p < last && *p >= '0' && *p <= '9' && !significant; ++p) {
    if (lead > -kFar) --lead;
    if (*p != '0') significant = true;
  }
  for (; p < last && *p >= '0' && *p <= '9';) ++p;
  if (p < last && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool minus = p < last && *p == '-';
    if (p < last && (*p == '-' || *p == '+')) ++p;
    int64_t exponent = 0;
    for (; p < last && *p >= '0' && *p <= '9'; ++p) exponent = std::min(kFar, exponent * 10 + (*p - '0'));
    lead += minus ? -exponent : exponent;
  }
  return lead;
}

}  // namespace

int32_t ParseLong(std::u16string_view text, size_t* consumed) {
  return static_cast<int32_t>(ParseSigned(text, consumed, INT32_MIN, INT32_MAX));
}

int32_t ParseDecimalLong(std::u16string_view text, size_t* consumed, bool* overflow) {
  const ParsedInteger read = ReadInteger(text, consumed, uint64_t(INT32_MAX) + 1, uint64_t(INT32_MAX), true);
  if (overflow) *overflow = read.overflow;
  if (read.overflow) return read.negative ? INT32_MIN : INT32_MAX;
  return static_cast<int32_t>(read.negative ? int64_t(0 - read.magnitude) : int64_t(read.magnitude));
}

uint32_t ParseULong(std::u16string_view text, size_t* consumed) {
  return static_cast<uint32_t>(ParseUnsigned(text, consumed, UINT32_MAX));
}

int64_t ParseInt64(std::u16string_view text, size_t* consumed) {
  return ParseSigned(text, consumed, INT64_MIN, INT64_MAX);
}

uint64_t ParseUInt64(std::u16string_view text, size_t* consumed) {
  return ParseUnsigned(text, consumed, UINT64_MAX);
}

double ParseDouble(std::u16string_view text, size_t* consumed) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  // Only ASCII can belong to a number: narrow the candidate span.
  std::string narrow;
  for (size_t k = start; k < text.size() && text[k] < 0x80; ++k) narrow.push_back(static_cast<char>(text[k]));
  const bool plus = !narrow.empty() && narrow[0] == '+';
  const char* first = narrow.data() + (plus ? 1 : 0);
  const char* last = narrow.data() + narrow.size();
  // A second sign after '+' is not a number.
  if (plus && first < last && (*first == '-' || *first == '+')) last = first;
  double value = 0;
  const std::from_chars_result parsed = std::from_chars(first, last, value, std::chars_format::general);
  const char* ptr = parsed.ptr;
  if (ptr == first) {
    if (consumed) *consumed = 0;
    return 0;
  }
  if (parsed.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone on range errors; wcstod gives
    // HUGE_VAL for overflow and 0 for underflow.
    const bool negative = *first == '-';
    const bool tiny = DecimalExponent(first, ptr) < 0;
    value = tiny ? (negative ? -0.0 : 0.0) : (negative ? -HUGE_VAL : HUGE_VAL);
  }
  if (consumed) *consumed = start + size_t(ptr - narrow.data());
  return value;
}
