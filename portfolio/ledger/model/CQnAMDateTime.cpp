/*
 * Holds a moment as two packed decimal numbers and keeps a matching text beside them. Day and
 * second arithmetic turns the pair into seconds with ToTime, adds to them and splits the result
 * again in SetFromTime; month arithmetic works on the date number directly. Both conversions rest
 * on a day-count calendar and the platform clock's zone bias, and must apply that bias in opposite
 * directions. The free functions repair and check stamps and read the data server's clock.
 */
#include "portfolio/ledger/model/CQnAMDateTime.h"

#include "business/stat/QnBusiness.h"
#include "core/datetime/Date.h"
#include "core/datetime/DateTime.h"
#include "core/datetime/Time.h"
#include "data/dictionary/FunctionDataManager.h"
#include "platform/base/Clock.h"
#include "platform/base/NumberParse.h"

namespace Qn::AM {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// The last second that the run-time's 64-bit local-time conversion accepts
// (3000-12-31 23:59:59 UTC).
constexpr int64_t kLastConvertibleTime = 32535215999;

bool IsLeapYear(int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int64_t year, int64_t month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian day (month 1-12, day valid).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // January and February count as the end of the previous year, so the leap day comes last and
  // needs no special case.
  year -= month <= 2;
  // Subtracting 399 makes the truncating division round down for negative years.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // With March as month 0, the term (153 * m + 2) / 5 gives the days before month m: 0, 31, 61, 92
  // and so on.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 146097 is the days in 400 years, and 719468 the days from 0000-03-01 to 1970-01-01, which
  // therefore comes out as 0.
  return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil, with the same shift to years that begin in March; the two must be
// changed together.
void CivilFromDays(int64_t days, int64_t& year, int64_t& month, int64_t& day) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing by 365, so that the last day of a leap year does not
  // spill into the next year.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shifted = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  // Shifted months 0 to 9 are March to December; 10 and 11 are January and February, for which the
  // year below goes up by one.
  month = shifted < 10 ? shifted + 3 : shifted - 9;
  year = yearOfEra + era * 400 + (month <= 2);
}

// Seconds to add to local time for UTC (UTC+8 gives -28800).
int64_t ZoneBiasSeconds() { return static_cast<int64_t>(GetClock().TimeZone().bias) * 60; }

// Rounds down where plain division truncates: -1 over 86400 gives -1, not 0. Early time values
// turn negative in zones west of UTC.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The local wall-clock parts of a time value; false outside the run-time's range.
bool ToLocalParts(int64_t time, int64_t parts[6]) {
  if (time < 0 || time > kLastConvertibleTime)
    return false;
  // In UTC+8 the bias is -28800, so time 0 becomes 08:00:00 on 1970-01-01.
  const int64_t local = time - ZoneBiasSeconds();
  const int64_t days = FloorDiv(local, kSecondsPerDay);
  const int64_t second = local - days * kSecondsPerDay;
  CivilFromDays(days, parts[0], parts[1], parts[2]);
  parts[3] = second / 3600;
  parts[4] = second / 60 % 60;
  parts[5] = second % 60;
  return true;
}

}  // namespace

CQnAMDateTime::CQnAMDateTime(int date, int time) : m_nDate(date), m_nTime(time) { Refresh(); }

CQnAMDateTime::CQnAMDateTime(const CString& text) {
  CString normalized = text;
  if (!NormalizeDateTimeText(normalized) || normalized.GetLength() != 19)
    return;
  const auto part = [&normalized](int first, int count) {
    return static_cast<int64_t>(ParseDecimalLong(normalized.View().substr(first, count)));
  };
  SetParts(part(0, 4), part(5, 2), part(8, 2), part(11, 2), part(14, 2), part(17, 2));
  m_strText = normalized;
}

CQnAMDateTime::CQnAMDateTime(int64_t time) { SetFromTime(time); }

void CQnAMDateTime::SetParts(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                             int64_t second) {
  m_nDate = static_cast<int>(year * 10000 + month * 100 + day);
  m_nTime = static_cast<int>(hour * 10000 + minute * 100 + second);
}

