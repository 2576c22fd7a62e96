// The stand-in's live day of a security follows its daily bars. Its quotes
// once drew a pre-close between 5 and 50 per code and date, so funds whose
// bars stand near 1 were quoted at many times that and the demo portfolio
// showed millions of floating profit; the table holds every kind of
// security the terminal quotes, with bars and without.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "services/DemoFundNavs.h"
#include "services/DemoMarket.h"
#include "services/DemoUniverse.h"
#include "services/PricePath.h"

namespace {

using namespace Qn::Services;

constexpr int32_t kLastDay = 20241231;  // the calendar's last date, a Tuesday
constexpr int32_t kNewYear = 20250101;  // no trade day of the market clock
constexpr int32_t kNextDay = 20250102;  // the next trade day of the market clock
constexpr int32_t kFriday = 20250103;

const DemoSecurity& SecurityOf(const DemoUniverse& universe, int32_t id) {
  for (const DemoSecurity& security : universe.securities)
    if (security.id == id)
      return security;
  throw std::out_of_range("no demo security " + std::to_string(id));
}

// The whole day against its bar: opens at its open, touches its high and
// low and never leaves them, ends at its close, trades its volume.
void ExpectFollows(const PricePath& path, const KLineBar& bar) {
  SCOPED_TRACE(bar.date);
  EXPECT_EQ(path.preClose, bar.previousClose);
  EXPECT_EQ(path.minutes.front().open, bar.open);
  EXPECT_EQ(path.minutes.back().close, bar.close);
  float high = path.minutes.front().high, low = path.minutes.front().low;
  for (const PathMinute& minute : path.minutes) {
    high = std::max(high, minute.high);
    low = std::min(low, minute.low);
  }
  EXPECT_EQ(high, bar.high);
  EXPECT_EQ(low, bar.low);
  EXPECT_DOUBLE_EQ(path.minutes.back().totalVolume, bar.volume);
  EXPECT_NEAR(path.minutes.back().totalAmount, bar.amount, bar.amount * 1e-9);
}

TEST(PricePathTest, AListedSecurityTradesAlongItsBarsOnTheLastDayAndAfter) {
  const DemoUniverse universe = MakeDemoUniverse();
  const struct {
    const char* kind;
    int32_t id;
  } rows[] = {{"stock", 1000001},          {"LOF", 2000007}, {"ETF", 2000008},
              {"closed-end fund", 2000009}, {"bond", 3000001}, {"index", kCompositeIndexId}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    const DemoSecurity& security = SecurityOf(universe, row.id);
    const std::vector<KLineBar> bars = DemoSecurityBars(universe, security, kFriday);
    ASSERT_GE(bars.size(), 3u);
    const KLineBar& last = bars[bars.size() - 3];
    ASSERT_EQ(last.date, kLastDay);
    for (size_t day = bars.size() - 3; day < bars.size(); ++day)
      ExpectFollows(MakePricePath(security.code, bars[day].date), bars[day]);

    // The live quote of the demo's first start, and of the next trading day.
    const QuoteFields now = QuoteAt(security.code, kLastDay, 100000);
    EXPECT_EQ(now.preClose, last.previousClose);
    EXPECT_EQ(now.open, last.open);
    EXPECT_GE(now.low, last.low);
    EXPECT_LE(now.high, last.high);
    EXPECT_GE(now.close, now.low);
    EXPECT_LE(now.close, now.high);
    EXPECT_GT(now.volume, 0);
    EXPECT_LT(now.volume, last.volume);
    const QuoteFields next = QuoteAt(security.code, kNextDay, 100000);
    EXPECT_EQ(next.preClose, last.close);
    EXPECT_NEAR(next.close, last.close, last.close * 0.1);
    EXPECT_EQ(QuoteAt(security.code, kLastDay, 150000).close, next.preClose) << "the close is the next pre-close";

    // New Year's Day and a weekend stand at the last close; Monday goes on from Friday's.
    const QuoteFields holiday = QuoteAt(security.code, kNewYear, 100000);
    EXPECT_EQ(holiday.close, last.close);
    EXPECT_EQ(holiday.volume, 0);
    const QuoteFields saturday = QuoteAt(security.code, 20250104, 100000);
    EXPECT_EQ(saturday.preClose, bars.back().close);
    EXPECT_EQ(saturday.close, bars.back().close);
    EXPECT_EQ(saturday.volume, 0);
    EXPECT_EQ(QuoteAt(security.code, 20250106, 93000).preClose, bars.back().close);
  }
}

TEST(PricePathTest, ASecurityWithoutBarsStandsAtItsNavOrAPlainLevel) {
  const DemoUniverse universe = MakeDemoUniverse();
  for (const DemoSecurity& fund : universe.securities) {
    if (!IsFund(fund) || HasDailyBars(fund))
      continue;
    SCOPED_TRACE(fund.id);
    const std::vector<DemoFundNav> navs = DemoFundNavSeries(universe, fund.id);
    const struct {
      int32_t date, navDate;
    } days[] = {{kLastDay, 20241230}, {kNextDay, kLastDay}, {20250110, kLastDay}};
    for (const auto& day : days) {
      SCOPED_TRACE(day.date);
      const QuoteFields quote = QuoteAt(fund.code, day.date, 100000);
      const DemoFundNav* nav = DemoNavAt(navs, day.navDate);
      ASSERT_NE(nav, nullptr);
      EXPECT_EQ(quote.preClose, static_cast<float>(nav->nav)) << "the NAV published before the day";
      EXPECT_EQ(quote.close, quote.preClose);
      EXPECT_EQ(quote.volume, 0);
    }
  }
  const QuoteFields unknown = QuoteAt("999999.XX", kLastDay, 100000);
  EXPECT_EQ(unknown.code, "999999.XX");
  EXPECT_EQ(unknown.preClose, 10.0f);
  EXPECT_EQ(unknown.close, 10.0f);
}

// Threads that quote a day none has quoted yet make and keep it at once; all
// see the same day. Under ThreadSanitizer this shows a race on the cache.
TEST(PricePathTest, ThreadsQuotingANewDayAgree) {
  const DemoUniverse universe = MakeDemoUniverse();
  constexpr int32_t kNewDay = 20250217;
  std::vector<std::string> codes;
  for (const DemoSecurity& security : universe.securities)
    codes.push_back(security.code);
  std::vector<std::vector<float>> seen(4);
  std::vector<std::thread> threads;
  for (auto& closes : seen)
    threads.emplace_back([&codes, &closes] {
      for (const std::string& code : codes)
        closes.push_back(QuoteAt(code, kNewDay, 140000).close);
    });
  for (std::thread& thread : threads)
    thread.join();
  for (const auto& closes : seen)
    EXPECT_EQ(closes, seen.front());
}

}  // namespace
