// The demo portfolio valued two ways at the demo's first start (the seeding
// moment, when the terminal's quote clock begins): from the daily bars (the
// last close, the last NAV) and from the stand-in's live quotes. The live
// quotes once drew every price between 5 and 50, so the listed funds the
// portfolio holds near 1 were worth millions more live than on their bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "services/DemoFundNavs.h"
#include "services/DemoMarket.h"
#include "services/DemoUniverse.h"
#include "services/PricePath.h"
#include "tools/demoportfolio/DemoPortfolio.h"

namespace {

using namespace Qn::Services;
using Qn::DemoPortfolio::EntryKind;

const DemoSecurity& SecurityOf(const DemoUniverse& universe, int32_t id) {
  const auto found = std::find_if(universe.securities.begin(), universe.securities.end(),
                                  [id](const DemoSecurity& security) { return security.id == id; });
  EXPECT_NE(found, universe.securities.end()) << id;
  return *found;
}

double NavOn(const DemoUniverse& universe, int32_t fundId, int32_t date) {
  const std::vector<DemoFundNav> navs = DemoFundNavSeries(universe, fundId);
  const DemoFundNav* nav = DemoNavAt(navs, date);
  return nav ? nav->nav : 0;
}

// The shares each entry leaves, by security.
std::map<int32_t, double> Holdings(const DemoUniverse& universe) {
  std::map<int32_t, double> shares;
  for (const auto& entry : Qn::DemoPortfolio::Entries()) {
    switch (entry.kind) {
      case EntryKind::kBuy: shares[entry.securityId] += entry.amount; break;
      case EntryKind::kSell:
      case EntryKind::kRedemption: shares[entry.securityId] -= entry.amount; break;
      case EntryKind::kPurchase:
        shares[entry.securityId] += entry.amount / NavOn(universe, entry.securityId, entry.date);
        break;
      default: break;
    }
  }
  return shares;
}

TEST(DemoPortfolioQuotesTest, TheHoldingsAreWorthTheSameOnTheBarsAndLive) {
  using Qn::DemoPortfolio::kSeedDate;
  using Qn::DemoPortfolio::kSeedTime;
  const DemoUniverse universe = MakeDemoUniverse();
  double onBars = 0, live = 0;
  int listed = 0;
  for (const auto& [id, shares] : Holdings(universe)) {
    SCOPED_TRACE(id);
    ASSERT_GT(shares, 0);
    const DemoSecurity& security = SecurityOf(universe, id);
    double price = NavOn(universe, id, kSeedDate);
    if (HasDailyBars(security)) {
      ++listed;
      const std::vector<KLineBar> bars = DemoSecurityBars(universe, security);
      ASSERT_EQ(bars.back().date, kSeedDate);
      price = bars.back().close;
    }
    const QuoteFields quote = QuoteAt(security.code, kSeedDate, kSeedTime);
    ASSERT_GT(price, 0);
    EXPECT_NEAR(quote.close, price, price * 0.1) << "within the day's moves";
    onBars += shares * price;
    live += shares * quote.close;
  }
  EXPECT_EQ(listed, 3) << "the LOF, the ETF and the closed-end fund";
  EXPECT_NEAR(live, onBars, onBars * 0.1);
}

}  // namespace
