#pragma once
// The report date a yyyymmdd date's report period ends on: dates before 31
// March belong to the annual report of the year before, then 31 March, 30
// June, 30 September and the year's own 31 December. Month-days outside
// 0101 to 1231 name no period and stay.

namespace Qn::Business {

constexpr int ReportDateOf(int date) {
  const int year = date / 10000;
  const int monthDay = date % 10000;
  if (monthDay < 101 || monthDay > 1231)
    return date;
  if (monthDay < 331)
    return (year - 1) * 10000 + 1231;
  if (monthDay < 630)
    return year * 10000 + 331;
  if (monthDay < 930)
    return year * 10000 + 630;
  if (monthDay < 1231)
    return year * 10000 + 930;
  return date;
}

}  // namespace Qn::Business
