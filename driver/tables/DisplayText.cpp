#include "driver/tables/DisplayText.h"

#include <algorithm>

#include "driver/tables/DisplayColInfo.h"

namespace Qn::Core::DisplayText {

size_t Fixed(char* out, double value, int decimals) {
  // to_chars rounds the exact binary value as printf does, without a locale.
  const auto result =
      std::to_chars(out, out + kBufferSize, value, std::chars_format::fixed, DisplayColInfo::ClampDecimals(decimals));
  const size_t length = static_cast<size_t>(result.ptr - out);
  // A negative value that rounds to zero prints without its sign: "-0.00"
  // reads as a loss where there is none.
  const auto zeroDigit = [](char c) { return c == '0' || c == '.'; };
  if (length == 0 || out[0] != '-' || !std::all_of(out + 1, out + length, zeroDigit)) return length;
  std::copy(out + 1, out + length, out);
  return length - 1;
}

size_t Grouped(char* out, const char* plain, size_t length) {
  const size_t sign = length > 0 && plain[0] == '-' ? 1 : 0;
  const char* end = plain + length;
  const char* digits = plain + sign;
  const char* point = std::find(digits, end, '.');
  const size_t integer = static_cast<size_t>(point - digits);
  char* p = std::copy(plain, digits, out);
  // The first group holds 1 to 3 digits, every later one exactly 3.
  size_t group = integer % 3 == 0 ? 3 : integer % 3;
  for (size_t i = 0; i < integer; i += group, group = 3) {
    if (i > 0) *p++ = ',';
    p = std::copy(digits + i, digits + i + group, p);
  }
  p = std::copy(point, end, p);
  return static_cast<size_t>(p - out);
}

size_t Finance(char* out, double value, int decimals) {
  char plain[kBufferSize];
  return Grouped(out, plain, Fixed(plain, value, decimals));
}

size_t Percent(char* out, double value, int decimals) {
  const size_t length = Fixed(out, value * 100, decimals);
  out[length] = '%';
  return length + 1;
}

size_t Date(char* out, int32_t yyyymmdd) {
  if (yyyymmdd < 19000101) {
    out[0] = '-';
    return 1;
  }
  char* p = out + Integer(out, yyyymmdd / 10000);
  for (const int part : {yyyymmdd % 10000 / 100, yyyymmdd % 100}) {
    *p++ = '-';
    *p++ = static_cast<char>('0' + part / 10);
    *p++ = static_cast<char>('0' + part % 10);
  }
  return static_cast<size_t>(p - out);
}

void Assign(CString& text, const char* ascii, size_t length) {
  std::copy(ascii, ascii + length, text.GetBufferSetLength(static_cast<int>(length)));
}

}  // namespace Qn::Core::DisplayText