void CQnAMDateTime::SetFromTime(int64_t time) {
  int64_t parts[6];
  // A time out of range packs to date 0 and time -10101, which Refresh does not mistake for the
  // unset pair.
  if (ToLocalParts(time, parts))
    SetParts(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
  else
    SetParts(0, 0, 0, -1, -1, -1);
  Refresh();
}

void CQnAMDateTime::Refresh() {
  // Both must be 0: midnight of a real date has time 0 and still needs its text.
  if (m_nDate == 0 && m_nTime == 0) {
    m_strText.Empty();
    return;
  }
  const long year = m_nDate / 10000;
  const long hour = m_nTime / 10000;
  // For 20080822 the month is 200808 - 200800 = 8; for 154700 the minute is 1547 - 1500 = 47.
  m_strText.Format(u"%04ld-%02ld-%02ld %02ld:%02ld:%02ld", year, m_nDate / 100 - year * 100, long{m_nDate % 100},
                   hour, m_nTime / 100 - hour * 100, long{m_nTime % 100});
}

CTime CQnAMDateTime::ToTime() const {
  const int64_t year = m_nDate / 10000;
  const int64_t month = m_nDate / 100 - year * 100;
  int64_t day = m_nDate % 100;
  if (month < 1 || month > 12 || day < 1)
    return CTime(-1);
  // AddMonths leaves days such as 31 February; they stand for the month's end.
  if (day > DaysInMonth(year, month))
    day = DaysInMonth(year, month);
  const int64_t hour = m_nTime / 10000;
  const int64_t seconds = hour * 3600 + (m_nTime / 100 - hour * 100) * 60 + m_nTime % 100;
  return CTime(DaysFromCivil(year, month, day) * kSecondsPerDay + seconds + ZoneBiasSeconds());
}

void CQnAMDateTime::AddMonths(int n) {
  // Counted in months from year 0, so that any number of years carries.
  const int64_t months = int64_t{m_nDate / 10000} * 12 + (m_nDate / 100 % 100 - 1) + n;
  // 20081115 plus 3 months counts 24109 months, which is year 2009 and month 2, so 20090215.
  // Subtracting 11 rounds a negative count down.
  const int64_t year = months >= 0 ? months / 12 : (months - 11) / 12;
  const int64_t month = months - year * 12 + 1;
  m_nDate = static_cast<int>(year * 10000 + month * 100 + m_nDate % 100);
  Refresh();
}

// Passing through ToTime first pulls a day back to its month's end: 20080231 plus one day is
// 20080301.
void CQnAMDateTime::AddDays(int n) { SetFromTime(ToTime().GetTime() + static_cast<int64_t>(n) * kSecondsPerDay); }

void CQnAMDateTime::AddSeconds(int n) { SetFromTime(ToTime().GetTime() + n); }

int CQnAMDateTime::DaysSince(int date) const {
  // Noon of 20080821 counted from 20080822 gives 0, not -1, as the half day is cut off.
  return static_cast<int>((ToTime().GetTime() - CQnAMDateTime(date, 0).ToTime().GetTime()) / kSecondsPerDay);
}

bool CQnAMDateTime::operator<(const CQnAMDateTime& other) const {
  return m_nDate < other.m_nDate || (m_nDate == other.m_nDate && m_nTime < other.m_nTime);
}

bool CQnAMDateTime::operator<=(const CQnAMDateTime& other) const { return !(other < *this); }

bool CQnAMDateTime::operator>=(const CQnAMDateTime& other) const { return !(*this < other); }

bool NormalizeDateTimeText(CString& text) {
  // Only the length is tested, so 19 characters of any kind pass.
  if (text.GetLength() == 19)
    return true;
  const int a = text.Find(u'-');
  int b = text.Find(u'-', a + 1);
  int c = text.Find(u' ');
  // A distance of 2 means a single digit between the marks. The insertion moves the later marks,
  // so b and c step along: "2008-8-2 9:30:00" becomes "2008-08-2 9:30:00" here and "2008-08-02
  // 09:30:00" at the end.
  if (b - a == 2) {
    text.Insert(a + 1, u'0');
    ++b;
    ++c;
  }
  if (c - b == 2)
    text.Insert(b + 1, u'0');
  if (text.GetLength() == 19)
    return true;
  // Looked up again, because padding the day moved the blank without updating c.
  const int blank = text.Find(u' ');
  if (text.Find(u':') - blank == 2)
    text.Insert(blank + 1, u'0');
  return text.GetLength() == 19;
}

bool IsCalendarDate(int date) {
  const int year = date / 10000;
  const int month = date / 100 % 100;
  const int day = date % 100;
  // The month is tested before DaysInMonth, which uses it as a table index.
  return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

bool IsClockTime(int time) { return time >= 0 && time / 10000 <= 23 && time / 100 % 100 <= 59 && time % 100 <= 59; }

int AddOneDay(int date) {
  CQnAMDateTime value(date, 0);
  value.AddDays(1);
  return value.GetDate();
}

int SubtractOneDay(int date) {
  CQnAMDateTime value(date, 0);
  value.AddDays(-1);
  return value.GetDate();
}

CString DatePartOf(const CString& stamp) {
  const int blank = stamp.Find(u' ');
  return blank < 0 ? stamp : stamp.Left(blank);
}

int DateOfDayText(const CString& day) {
  // Other lengths take the way through the padding: "2008-8-2" gives 20080802.
  if (day.GetLength() != 10) return CQnAMDateTime(day + u" 00:00:00").GetDate();
  const auto part = [&day](int first, int count) { return ParseDecimalLong(day.View().substr(first, count)); };
  return part(0, 4) * 10000 + part(5, 2) * 100 + part(8, 2);
}

int GetServerDate() {
  Business::QnBusiness business;
  return business.GetFunctionDataManager()->GetServerCurDateTime_ShangHai().GetDate().GetInt();
}

int GetServerTime() {
  Business::QnBusiness business;
  return business.GetFunctionDataManager()->GetServerCurDateTime_ShangHai().GetTime().GetInt();
}

// One reading for both: a date and a time read apart could straddle midnight
// and pair the new day's time with the old day's date.
CString GetServerNowText() {
  Business::QnBusiness business;
  const MorLib::DateTime now = business.GetFunctionDataManager()->GetServerCurDateTime_ShangHai();
  return CQnAMDateTime(now.GetDate().GetInt(), now.GetTime().GetInt()).Format();
}

}  // namespace Qn::AM
