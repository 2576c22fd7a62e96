#include "formula/format/NumberFormat.h"

#include <cmath>

namespace {

// The value through the printf pattern; a value that rounds to zero loses
// its sign, as "-0.00" reads as a loss where there is none.
CString PrintedNumber(const CString& pattern, double value) {
  const CString text = FormatString(pattern, value);
  const bool signedZero = text.GetLength() > 1 && text[0] == u'-' &&
                          text.View().find_first_not_of(u"0.", 1) == std::u16string_view::npos;
  return signedZero ? text.Mid(1) : text;
}

}  // namespace

NumberFormat::NumberFormat(int decimals, bool thousands, double ratio)
    : m_decimals(decimals), m_thousands(thousands), m_ratio(ratio) {
  MakeFormatString(m_decimals, m_pattern);
}

CString NumberFormat::GetFormatString(int value) const {
  // A ratio other than 1 turns the integer into a real of the derived form.
  if (std::fabs(m_ratio - 1) > 0.001) return GetFormatString(static_cast<double>(value));
  return FormatString(u"%d", value);
}

CString NumberFormat::GetFormatString(double value) const {
  // A NaN or an infinity is no figure: it prints as the empty text a
  // missing figure has in the grid.
  const double scaled = m_ratio * value;
  if (!std::isfinite(scaled)) return CString();
  CString text = _Format(scaled);
  if (m_thousands) AddComma(text);
  return text;
}

void NumberFormat::MakeFormatString(int& decimals, CString& pattern) {
  if (decimals < 0) {
    decimals = -1;
    pattern = u"%f";
    return;
  }
  if (decimals > 6) decimals = 6;
  pattern.Format(u"%%.%df", decimals);
}

void NumberFormat::AddComma(CString& text) {
  CString sign;
  CString digits = text;
  if (!digits.IsEmpty() && digits[0] == u'-') {
    sign = u"-";
    digits = digits.Mid(1);
  }
  // A point that stands first leaves the whole text as the integer part.
  CString rest;
  if (const int point = digits.Find(u'.'); point > 0) {
    rest = digits.Mid(point);
    digits = digits.Left(point);
  }
  while (digits.GetLength() > 3) {
    rest = u',' + digits.Right(3) + rest;
    digits = digits.Left(digits.GetLength() - 3);
  }
  text = sign + digits + rest;
}

CString NumberFormat::_Format(double value) const {
  CString text = PrintedNumber(m_pattern, value);
  // Free decimals keep the point: 2.0 prints "2.".
  if (m_decimals == -1 && text.Find(u'.') >= 0) text.TrimRight(u'0');
  return text;
}

NumberFormatAutoRatio::NumberFormatAutoRatio() : NumberFormat(-1, false, 1.0) {}

CString NumberFormatAutoRatio::GetFormatString(int value) const {
  if (value >= 10000) return GetFormatString(static_cast<double>(value));
  return FormatString(u"%d", value);
}

CString NumberFormatAutoRatio::GetFormatString(double value) const {
  if (!std::isfinite(value)) return CString();
  // The bare pattern: six decimals, no trimming, ratio or separators.
  if (std::fabs(value) > 100000000) return FormatString(m_pattern + u"亿", value / 100000000);
  if (std::fabs(value) > 10000) return FormatString(m_pattern + u"万", value / 10000);
  return PrintedNumber(m_pattern, value);
}
