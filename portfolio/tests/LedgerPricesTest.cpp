// The prices the ledger values holdings with, on the demo universe: the
// valuation rule by kind of security in its four variants, the neutral values
// of absent securities and missing prices, and a money fund's daily income.
#include <functional>

#include "core/table/NoValue.h"
#include "data/securities/DataLayer.h"
#include "data/securities/SecurityTrade.h"
#include "data/securities/Trade.h"
#include "data/tests/TypeIdBits.h"
#include "portfolio/ledger/model/LedgerBonds.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"
#include "portfolio/tests/LedgerMarketWorld.h"
#include "services/DemoFundRecords.h"

namespace Qn::AM::PricesTest {
namespace {

using namespace LedgerMarketWorld;

constexpr int kLastDemoDay = 20241231;
constexpr int kFixtureBond = 3000901;  // no bars, no bond facts
constexpr int kFixtureStock = 1000901;  // no bars

double NotNegative(double price) { return price < 0 ? 0 : price; }

enum class Rule { kNav, kOne, kNavWhenAsked, kMarket, kBond };

struct Variant {
  const char* name;
  std::function<double(int id, bool navForListed)> price;
  std::function<double(Data::SecurityTrade&)> market;  // the data layer's price
  bool latestNav;
  int bondDate;
};

class LedgerPricesTest : public LedgerMarketTest {
 protected:
  // Today's quote: a last price and a previous close apart from every net value.
  static void Quote(int id, float close, float preClose) {
    Data::Trade* quote = GetTradeSecurity(id)->GetTradePointer();
    quote->SetClosePrice(close);
    quote->SetPreClosePrice(preClose);
  }

