/*
 * Turns a position into the text its buddy shows, and such text back into a number. Reading
 * accepts more than writing produces: in base 10, commas may stand anywhere after the sign. The
 * result is 64 bits wide, so a number too large for a position stays distinguishable from one that
 * fits.
 */
#include "platform/gui/controls/UpDownText.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int64_t kFarBeyondAnyLimit = int64_t{1} << 40;

CString DecimalText(int pos, bool plain) {
  const CString digits = FormatString(u"%d", pos);
  if (plain) return digits;
  const int sign = pos < 0 ? 1 : 0;
  const int count = digits.GetLength() - sign;
  CString text = digits.Left(sign);
  for (int i = 0; i < count; ++i) {
    // A comma goes in where a multiple of three digits is left: for -1234567 count is 7, so commas
    // come before i = 1 and i = 4, giving -1,234,567.
    if (i > 0 && (count - i) % 3 == 0) text += u',';
    text += digits[sign + i];
  }
  return text;
}

int DigitValue(char16_t ch, int base) {
  int digit = -1;
  if (ch >= u'0' && ch <= u'9') digit = ch - u'0';
  else if (ch >= u'a' && ch <= u'f') digit = ch - u'a' + 10;
  else if (ch >= u'A' && ch <= u'F') digit = ch - u'A' + 10;
  return digit < base ? digit : -1;
}

}  // namespace

CString UpDownPositionText(int pos, int base, bool plain) {
  if (base == 16) return FormatString(u"0x%04X", static_cast<uint32_t>(pos));
  return DecimalText(pos, plain);
}

bool ReadUpDownText(const CString& text, int base, int64_t& value) {
  CString s = text;
  s.Trim();
  int i = 0;
  bool negative = false;
  if (base == 16) {
    if (s.GetLength() >= 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) i = 2;
  } else if (i < s.GetLength() && (s[i] == u'-' || s[i] == u'+')) {
    negative = s[i] == u'-';
    ++i;
  }
  bool digits = false;
  value = 0;
  for (; i < s.GetLength(); ++i) {
    if (base == 10 && s[i] == u',') continue;
    const int digit = DigitValue(s[i], base);
    if (digit < 0) return false;
    digits = true;
    // Capping after each digit keeps the next multiplication from overflowing, however long the
    // text is.
    value = std::min<int64_t>(value * base + digit, kFarBeyondAnyLimit);
  }
  if (negative) value = -value;
  // The hexadecimal text shows the position's 32 bits unsigned.
  if (base == 16 && value <= UINT32_MAX) value = static_cast<int32_t>(static_cast<uint32_t>(value));
  return digits;
}
