// A security's calendar file and daily history from the stand-in's demo
// universe, through the data engine.
#include <gtest/gtest.h>

#include "data/securities/HisTrade.h"
#include "data/securities/SecurityTradeDate.h"
#include "data/tests/KnownIds.h"
#include "data/tests/ServedExFiles.h"
#include "services/DemoHalts.h"
#include "services/DemoMarket.h"

namespace {

using Qn::Data::HisTrade;
using Qn::Data::SecurityTradeDate;


using TradeHistoryTest = ServedExFilesTest;

TEST_F(TradeHistoryTest, EveryQuotedSecurityHasTheDemoCalendar) {
  for (const auto& security : universe.securities) {
    if (!Qn::Services::HasDailyBars(security))
      continue;
    SCOPED_TRACE(security.id);
    const auto dates = Qn::Services::DemoOwnTradeDates(universe, security.id);
    SecurityTradeDate calendar;
    ASSERT_TRUE(calendar.Load(security.id));
    EXPECT_EQ(calendar.GetTradeDateCount(0), static_cast<int>(dates.size()));
    EXPECT_EQ(calendar.GetDate(calendar.GetTradeDateCount(0) - 1), dates.back());
    EXPECT_EQ(calendar.GetYearTradeDataCount(), 5) << "2020 to 2024";
    EXPECT_EQ(calendar.GetMonthTradeDataCount(), 60);
  }
  SecurityTradeDate none;
  EXPECT_FALSE(none.Load(1999999)) << "no calendar file";
  EXPECT_FALSE(none.IsLoaded());
}

TEST_F(TradeHistoryTest, TheHistoryComesThroughTheEngineAndBuildsTheSameCalendar) {
  ASSERT_TRUE(StartKLines());
  const auto bars = Qn::Services::DemoBars(kStock, universe.tradeDates);
  HisTrade history;
  ASSERT_TRUE(history.Load(kStock, false, true)) << "a synchronous request";
  ASSERT_EQ(history.GetDataCount(), static_cast<int32_t>(bars.size()));
  EXPECT_EQ(history.GetDataByDate(bars[100].date, Invalid_Index_None)->close, bars[100].close);

  SecurityTradeDate fromBars, fromFile;
  ASSERT_TRUE(history.LoadTradeDate(&fromBars));
  ASSERT_TRUE(fromFile.Load(kStock));
  for (int type = 0; type <= 5; ++type)
    EXPECT_EQ(fromBars.GetTradeDateCount(type), fromFile.GetTradeDateCount(type)) << type;
  EXPECT_EQ(fromBars.GetDate(20240217, 0, 1, true), fromFile.GetDate(20240217, 0, 1, true));
}

}  // namespace
