// The merged trade-day calendar of the two reference indices: numbering,
// lookups both ways, the nearest-day search and a second load.
#include <gtest/gtest.h>

#include <algorithm>

#include "business/stat/MixTradeDay.h"
#include "business/stat/QnBusiness.h"
#include "business/tests/StatWorld.h"

namespace {

using Qn::Business::MixTradeDay;
using Qn::Business::QnBusiness;

using TradeCalendarTest = StatWorldTest;

TEST_F(TradeCalendarTest, TheIndicesSharedDaysAreNumberedOnceFromTheOldest) {
  QnBusiness business;
  ASSERT_TRUE(business.GetHuShenTradeDate());
  const MixTradeDay* calendar = business.GetMixTradeDay();
  ASSERT_NE(calendar, nullptr);
  const auto& dates = universe.tradeDates;  // both indices trade on every one of them
  ASSERT_EQ(calendar->GetTradeDayCount(), static_cast<int>(dates.size()));
  for (size_t i = 0; i < dates.size(); ++i) {
    ASSERT_EQ(calendar->GetDateByIndex(static_cast<int>(i)), dates[i]) << i;
    ASSERT_EQ(calendar->GetIndexByDate(dates[i]), static_cast<int>(i)) << dates[i];
  }
  EXPECT_EQ(calendar->GetLatestDate(), dates.back());
  EXPECT_EQ(calendar->GetDateByIndex(-1), -1);
  EXPECT_EQ(calendar->GetDateByIndex(static_cast<int>(dates.size())), -1);
  EXPECT_TRUE(business.GetHuShenTradeDate()) << "kept";
  EXPECT_EQ(business.GetMixTradeDay(), calendar);
}

TEST_F(TradeCalendarTest, NearestDaySearchTakesTheLatestDayOnOrBefore) {
  MixTradeDay calendar;
  ASSERT_TRUE(calendar.bLoadTradeDate({4000208, 4000001}, true));
  const auto& dates = universe.tradeDates;
  const int last = static_cast<int>(dates.size()) - 1;
  // The day before a gap of the calendar: the first pair of trade days more than a day apart.
  size_t gap = 0;
  while (gap + 1 < dates.size() && dates[gap + 1] - dates[gap] <= 1)
    ++gap;
  ASSERT_LT(gap + 1, dates.size());
  const struct {
    const char* name;
    int date;
    int index;
  } rows[] = {
      {"a trade day", dates[100], 100},
      {"the first day", dates[0], 0},
      {"the last day", dates.back(), last},
      {"the day after a trade day before a gap", dates[gap] + 1, static_cast<int>(gap)},
      {"before the first day", dates[0] - 1, 0},
      {"long before", 19900101, 0},
      {"after the last day", dates.back() + 1, last},
      {"far after", 29991231, last},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The second route: the number of dates not after the day, less one.
    const auto upper = std::upper_bound(dates.begin(), dates.end(), row.date) - dates.begin();
    EXPECT_EQ(std::max<long>(upper - 1, 0), row.index) << "fixture";
    EXPECT_EQ(calendar.SearchNearestIndex(row.date), row.index);
  }
  EXPECT_EQ(calendar.GetIndexByDate(dates[gap] + 1), -1) << "no trade day";
}

TEST_F(TradeCalendarTest, EmptyAndOneDayCalendars) {
  MixTradeDay calendar;
  EXPECT_EQ(calendar.SearchNearestIndex(20240102), -1);
  EXPECT_EQ(calendar.GetLatestDate(), -1);
  EXPECT_TRUE(calendar.bLoadTradeDate({1999999}, true)) << "an unknown id is passed over";
  EXPECT_EQ(calendar.GetTradeDayCount(), 0);
  EXPECT_TRUE(calendar.bLoadTradeDate({4000001}, false));
  EXPECT_EQ(calendar.GetTradeDayCount(), 0) << "nothing loaded without the flag";
}

TEST_F(TradeCalendarTest, ASecondLoadReplacesTheFirst) {
  // A second load numbered into the maps of the first without clearing them:
  // a calendar loaded again from fewer days kept the first load's later day
  // numbers and dates, so count and numbers disagreed.
  MixTradeDay calendar;
  ASSERT_TRUE(calendar.bLoadTradeDate({4000001}, true));
  ASSERT_GT(calendar.GetTradeDayCount(), 0);
  const int firstDate = calendar.GetDateByIndex(0);
  ASSERT_TRUE(calendar.bLoadTradeDate({1999999}, true));
  EXPECT_EQ(calendar.GetTradeDayCount(), 0);
  EXPECT_EQ(calendar.GetDateByIndex(0), -1);
  EXPECT_EQ(calendar.GetIndexByDate(firstDate), -1);

  MixTradeDay copy;
  ASSERT_TRUE(copy.bLoadTradeDate({4000001, 4000208}, true));
  MixTradeDay assigned = copy;
  EXPECT_EQ(assigned.GetTradeDayCount(), copy.GetTradeDayCount());
  EXPECT_EQ(assigned.GetLatestDate(), universe.tradeDates.back());
}

}  // namespace
