// A stock's ex-dividend events once priced it at 10 + id % 7 + the quarter
// with a dividend of 0.5, whatever its bars said: the client adjusts a stock's
// bars by the price before over the reference price, so a stock near 4 yuan
// was adjusted as if it paid 3 % of 15. Every demo stock, the halted one with
// its own trade dates among them, is checked against its own bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "services/DemoMarket.h"
#include "services/DemoSecurityRecords.h"
#include "services/DemoUniverse.h"

namespace {

using namespace Qn::Services;

TEST(StockExdividendTest, EventsTakeTheCloseBeforeTheDateAndPayAFewPercent) {
  const DemoUniverse universe = MakeDemoUniverse();
  int stocks = 0;
  for (const DemoSecurity& stock : universe.securities) {
    if (!IsStock(stock))
      continue;
    SCOPED_TRACE(stock.id);
    ++stocks;
    const std::vector<KLineBar> bars = DemoSecurityBars(universe, stock);
    const std::vector<ExdividendEvent> events = DemoExdividendEvents(universe, stock.id);
    ASSERT_EQ(events.size(), 3u);
    for (const ExdividendEvent& event : events) {
      SCOPED_TRACE(event.date);
      const auto on = std::find_if(bars.begin(), bars.end(), [&](const KLineBar& bar) { return bar.date >= event.date; });
      ASSERT_NE(on, bars.begin());
      EXPECT_EQ(event.priceBefore, static_cast<double>(std::prev(on)->close));
      const double dividend = event.priceBefore - event.referencePrice;
      EXPECT_NEAR(dividend * 100, std::round(dividend * 100), 1e-6) << "whole fen";
      EXPECT_GE(dividend, event.priceBefore * 0.02);
      EXPECT_LE(dividend, event.priceBefore * 0.04);
    }
    const std::vector<ExdividendHint> hints = DemoExdividendHints(universe, stock.id);
    ASSERT_EQ(hints.size(), 1u);
    char text[64];
    std::snprintf(text, sizeof text, "10派%g元(含税)", std::round((events[1].priceBefore - events[1].referencePrice) * 100) / 10);
    EXPECT_EQ(hints[0].date, events[1].date);
    EXPECT_EQ(hints[0].description, text);
  }
  EXPECT_EQ(stocks, kDemoOwnStocks);
}

}  // namespace
