// The demo's daily bars as every file and the live quotes take them: an
// exchange fund trades near its NAV, the bars go on past the calendar for a
// clock that does, and the intraday minute files run along their day's bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/tests/TempFolder.h"
#include "services/DataFormats.h"
#include "services/DemoFundNavs.h"
#include "services/DemoMarket.h"
#include "services/DemoUniverse.h"
#include "services/FileStore.h"
#include "services/IntradayFiles.h"

namespace {

using namespace Qn::Services;

constexpr int32_t kLastDay = 20241231;  // the calendar's last date, a Tuesday

const DemoSecurity& SecurityOf(const DemoUniverse& universe, int32_t id) {
  for (const DemoSecurity& security : universe.securities)
    if (security.id == id)
      return security;
  throw std::out_of_range("no demo security " + std::to_string(id));
}

// The fund bars were a free walk from 1.0, so after five years the
// closed-end fund closed at 0.19 against a NAV of 1.14 and the LOF at 0.86
// against 1.31; the demo portfolio holds all three forms.
TEST(DemoBarsTest, ExchangeFundsCloseNearTheirNav) {
  const DemoUniverse universe = MakeDemoUniverse();
  int funds = 0;
  for (const DemoSecurity& fund : universe.securities) {
    if (!IsExchangeFund(fund))
      continue;
    SCOPED_TRACE(fund.id);
    ++funds;
    const std::vector<DemoFundNav> navs = DemoFundNavSeries(universe, fund.id);
    const std::vector<KLineBar> bars = DemoSecurityBars(universe, fund);
    ASSERT_FALSE(bars.empty());
    for (const KLineBar& bar : bars) {
      const DemoFundNav* nav = DemoNavAt(navs, bar.date);
      ASSERT_NE(nav, nullptr) << bar.date;
      ASSERT_NEAR(bar.close, nav->nav, nav->nav * 0.01 + 1e-6) << bar.date;
      ASSERT_NEAR(bar.open, bar.previousClose, bar.previousClose * 0.005 + 1e-6) << bar.date;
    }
  }
  EXPECT_EQ(funds, 3);  // LOF, ETF, closed-end
}

// Bonds walked from 100 like shares, two steps of up to 2 % a day, and after
// five years closed at 52.58, 27.43 and 43.19. The check runs half a year past
// the calendar, where the live quotes go on along the same walk.
TEST(DemoBarsTest, BondsTradeNearTheirFaceValueWithSmallDailyMoves) {
  const DemoUniverse universe = MakeDemoUniverse();
  int bonds = 0;
  for (const DemoSecurity& bond : universe.securities) {
    if (!IsBond(bond))
      continue;
    SCOPED_TRACE(bond.id);
    ++bonds;
    const std::vector<KLineBar> bars = DemoSecurityBars(universe, bond, 20250630);
    ASSERT_GT(bars.size(), universe.tradeDates.size());
    for (const KLineBar& bar : bars) {
      ASSERT_GE(bar.low, 85.0f) << bar.date;
      ASSERT_LE(bar.high, 115.0f) << bar.date;
      ASSERT_NEAR(bar.close, bar.previousClose, bar.previousClose * 0.01f) << bar.date;
    }
  }
  EXPECT_EQ(bonds, 3);  // government, enterprise, convertible
}

TEST(DemoBarsTest, BarsGoOnPastTheCalendarOnTheClocksTradeDaysWithinTheLimits) {
  const DemoUniverse universe = MakeDemoUniverse();
  for (const int32_t id : {1000001, 2000008, 3000001, kCompositeIndexId}) {
    SCOPED_TRACE(id);
    const DemoSecurity& security = SecurityOf(universe, id);
    const std::vector<KLineBar> calendar = DemoSecurityBars(universe, security);
    ASSERT_EQ(calendar.back().date, kLastDay);
    const std::vector<KLineBar> later = DemoSecurityBars(universe, security, 20250113);
    ASSERT_EQ(later.size(), calendar.size() + 8);  // 2 and 3, 6 to 10, 13 January
    for (size_t i = 0; i < calendar.size(); ++i)
      ASSERT_EQ(std::memcmp(&later[i], &calendar[i], sizeof(KLineBar)), 0) << "the calendar's bars stay";
    const int32_t expected[] = {20250102, 20250103, 20250106, 20250107, 20250108, 20250109, 20250110, 20250113};
    for (size_t k = 0; k < std::size(expected); ++k) {
      const KLineBar& bar = later[calendar.size() + k];
      const KLineBar& before = later[calendar.size() + k - 1];
      EXPECT_EQ(bar.date, expected[k]);
      EXPECT_EQ(bar.previousClose, before.close) << bar.date;
      EXPECT_LE(bar.high, bar.previousClose * 1.1f) << bar.date;
      EXPECT_GE(bar.low, bar.previousClose * 0.9f) << bar.date;
      EXPECT_GT(bar.volume, 0) << bar.date;
    }
  }
}

// The minute files were a walk of their own from the open: they ended
// anywhere and left the bar's high and low.
TEST(DemoBarsTest, IntradayMinuteFilesRunAlongTheirDaysBar) {
  const DemoUniverse universe = MakeDemoUniverse();
  TempFolder temp;
  std::string error;
  ASSERT_TRUE(WriteDemoMarket(universe, temp.Linux("data"), error)) << error;
  for (const int32_t id : kIntradaySecurities) {
    SCOPED_TRACE(id);
    const std::vector<KLineBar> bars = DemoSecurityBars(universe, SecurityOf(universe, id));
    for (size_t day = bars.size() - kIntradayDays; day < bars.size(); ++day) {
      const KLineBar& bar = bars[day];
      SCOPED_TRACE(bar.date);
      const auto file = ReadWholeFile(IntradayFilePath(temp.Linux("data"), id, bar.date, IntradayKind::kMinutes));
      ASSERT_TRUE(file);
      ASSERT_EQ(file->size(), kMinutesPerDay * kMinuteBarSize);
      std::vector<MinuteBar> minutes(kMinutesPerDay);
      for (size_t i = 0; i < kMinutesPerDay; ++i) {
        const char* at = file->data() + i * kMinuteBarSize;
        float prices[4];
        double sums[2];
        std::memcpy(&minutes[i].time, at, 4);
        std::memcpy(prices, at + 4, sizeof prices);
        std::memcpy(sums, at + 20, sizeof sums);
        minutes[i] = {minutes[i].time, prices[0], prices[1], prices[2], prices[3], sums[0], sums[1]};
      }
      EXPECT_EQ(minutes.front().time, 931);
      EXPECT_EQ(minutes[120].time, 1301);
      EXPECT_EQ(minutes.back().time, 1500);
      EXPECT_EQ(minutes.front().open, bar.open);
      EXPECT_EQ(minutes.back().close, bar.close);
      float high = minutes.front().high, low = minutes.front().low;
      double volume = 0, amount = 0;
      for (const MinuteBar& minute : minutes) {
        high = std::max(high, minute.high);
        low = std::min(low, minute.low);
        volume += minute.volume;
        amount += minute.amount;
      }
      EXPECT_EQ(high, bar.high);
      EXPECT_EQ(low, bar.low);
      EXPECT_DOUBLE_EQ(volume, bar.volume);
      EXPECT_NEAR(amount, bar.amount, bar.amount * 1e-9);
    }
  }
}

}  // namespace
