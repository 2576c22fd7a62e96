/*
 * Turns yyyymmdd integers and doubles into the short texts the charts show. The date functions
 * split the number by its decimal digits and do not check that it names a real day. FormatValue
 * tests for the missing-value sentinel before it prints.
 */
#include "marketview/shared/FundChartFormat.h"

#include <chrono>
#include <cmath>

namespace Qn::MarketView {

namespace {

struct ChartDateParts {
  int year;
  int month;
  int day;
};

ChartDateParts SplitChartDate(int32_t date) { return {date / 10000, date / 100 % 100, date % 100}; }

}  // namespace

bool IsNearZero(double value) { return std::fabs(value) < 0.0001; }

// Neighbouring doubles near DBL_MAX lie far more than 0.0001 apart, so this matches exactly
// -DBL_MAX; NaN and the infinities give false.
bool IsNoValue(double value) { return std::fabs(value + DBL_MAX) < 0.0001; }

CString FormatShortDate(int32_t date) {
  const ChartDateParts d = SplitChartDate(date);
  return FormatString(u"%02d-%02d-%02d", d.year % 100, d.month, d.day);
}

CString FormatSlashDate(int32_t date) {
  const ChartDateParts d = SplitChartDate(date);
  return FormatString(u"%d/%02d/%02d", d.year, d.month, d.day);
}

CString FormatDateWithWeekday(int32_t date) {
  static constexpr const char16_t* kWeekdays[] = {u"日", u"一", u"二", u"三", u"四", u"五", u"六"};
  const ChartDateParts d = SplitChartDate(date);
  // A date that names no day still gets a weekday: chrono counts on from the month's first day.
  const std::chrono::year_month_day day{std::chrono::year{d.year}, std::chrono::month{static_cast<unsigned>(d.month)},
                                        std::chrono::day{static_cast<unsigned>(d.day)}};
  // c_encoding counts from Sunday as 0, which is the order of kWeekdays.
  const unsigned weekday = std::chrono::weekday{std::chrono::sys_days{day}}.c_encoding();
  return FormatString(u"%d-%02d-%02d [%s]", d.year, d.month, d.day, kWeekdays[weekday % 7]);
}

CString FormatValue(const CString& format, double value) {
  if (IsNoValue(value) || !std::isfinite(value))
    return CString(u"-");
  CString text;
  text.Format(format.GetString(), value);
  return text;
}

// Both limits are exclusive: 25000 gives "2.500万", but 10000 stays "10000" and 100000000 gives
// "10000.000万". Negative counts take the plain form whatever their size.
CString FormatShareCount(double value) {
  if (value > 100000000.0)
    return FormatString(u"%.3f亿", value / 100000000.0);
  if (value > 10000.0)
    return FormatString(u"%.3f万", value / 10000.0);
  return FormatString(u"%.0f", value);
}

}  // namespace Qn::MarketView
