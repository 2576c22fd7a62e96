/*
 * Converts between calendar fields, a linear day count and the stored OLE value. Setting goes from
 * fields through LinearFromFields to OleFromLinear; reading goes back through LinearFromOle and
 * FieldsFromLinear, which the getters, GetAsSystemTime and Format share, so they all round alike.
 * Comparisons skip the fields and use the linear count. Every path checks m_status first, because
 * m_dt has no meaning unless the status is valid.
 */
#include "platform/base/COleDateTime.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/base/Clock.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kFirstDay = -657434;  // 1 January 100
constexpr int64_t kLastDay = 2958465;   // 31 December 9999
constexpr double kHalfSecond = 1.0 / (2 * kSecondsPerDay);

constexpr std::u16string_view kDayNames[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                             u"Thursday", u"Friday", u"Saturday"};
constexpr std::u16string_view kMonthNames[] = {u"January", u"February", u"March",     u"April",
                                               u"May",     u"June",     u"July",      u"August",
                                               u"September", u"October", u"November", u"December"};

// Integer division cuts toward zero, which is wrong before day 0: second -1 belongs to day -1, but
// -1 / 86400 is 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1 to 12, since it indexes the table; LinearFromFields tests it before
// calling here.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Proleptic Gregorian calendar counted in eras of 400 years starting on
// 1 March, so the leap day falls at the end of each cycle. Years are >= 100
// here, which keeps every division on non-negative numbers.
constexpr int64_t kDaysPerEra = 146097;
constexpr int64_t kEraOffset = 693899;  // days from 1 March of year 0 to 30 December 1899

// January and February count as the last months of the year before. For 1 January 1900, y is 1899,
// era 4, yearOfEra 299 and dayOfYear 306, so dayOfEra is 109513 and the result 584388 + 109513 -
// 693899 = 2.
int64_t DaysFromDate(int year, int month, int day) {
  const int64_t y = year - (month <= 2 ? 1 : 0);
  const int64_t era = y / 400;
  const int64_t yearOfEra = y - era * 400;
  // (153 * m + 2) / 5 is the number of days before month m counted from March: 0, 31, 61, 92 and
  // so on.
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * kDaysPerEra + dayOfEra - kEraOffset;
}

void DateFromDays(int64_t days, int& year, int& month, int& day) {
  const int64_t shifted = days + kEraOffset;
  const int64_t era = shifted / kDaysPerEra;
  const int64_t dayOfEra = shifted - era * kDaysPerEra;
  // The corrections take out the leap days before dividing by 365. Day 1460 is 29 February of the
  // fourth year: 1460 / 365 would give 4, while (1460 - 1) / 365 gives 3.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// The width is a minimum: a longer number is written whole, and dropZeros still leaves a single 0
// for zero.
void AppendNumber(CString& text, int value, int width, bool dropZeros) {
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (int pad = dropZeros ? 0 : width - static_cast<int>(end - digits); pad > 0; --pad)
    text.AppendChar(u'0');
  for (const char* c = digits; c != end; ++c) text.AppendChar(static_cast<char16_t>(*c));
}

}  // namespace

// An invalid result keeps dt in m_dt, unlike SetDateTime, which clears it.
COleDateTime::COleDateTime(double dt) : m_dt(dt) {
  Fields fields;
  m_status = FieldsFromLinear(LinearFromOle(dt), fields) ? valid : invalid;
}

COleDateTime COleDateTime::GetCurrentTime() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // The milliseconds are dropped here, not rounded.
  return COleDateTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
  SetDateTime(year, month, day, hour, minute, second);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
  double linear = 0.0;
  if (!LinearFromFields(year, month, day, hour, minute, second, linear)) {
    m_dt = 0.0;
    m_status = invalid;
    return 1;
  }
  m_dt = OleFromLinear(linear);
  m_status = valid;
  return 0;
}

int COleDateTime::SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }

int COleDateTime::SetTime(int hour, int minute, int second) {
  // A time alone is stored on day 0, so m_dt is just the fraction: 06:00:00 gives 0.25.
  return SetDateTime(1899, 12, 30, hour, minute, second);
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& time) const {
  Fields f;
  if (!GetFields(f))
    return false;
  // The values follow the member order of SYSTEMTIME, where the day of the week comes before the
  // day and Sunday is 0, hence the - 1.
  time = {static_cast<WORD>(f.year),   static_cast<WORD>(f.month),  static_cast<WORD>(f.dayOfWeek - 1),
          static_cast<WORD>(f.day),    static_cast<WORD>(f.hour),   static_cast<WORD>(f.minute),
          static_cast<WORD>(f.second), 0};
  return true;
}

bool COleDateTime::operator==(const COleDateTime& other) const {
  if (m_status != other.m_status) return false;
  if (m_status == null) return true;
  // The linear form makes -0.25 and 0.25 equal, as both mean 06:00 on day 0.
  return m_status == valid && std::fabs(LinearFromOle(m_dt) - LinearFromOle(other.m_dt)) < kHalfSecond;
}

std::partial_ordering COleDateTime::operator<=>(const COleDateTime& other) const {
  if (m_status != valid || other.m_status != valid) return std::partial_ordering::unordered;
  // This compares exactly, without the half-second tolerance of ==, so two values that are equal
  // there can still be ordered here.
  return LinearFromOle(m_dt) <=> LinearFromOle(other.m_dt);
}