  ExRateLoadDates rateDates{0, 0};
};

// Every variant on every kind: funds at their net value (the flag decides
// for ETFs and LOFs), a money fund at 1, anything else at the variant's
// market price, a bond with the interest accrued by its bond date.
TEST_F(LedgerPricesTest, ValuationPriceFollowsTheKindOfSecurity) {
  ASSERT_EQ(GetServerDate(), kToday);
  const Variant variants[] = {
      {"on a date", [&](int id, bool nav) { return GetPriceOnDate(rateDates, kLastDemoDay, id, false, nav); },
       [](Data::SecurityTrade& s) { return NotNegative(s.GetClosePrice(kLastDemoDay, false)); }, false, kLastDemoDay},
      {"average", [&](int id, bool nav) { return GetAvgValuationPrice(id, kLastDemoDay, nav); },
       [](Data::SecurityTrade& s) { return double{s.GetAvgPrice(kLastDemoDay)}; }, false, kLastDemoDay},
      {"current", [&](int id, bool nav) { return GetCurrentValuationPrice(id, rateDates, nav); },
       [](Data::SecurityTrade& s) { return NotNegative(s.GetClosePrice(true)); }, true, kToday},
      // The day before today is a Sunday; the last trading day is 2024-12-31.
      {"previous", [&](int id, bool nav) { return GetPrevValuationPrice(id, rateDates, nav); },
       [](Data::SecurityTrade& s) { return NotNegative(s.GetPreClosePrice()); }, true, kLastDemoDay},
  };
  const struct {
    int id;
    Rule rule;
  } rows[] = {
      {kOpenFund, Rule::kNav},     {kMoneyFund, Rule::kOne},         {kEtf, Rule::kNavWhenAsked},
      {kLof, Rule::kNavWhenAsked}, {kClosedFund, Rule::kMarket},     {kStock, Rule::kMarket},
      {kGovernmentBond, Rule::kBond}, {kEnterpriseBond, Rule::kBond}, {kReferenceIndex, Rule::kMarket},
  };
  for (const auto& row : rows)
    Quote(row.id, 123.25f, 121.5f);
  for (const Variant& variant : variants)
    for (const auto& row : rows)
      for (const bool navForListed : {false, true}) {
        SCOPED_TRACE(testing::Message() << variant.name << " " << row.id << " navForListed " << navForListed);
        Data::SecurityTrade* security = GetTradeSecurity(row.id);
        ASSERT_NE(security, nullptr);
        const double nav = variant.latestNav ? security->GetFundNAV() : security->GetFundNAV(kLastDemoDay);
        const double market = variant.market(*security);
        double expected = market;
        switch (row.rule) {
          case Rule::kNav:
            expected = nav;
            break;
          case Rule::kOne:
            expected = 1;
            break;
          case Rule::kNavWhenAsked:
            // Only a fund with a net value apart from its price shows the flag at work.
            ASSERT_GT(nav, 0);
            ASSERT_NE(nav, market);
            expected = navForListed ? nav : market;
            break;
          case Rule::kMarket:
            break;
          case Rule::kBond:
            ASSERT_TRUE(IsBondNetPriceOn(row.id, variant.bondDate));
            ASSERT_GT(market, 0.0001);
            expected = market + GetAccruedInterest(variant.bondDate, row.id);
            break;
        }
        EXPECT_DOUBLE_EQ(variant.price(row.id, navForListed), expected);
        EXPECT_EQ(variant.price(kAbsent, navForListed), 0) << "absent";
      }
  // The accrued interest is there to be seen.
  EXPECT_GT(GetAccruedInterest(kLastDemoDay, kGovernmentBond), 0);
  EXPECT_EQ(GetPriceOnDate(rateDates, kLastDemoDay, kGovernmentBond, true, false),
            NotNegative(GetTradeSecurity(kGovernmentBond)->GetClosePrice(kLastDemoDay, false)))
      << "without accrued interest";
}

TEST_F(LedgerPricesTest, AMoneyFundIsOneWhateverTheMarketSays) {
  Quote(kMoneyFund, 1.37f, 0.5f);
  for (const bool navForListed : {false, true}) {
    EXPECT_EQ(GetPriceOnDate(rateDates, kToday, kMoneyFund, false, navForListed), 1);
    EXPECT_EQ(GetCurrentValuationPrice(kMoneyFund, rateDates, navForListed), 1);
    EXPECT_EQ(GetPrevValuationPrice(kMoneyFund, rateDates, navForListed), 1);
  }
}

// A bond without a price: 100, plus the interest accrued by the bond date
// when it trades at net price.
TEST_F(LedgerPricesTest, ABondWithoutAPriceIsAtAHundred) {
  Quote(kGovernmentBond, 0, 0);
  const double today = GetAccruedInterest(kToday, kGovernmentBond);
  const double lastTradingDay = GetAccruedInterest(kLastDemoDay, kGovernmentBond);
  ASSERT_GT(today, lastTradingDay) << "the two bond dates must tell apart";
  EXPECT_DOUBLE_EQ(GetPriceOnDate(rateDates, kToday, kGovernmentBond, false, false), 100 + today);
  EXPECT_EQ(GetPriceOnDate(rateDates, kToday, kGovernmentBond, true, false), 0) << "no bond step";
  EXPECT_DOUBLE_EQ(GetCurrentValuationPrice(kGovernmentBond, rateDates, false), 100 + today);
  EXPECT_DOUBLE_EQ(GetPrevValuationPrice(kGovernmentBond, rateDates, false), 100 + lastTradingDay);

  // Before 2003 no bond traded at net price: 100 flat.
  ASSERT_NE(AddFixture(kFixtureBond, kBondType, Services::kShanghaiBourse), nullptr);
  ASSERT_FALSE(IsBondNetPriceOn(kFixtureBond, 20000104));
  EXPECT_EQ(GetPriceOnDate(rateDates, 20000104, kFixtureBond, false, false), 100);
  EXPECT_EQ(GetAvgValuationPrice(kFixtureBond, 20000104, false), 100);
  ASSERT_TRUE(IsBondNetPriceOn(kFixtureBond, kLastDemoDay));
  EXPECT_DOUBLE_EQ(GetPriceOnDate(rateDates, kLastDemoDay, kFixtureBond, false, false),
                   100 + GetAccruedInterest(kLastDemoDay, kFixtureBond));
}

TEST_F(LedgerPricesTest, MissingPricesGiveNeutralValues) {
  EXPECT_EQ(GetHighPriceOnDate(rateDates, kLastDemoDay, kAbsent), 10000);
  EXPECT_EQ(GetLowPriceOnDate(rateDates, kLastDemoDay, kAbsent), 0);
  EXPECT_EQ(GetClosePriceOnDate(rateDates, kLastDemoDay, kAbsent), 0);
  EXPECT_EQ(GetLatestPriceInYuan(kAbsent, rateDates), 0);
  EXPECT_EQ(GetPreClosePriceInYuan(rateDates, kAbsent), 0);
  EXPECT_EQ(GetAvgPriceOnDate(kAbsent, kLastDemoDay), 0);
  EXPECT_EQ(GetFundNavOnDate(kAbsent, kLastDemoDay), 0);
  EXPECT_EQ(GetCurrentFundNav(kAbsent), 0);
  EXPECT_EQ(GetMoneyFundIncome(kLastDemoDay, kAbsent), 0);

  Data::SecurityTrade* stock = GetTradeSecurity(kStock);
  EXPECT_DOUBLE_EQ(GetHighPriceOnDate(rateDates, kLastDemoDay, kStock), stock->GetHighPrice(kLastDemoDay));
  EXPECT_DOUBLE_EQ(GetLowPriceOnDate(rateDates, kLastDemoDay, kStock), stock->GetLowPrice(kLastDemoDay));
  EXPECT_GT(GetClosePriceOnDate(rateDates, kLastDemoDay, kStock), 0);
  EXPECT_EQ(GetClosePriceOnDate(rateDates, kToday + 1, kStock), 0) << "a later date";

  // A security without bars: no high is 10000, no low passes as the no-value.
  Data::SecurityQuotation* bare = AddFixture(kFixtureStock, kStockType, Services::kShanghaiBourse);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(GetHighPriceOnDate(rateDates, kLastDemoDay, kFixtureStock), 10000);
  EXPECT_EQ(GetLowPriceOnDate(rateDates, kLastDemoDay, kFixtureStock), Core::NOVALUE_FLOAT);
  EXPECT_EQ(GetClosePriceOnDate(rateDates, kLastDemoDay, kFixtureStock), 0) << "the no-value is negative";

  // Negative prices give 0.
  bare->GetTradePointer()->SetClosePrice(-5);
  bare->GetTradePointer()->SetPreClosePrice(-4);
  EXPECT_EQ(GetLatestPriceInYuan(kFixtureStock, rateDates), 0);
  EXPECT_EQ(GetClosePriceOnDate(rateDates, kToday, kFixtureStock), 0);
  EXPECT_EQ(GetPreClosePriceInYuan(rateDates, kFixtureStock), 0);
  EXPECT_EQ(GetCurrentValuationPrice(kFixtureStock, rateDates, false), 0);
  bare->GetTradePointer()->SetClosePrice(7.5f);
  EXPECT_EQ(GetLatestPriceInYuan(kFixtureStock, rateDates), 7.5);
  EXPECT_EQ(GetClosePriceOnDate(rateDates, kToday, kFixtureStock), 7.5);
}

TEST_F(LedgerPricesTest, AMoneyFundsIncomeIsThatOfItsDateOnly) {
  const auto gains = Services::DemoFundGains(universe, kMoneyFund);
  ASSERT_GE(gains.size(), 2u);
  const auto& [date, income] = gains[gains.size() / 2];
  ASSERT_GT(income, 0);
  EXPECT_DOUBLE_EQ(GetMoneyFundIncome(date, kMoneyFund), income / 10000);
  EXPECT_DOUBLE_EQ(GetMoneyFundIncome(gains.back().first, kMoneyFund), gains.back().second / 10000);
  // A day between two records (or after the last) has none.
  int between = 0;
  for (size_t i = 1; i < gains.size() && !between; ++i)
    if (gains[i].first > gains[i - 1].first + 1 && gains[i - 1].first % 100 < 27)
      between = gains[i - 1].first + 1;
  ASSERT_NE(between, 0);
  EXPECT_EQ(GetMoneyFundIncome(between, kMoneyFund), 0);
  EXPECT_EQ(GetMoneyFundIncome(kToday, kMoneyFund), 0);
  EXPECT_EQ(GetMoneyFundIncome(date, kOpenFund), 0) << "a fund without income records";
}

}  // namespace
}  // namespace Qn::AM::PricesTest
