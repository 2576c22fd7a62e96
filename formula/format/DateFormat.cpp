#include "formula/format/DateFormat.h"

#include <climits>

namespace {

constexpr int kFirstPrintedDate = 19000101;

// The date digits; zero is the white circle, not the ideographic zero.
constexpr const char16_t* kChineseDateDigits[] = {u"○",  u"一", u"二", u"三", u"四", u"五",
                                                  u"六", u"七", u"八", u"九", u"十"};

}  // namespace

DateFormat::DateFormat(tagDateFormatEnum layout, const CString& separator) : NumberFormat(-1, false, 1.0) {
  m_decimals = layout;
  m_pattern = separator;
}

DateFormat::DateFormat() : DateFormat(kLayoutSeparated, u"-") {}

CString DateFormat::GetFormatString(int yyyymmdd) const {
  if (yyyymmdd < kFirstPrintedDate) return CString();
  const int year = yyyymmdd / 10000;
  const int month = yyyymmdd % 10000 / 100;
  const int day = yyyymmdd % 100;
  COleDateTime date;
  if (date.SetDate(year, month, day) != 0) return u"-";
  return GetFormatString(year, month, day);
}

CString DateFormat::GetFormatString(double yyyymmdd) const {
  if (!(yyyymmdd >= kFirstPrintedDate)) return CString();  // NaN too
  // Too large for an int is no calendar date either.
  return GetFormatString(yyyymmdd >= INT_MAX ? INT_MAX : static_cast<int>(yyyymmdd));
}

CString DateFormat::GetFormatString(const COleDateTime& date) const {
  SYSTEMTIME fields;
  if (!date.GetAsSystemTime(fields)) return u"-";
  return GetFormatString(fields.wYear, fields.wMonth, fields.wDay);
}

CString DateFormat::GetFormatString(int year, int month, int day) const {
  switch (m_decimals) {
    case kLayoutDigits: return FormatString(u"%d%02d%02d", year, month, day);
    case kLayoutSeparated: return FormatString(u"%d%s%02d%s%02d", year, m_pattern, month, m_pattern, day);
    case kLayoutChinese: return FormatString(u"%d年%d月%d日", year, month, day);
    case kLayoutChineseNumerals: return chinese_year(year) + chinese_month(month) + chinese_day(day);
    default: return CString();
  }
}

CString DateFormat::chinese_year(int year) {
  // Unsigned, so that a negative year still picks digits 0 to 9.
  const unsigned value = static_cast<unsigned>(year);
  CString text;
  for (unsigned place = 1000; place > 0; place /= 10) text += kChineseDateDigits[value / place % 10];
  return text + u"年";
}

CString DateFormat::chinese_month(int month) {
  if (month < 0 || month > 12) return CString();
  if (month <= 9) return CString(kChineseDateDigits[month]) + u"月";
  return CString(kChineseDateDigits[10]) + (month > 10 ? kChineseDateDigits[month - 10] : u"") + u"月";
}

CString DateFormat::chinese_day(int day) {
  if (day < 0 || day > 31) return CString();
  if (day <= 9) return CString(kChineseDateDigits[day]) + u"日";
  CString text = day >= 20 ? CString(kChineseDateDigits[day / 10]) : CString();
  text += kChineseDateDigits[10];
  if (day % 10 != 0) text += kChineseDateDigits[day % 10];
  return text + u"日";
}