CString COleDateTime::Format(const char16_t* mask) const {
  if (m_status == null) return CString();
  Fields f;
  if (!GetFields(f)) return CString(u"Invalid DateTime");
  if (!mask) mask = (f.hour | f.minute | f.second) == 0 ? u"%Y-%m-%d" : u"%Y-%m-%d %H:%M:%S";

  CString text;
  const auto appendConversion = [&](char16_t conversion, bool dropZeros) {
    switch (conversion) {
      case u'Y': AppendNumber(text, f.year, 4, dropZeros); return true;
      case u'y': AppendNumber(text, f.year % 100, 2, dropZeros); return true;
      case u'm': AppendNumber(text, f.month, 2, dropZeros); return true;
      case u'd': AppendNumber(text, f.day, 2, dropZeros); return true;
      case u'H': AppendNumber(text, f.hour, 2, dropZeros); return true;
      case u'M': AppendNumber(text, f.minute, 2, dropZeros); return true;
      case u'S': AppendNumber(text, f.second, 2, dropZeros); return true;
      // Hours 0 and 12 both show as 12, and 13 as 1.
      case u'I': AppendNumber(text, f.hour % 12 == 0 ? 12 : f.hour % 12, 2, dropZeros); return true;
      case u'j': AppendNumber(text, f.dayOfYear, 3, dropZeros); return true;
      case u'w': AppendNumber(text, f.dayOfWeek - 1, 1, dropZeros); return true;
      case u'p': text += f.hour < 12 ? u"AM" : u"PM"; return true;
      case u'a': text += CString(kDayNames[f.dayOfWeek - 1].substr(0, 3)); return true;
      case u'A': text += CString(kDayNames[f.dayOfWeek - 1]); return true;
      case u'b': text += CString(kMonthNames[f.month - 1].substr(0, 3)); return true;
      case u'B': text += CString(kMonthNames[f.month - 1]); return true;
      case u'%': text.AppendChar(u'%'); return true;
      default: return false;
    }
  };
  for (const char16_t* p = mask; *p; ++p) {
    if (*p != u'%') {
      text.AppendChar(*p);
      continue;
    }
    // Reading p[1] is in bounds because *p is not the terminator, and p[2] is reached only after a
    // '#'. A '%' at the very end meets the terminator, which is no conversion, and is copied.
    const bool dropZeros = p[1] == u'#';
    const char16_t* conversion = p + (dropZeros ? 2 : 1);
    // On success the loop's ++p steps past the conversion. Otherwise only the '%' is written and
    // the rest follows as plain text, so "%#q" comes out unchanged.
    if (appendConversion(*conversion, dropZeros))
      p = conversion;
    else
      text.AppendChar(u'%');  // an unknown conversion is copied as written
  }
  return text;
}

bool COleDateTime::LinearFromFields(int year, int month, int day, int hour, int minute, int second,
                                    double& linear) {
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return false;
  const int secondOfDay = (hour * 60 + minute) * 60 + second;
  linear = static_cast<double>(DaysFromDate(year, month, day)) + secondOfDay / static_cast<double>(kSecondsPerDay);
  return true;
}

// The first test is wider than the supported range because rounding can still move the value by a
// day; the test on days below makes the final decision.
bool COleDateTime::FieldsFromLinear(double linear, Fields& fields) {
  // Also rejects NaN, and keeps the conversion to integers below in range.
  if (!(linear > kFirstDay - 1 && linear < kLastDay + 2)) return false;
  // Resolve to the millisecond first, so that a half second the double holds
  // a hair low still rounds up to the next second.
  const int64_t milliseconds = std::llround(linear * kSecondsPerDay * 1000);
  // Adding 500 rounds to the nearest second, which may carry into the next day: 0.999999 is
  // 86399914 milliseconds, becomes second 86400 and so midnight of day 1.
  const int64_t seconds = FloorDiv(milliseconds + 500, 1000);
  const int64_t days = FloorDiv(seconds, kSecondsPerDay);
  if (days < kFirstDay || days > kLastDay) return false;

  const int secondOfDay = static_cast<int>(seconds - days * kSecondsPerDay);
  DateFromDays(days, fields.year, fields.month, fields.day);
  fields.hour = secondOfDay / 3600;
  fields.minute = secondOfDay / 60 % 60;
  fields.second = secondOfDay % 60;
  // days % 7 lies between -6 and 6, and the 13 makes it positive while setting the phase: day 0
  // gives 6 + 1 = 7, day 1 gives 1, a Sunday.
  fields.dayOfWeek = static_cast<int>((days % 7 + 13) % 7) + 1;  // day 0 was a Saturday
  fields.dayOfYear = static_cast<int>(days - DaysFromDate(fields.year, 1, 1)) + 1;
  return true;
}

// For -1.25, whole is -1 and the time of day 0.25, so the result is -0.75.
double COleDateTime::LinearFromOle(double dt) {
  if (dt >= 0) return dt;
  const double whole = std::trunc(dt);
  return whole + (whole - dt);
}

// floor, not trunc, finds the day here, as the linear fraction always runs forward: -0.75 gives
// day -1 plus 0.25, stored as -1.25.
double COleDateTime::OleFromLinear(double linear) {
  if (linear >= 0) return linear;
  const double whole = std::floor(linear);
  return whole - (linear - whole);
}

bool COleDateTime::GetFields(Fields& fields) const {
  return m_status == valid && FieldsFromLinear(LinearFromOle(m_dt), fields);
}

// Each getter repeats the whole conversion, so GetAsSystemTime is cheaper when several fields are
// needed.
int COleDateTime::GetField(int Fields::*field) const {
  Fields fields;
  return GetFields(fields) ? fields.*field : -1;
}
