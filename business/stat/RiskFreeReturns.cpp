/*
 * Adds up the daily shares of an annual rate over the calendar days of a period. Dates are turned
 * into day counts for the loop and back into yyyymmdd for each table lookup, so month and year
 * ends need no special care.
 */
#include "business/stat/RiskFreeReturns.h"

#include <chrono>

#include "data/dictionary/BasicInterest.h"

namespace Qn::Business {

namespace {

constexpr int kDepositRateCode = 8;
constexpr int kRateSeries = 1;

std::chrono::sys_days DayOf(int32_t date) {
  using namespace std::chrono;
  return year(date / 10000) / month(static_cast<unsigned>(date / 100 % 100)) / static_cast<unsigned>(date % 100);
}

int32_t DateOf(std::chrono::sys_days day) {
  const std::chrono::year_month_day ymd(day);
  return static_cast<int32_t>(int(ymd.year()) * 10000 + unsigned(ymd.month()) * 100 + unsigned(ymd.day()));
}

// The table's rate in force on the day; 0 without one. The index is one of
// the whole file, whose series may be mixed.
double TableRate(Data::BasicInterest* table, int32_t date) {
  // A null table, as for a fixed rate, or no matching entry gives index -1 and so a rate of 0.
  const int index = table ? table->GetIndexByDate(date, kDepositRateCode, kRateSeries) : -1;
  const Data::BasicInterestData* record = index >= 0 ? table->GetDataByIndex(index) : nullptr;
  return record ? record->rate : 0;
}

}  // namespace

double RiskFreeReturn(const RiskFreeRule& rule, int32_t previous, int32_t date) {
  if (rule.type != 1 && rule.type != 2)
    return 0;
  Data::BasicInterest* table = rule.type == 1 ? Data::BasicInterest::GetInstance() : nullptr;
  const auto rateOn = [&](int32_t day) { return rule.type == 2 ? rule.fixedRate : TableRate(table, day); };
  if (rule.atDate)
    return DailyShare(rateOn(date));
  using std::chrono::days;
  // From 20240105 to 20240108 the fixed rate counts the 6th to 8th and the table the 5th to 7th,
  // three days either way. At 3.65 percent that is 0.0003. If date is not after previous, the loop
  // does not run and the result is 0.
  const std::chrono::sys_days first = DayOf(previous) + days(rule.type == 2 ? 1 : 0);
  const std::chrono::sys_days last = DayOf(date) - days(rule.type == 2 ? 0 : 1);
  double sum = 0;
  for (std::chrono::sys_days day = first; day <= last; day += days(1))
    sum += DailyShare(rateOn(DateOf(day)));
  return sum;
}

}  // namespace Qn::Business
