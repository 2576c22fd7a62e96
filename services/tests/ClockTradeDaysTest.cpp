// The market clock and the bars past the calendar count the same trade days:
// the rule once lived in both, and a day that one counted and the other did not
// would give a live quote without its bar.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "services/ClockTradeDays.h"
#include "services/DemoMarket.h"
#include "services/DemoUniverse.h"
#include "services/MarketClockService.h"

namespace {

using namespace Qn::Services;

TEST(ClockTradeDaysTest, TheNextTradeDaySkipsWeekendsAndNewYearsDay) {
  const struct {
    int32_t date, next;
  } rows[] = {{20241231, 20250102},   // Tuesday, then Wednesday 1 January
              {20250103, 20250106},   // Friday
              {20251231, 20260102},   // Wednesday, then Thursday 1 January
              {20261231, 20270104},   // Thursday, then Friday 1 January and the weekend
              {20270101, 20270104}};  // from the holiday itself
  for (const auto& row : rows)
    EXPECT_EQ(NextClockTradeDay(row.date), row.next) << row.date;
}

TEST(ClockTradeDaysTest, TheClockTradesOnTheDaysOfTheBarsPastTheCalendar) {
  using namespace std::chrono;
  const DemoUniverse universe = MakeDemoUniverse();
  constexpr int32_t kThrough = 20270110;
  std::set<int32_t> barDays;
  for (const KLineBar& bar : DemoSecurityBars(universe, universe.securities.front(), kThrough))
    if (bar.date > universe.tradeDates.back()) barDays.insert(bar.date);
  int days = 0;
  for (sys_days day = 2025y / January / 1; day <= sys_days(2027y / January / 10); day += std::chrono::days{1}) {
    const year_month_day date{day};
    const int32_t yyyymmdd = int{date.year()} * 10000 + static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
                             static_cast<int>(static_cast<unsigned>(date.day()));
    const bool trades = ClockAfter({.date = yyyymmdd, .time = 120000}, 0).tradeDay;
    EXPECT_EQ(trades, barDays.count(yyyymmdd) == 1) << yyyymmdd;
    days += trades;
  }
  EXPECT_EQ(days, static_cast<int>(barDays.size()));
}

}  // namespace
