// Fund purchases and redemptions on a real ledger account beside the demo's
// data layer, priced at the demo fund's net values: each kind run through
// Execute and Save and compared with the cash figures, the holding and the
// stored trade and state rows; the net-value updates that complete a pending
// trade (also when its row was stored a second later); the extend events that
// move a pending row to its trade day; the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/AssetEventConventions.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/FundPurchaseEvents.h"
#include "portfolio/ledger/model/FundRedemptionEvents.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "services/DemoDataFiles.h"

namespace Qn::AM::FundTradeEventsTest {
namespace {

using LC::CAssetAccount;
using LC::CAssetDetails;
using LC::CFundPurchaseEvent;
using LC::CFundPurchaseExtendEvent;
using LC::CFundPurchaseNetPriceUpdateEvent;
using LC::CFundRedemptionEvent;
using LC::CFundRedemptionExtendEvent;
using LC::CFundRedemptionNetPriceUpdateEvent;
using LC::CInvestItemRow;
using LedgerMarketWorld::kAbsent;
using LedgerMarketWorld::kOpenFund;
using LedgerMarketWorld::kStock;

// An absolute tolerance for figures that come out of divisions and sums. Values that an event must
// leave untouched are mostly compared exactly with EXPECT_EQ instead.
constexpr double kTolerance = 1e-9;

// Gives each test a loaded account and a pricing day. The events receive the same details pointer
// that the tests inspect, so cash and holdings changed by Execute are seen directly, while trade
// and state rows are read back from the account's event tables.
class FundTradeEventsTest : public Testing::LedgerMarketAccountTest {
 protected:
  // The base fixture is set up before the account loads, and details is fetched only after
  // CheckLoad has succeeded. The pointer is obtained from the account and is not freed here.
  void SetUp() override {
    LedgerMarketAccountTest::SetUp();
    ASSERT_TRUE(account.CheckLoad());
    details = account.GetDetails();
    ASSERT_NE(details, nullptr);
    // The demo fund's net value is 1.25 on some days; the worked figures
    // below are priced on one whose next calendar day has a net value too.
    const auto navs = Services::DemoNavRecords(universe, kOpenFund);
    // Stops at the first match, since navDay leaves zero there. The bound i + 1 keeps navs[i + 1]
    // in range and also copes with an empty list, in which case navDay stays 0 and the next
    // assertion ends the set-up.
    for (size_t i = 0; i + 1 < navs.size() && navDay == 0; ++i)
      if (std::abs(navs[i].nav - 1.25) < kTolerance && navs[i + 1].date == AddOneDay(navs[i].date))
        navDay = navs[i].date;
    ASSERT_NE(navDay, 0);
    ASSERT_NEAR(GetFundNavOnDate(kOpenFund, navDay), 1.25, kTolerance);
    nextNav = GetFundNavOnDate(kOpenFund, AddOneDay(navDay));
    // Tests that price at the following day can only tell the two days apart if the values differ
    // clearly. With equal values, an event that used the wrong day would pass unnoticed.
    ASSERT_GT(std::abs(nextNav - 1.25), 0.0005) << "the next day must price apart";
  }

  // The two figures are set independently because the events move them at different times: a
  // purchase takes its amount from the usable cash at once, while the total falls only when the
  // trade is completed.
  void SetCash(double total, double usable) {
    details->F_TOTALCASH = total;
    details->F_USEABLECASH = usable;
  }
  // A holding of the demo fund.
  CInvestItemRow& Hold(double number, double saleable, double cost, double average) {
    // The arguments after the security are the number, the saleable number, the cost price and the
    // average buying price. Returning the new entry lets a caller set a further field in the same
    // statement, as the whole-redemption test does with the realised profit.
    details->holdings.emplace_back(kOpenFund, number, saleable, cost, average);
    return details->holdings.back();
  }
  // Looks the fund up afresh on each call, because an event may add the holding or remove it. The
  // result is null when the fund is not held.
  const CInvestItemRow* Holding() {
    const int index = details->FindHolding(kOpenFund);
    return index < 0 ? nullptr : details->GetHolding(index);
  }
  // Empties the holdings and both event tables between cases.
  void Restart() {
    // The cases of a table-driven test share one day and often one second. A row left over from
    // the case before would push the next trade to a later second and spoil the row counts. Cash
    // is not reset here, so a case that depends on it calls SetCash itself.
    details->holdings.clear();
    ASSERT_TRUE(Trades().DeleteAll());
    ASSERT_TRUE(GL::CAssetStateTab(account.GetEventTableName(CAssetAccount::kAssetStateEventCode)).DeleteAll());
  }

  // Makes a new handle from the account's table name on each call, so there is no table state to
  // keep in step between cases.
  GL::CTradeTab Trades() const { return GL::CTradeTab(account.GetEventTableName(CAssetAccount::kTradeEventCode)); }
  std::vector<GL::CTradeTabRow> TradeRows() const {
    std::vector<GL::CTradeTabRow> rows;
    EXPECT_TRUE(Trades().SelectAll(rows));
    return rows;
  }
  // Puts a row into the trade table directly, without an event, to stand for what an earlier run
  // had stored. The volume of 100 at price 1 differs from the figures the events compute, so a
  // rewritten row can be recognised.
  bool StoreTrade(int date, int time, int type, int securityId = kOpenFund) const {
    GL::CTradeTabRow row;
    row.date = date;
    row.time = time;
    row.type = type;
    row.securityId = securityId;
    row.volume = 100;
    row.price = 1;
    return Trades().Insert(row);
  }
  // The state row at the stamp; false when there is none.
  bool StateRow(int date, int time, GL::CAssetStateTabRow& row) const {
    // State rows are found by their formatted stamp, so a test can check both that a row stands at
    // one second and that none stands at another.
    return GL::CAssetStateTab(account.GetEventTableName(CAssetAccount::kAssetStateEventCode))
        .SelectAt(CQnAMDateTime(date, time).Format(), row);
  }

  CAssetAccount account{Testing::kAccountName};
  CAssetDetails* details = nullptr;
  int navDay = 0;
  double nextNav = 0;
};

// Expects the demo fund in every row it is given. Rows of another security, such as the stock
// trades that occupy a second, have to be checked by hand.
void ExpectTrade(const GL::CTradeTabRow& row, int date, int time, int type, double volume, double price,
                 double charge) {
  EXPECT_EQ(row.date, date);
  EXPECT_EQ(row.time, time);
  EXPECT_EQ(row.type, type);
  EXPECT_EQ(row.securityId, kOpenFund);
  EXPECT_NEAR(row.volume, volume, kTolerance);
  EXPECT_NEAR(row.price, price, kTolerance);
  EXPECT_NEAR(row.charge, charge, kTolerance);
}

// 10100 paid with a fee of 100: 10000 buys shares at the net value, and
// both prices carry the whole 10100.
TEST_F(FundTradeEventsTest, PurchasesBookSharesAtTheNetValueDaysPrice) {
  struct Case {
    const char* name;
    int type;
    int time;
    double usable;
    bool held;  // 2000 shares at cost 1.0, average 1.1
    int result;
    double nav, shares;                    // of the event
    double number, cost, average;          // of the holding after
    double tradeVolume, tradePrice;        // of the stored row
  };
  // The purchase after 15:00:00 is priced at the next day's net value, so its shares are computed
  // from that value and are not a round number.
  const double nextShares = 10000 / nextNav;
  // Fund not held: (10100 - 100) / 1.25 = 8000 shares, each carrying 10100 / 8000 = 1.2625. Fund
  // held: the cost becomes (2000 x 1.0 + 10100) / 10000 = 1.21 and the average (2000 x 1.1 +
  // 10100) / 10000 = 1.23. A pending purchase knows no shares yet, so its row stores the amount
  // after the fee, 10000, as volume at price 1. The last case is one unit of cash short, 10099
  // against 10100, which pins the limit.
  const Case cases[] = {
      {"fund not held", CFundPurchaseEvent::kPriced, 150000, 20000, false, kResultOk, 1.25, 8000, 8000, 1.2625,
       1.2625, 8000, 1.25},
      {"fund held", CFundPurchaseEvent::kPriced, 150000, 20000, true, kResultOk, 1.25, 8000, 10000, 1.21, 1.23, 8000,
       1.25},
      {"after 15:00:00 the next day's net value", CFundPurchaseEvent::kPriced, 150001, 20000, false, kResultOk,
       nextNav, nextShares, nextShares, 10100 / nextShares, 10100 / nextShares, nextShares, nextNav},
      {"pending, fund not held: an empty holding", CFundPurchaseEvent::kPending, 100000, 20000, false, kResultOk, 0,
       0, 0, 0, 0, 10000, 1},
      {"pending, fund held: the holding waits", CFundPurchaseEvent::kPending, 100000, 20000, true, kResultOk, 0, 0,
       2000, 1.0, 1.1, 10000, 1},
      {"short of usable cash", CFundPurchaseEvent::kPriced, 100000, 10099, true, kResultShortOfCash, 1.25, 8000, 2000,
       1.0, 1.1, 8000, 1.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    SetCash(20000, c.usable);
    if (c.held) Hold(2000, 2000, 1.0, 1.1);
    CFundPurchaseEvent event(navDay, c.time, c.type, details);
    // SetRecord already does the pricing, so the net value and the shares can be checked before
    // Execute. Both stay 0 for a pending purchase.
    ASSERT_TRUE(event.SetRecord(kOpenFund, u"定投", 10100, 100));
    EXPECT_NEAR(event.GetNetValue(), c.nav, kTolerance);
    EXPECT_NEAR(event.GetShares(), c.shares, kTolerance);

    // Execute changes the account and writes the state row; the trade row comes only with Save.
    // The checks follow that split, and a refused purchase is never saved.
    ASSERT_EQ(event.Execute(), c.result);
    const bool ok = c.result == kResultOk;
    EXPECT_EQ(details->F_TOTALCASH, 20000) << "the settlement pays";
    EXPECT_NEAR(details->F_USEABLECASH, ok ? c.usable - 10100 : c.usable, kTolerance);
    const CInvestItemRow* holding = Holding();
    // A holding is expected after each successful purchase, even a pending one that adds no
    // shares, and after a refused one only if it was there before.
    ASSERT_EQ(holding != nullptr, ok || c.held);
    if (holding) {
      EXPECT_NEAR(holding->F_NUMBER, c.number, kTolerance);
      EXPECT_EQ(holding->F_SALEABLE_NUMBER, c.held ? 2000 : 0) << "saleable when settled";
      EXPECT_NEAR(holding->F_COST_PRICE, c.cost, kTolerance);
      EXPECT_NEAR(holding->F_AVERAGE_BUY_PRICE, c.average, kTolerance);
    }
    GL::CAssetStateTabRow state;
    // A refused purchase must leave no state row at its stamp.
    ASSERT_EQ(StateRow(navDay, c.time, state), ok);
    if (!ok) continue;
    EXPECT_EQ(state.type, c.type);
    EXPECT_EQ(state.securityId, kOpenFund);
    EXPECT_NEAR(state.storage, c.number, kTolerance);
    // The state row's costPrice is compared with the average buying price, not with the holding's
    // cost price: 1.23 and not 1.21 in the case where the fund is held.
    EXPECT_NEAR(state.costPrice, c.average, kTolerance);
    EXPECT_EQ(state.profit, 0);
    EXPECT_NEAR(state.usableCash, c.usable - 10100, kTolerance);
    EXPECT_EQ(state.remark.Str(), u"定投");

    ASSERT_TRUE(event.Save());
    const auto trades = TradeRows();
    ASSERT_EQ(trades.size(), 1u);
    ExpectTrade(trades[0], navDay, c.time, c.type, c.tradeVolume, c.tradePrice, 100);
    EXPECT_EQ(trades[0].remark.Str(), u"定投");
    // The table was emptied for this case, so the entered second is free and the trade is stored
    // exactly there.
    EXPECT_EQ(event.GetSavedStamp().GetTime(), c.time);
  }
}

TEST_F(FundTradeEventsTest, NetValueUpdateCompletesThePendingPurchase) {
  SetCash(20000, 20000);
  // This purchase lowers the usable cash from 20000 to 9900 and leaves the total at 20000. The
  // update below then takes the 10100 from the total only, which brings both figures to 9900.
  CFundPurchaseEvent pending(navDay, 100000, CFundPurchaseEvent::kPending, details);
  ASSERT_TRUE(pending.SetRecord(kOpenFund, u"", 10100, 100));
  ASSERT_EQ(pending.Execute(), kResultOk);
  ASSERT_TRUE(pending.Save());

  // A day different from the trade day keeps the two stamps apart: the state row is expected at
  // the update's day, the trade row at navDay.
  const int updateDay = AddOneDay(AddOneDay(navDay));
  CFundPurchaseNetPriceUpdateEvent update(updateDay, 100000, CFundPurchaseNetPriceUpdateEvent::kType, details);
  // The first argument is the trade date, and the price comes from that day: 10000 / 1.25 = 8000
  // shares, although the event itself is dated two days later.
  ASSERT_TRUE(update.SetRecord(navDay, u"补记", 10100, 100, kOpenFund));
  EXPECT_NEAR(update.GetShares(), 8000, kTolerance);
  ASSERT_EQ(update.Execute(), kResultOk);
  EXPECT_NEAR(details->F_TOTALCASH, 9900, kTolerance);
  EXPECT_NEAR(details->F_USEABLECASH, 9900, kTolerance) << "set aside once, by the pending purchase";
  ASSERT_NE(Holding(), nullptr);
  EXPECT_NEAR(Holding()->F_NUMBER, 8000, kTolerance);
  EXPECT_NEAR(Holding()->F_COST_PRICE, 1.2625, kTolerance);
  EXPECT_NEAR(Holding()->F_AVERAGE_BUY_PRICE, 1.2625, kTolerance);
  GL::CAssetStateTabRow state;
  ASSERT_TRUE(StateRow(updateDay, 100000, state));
  // The state row carries the type of a priced purchase, not the update's own type. The
  // redemption's update differs in this and writes its own type.
  EXPECT_EQ(state.type, CFundPurchaseEvent::kPriced);
  EXPECT_NEAR(state.storage, 8000, kTolerance);

  ASSERT_TRUE(update.Save());
  auto trades = TradeRows();
  // Still one row: the pending row is rewritten in place at its old stamp, with new type, volume,
  // price and remark, and no second row is added.
  ASSERT_EQ(trades.size(), 1u);
  ExpectTrade(trades[0], navDay, 100000, CFundPurchaseEvent::kPriced, 8000, 1.25, 100);
  EXPECT_EQ(trades[0].remark.Str(), u"补记");

  // No pending row at (trade date, time): nothing to rewrite, nothing stored.
  CFundPurchaseNetPriceUpdateEvent stray(updateDay, 110000, CFundPurchaseNetPriceUpdateEvent::kType, details);
  ASSERT_TRUE(stray.SetRecord(navDay, u"", 10100, 100, kOpenFund));
  EXPECT_FALSE(stray.Save());
  EXPECT_EQ(TradeRows().size(), 1u);

  // The pending purchase set the usable cash aside; the total cannot pay.
  SetCash(10000, 0);
  // The total of 10000 is below the 10100 due, so the update is refused and the total stays as it
  // was. Usable cash of 0 is not the reason, as the update does not draw on it.
  EXPECT_EQ(update.Execute(), kResultMuddled);
  EXPECT_EQ(details->F_TOTALCASH, 10000);
}

TEST_F(FundTradeEventsTest, RedemptionsPayAtTheNetValueAndRealiseTheProfit) {
  // 5000 shares held, all saleable, cost 1.1, average 1.2; cash 10000. At
  // 1.25 with a fee of 7.5, 1000 shares bring 1242.5 and a profit of
  // (1.25 - 1.2) x 1000 - 7.5 = 42.5; the 4000 left cost
  // (5000 x 1.1 - 1242.5) / 4000 = 1.064375.
  struct Case {
    const char* name;
    int type;
    bool held;
    double shares;
    int result;
    double total;                                  // cash after
    double saleable, cost, profit, hisProfit;      // of the holding and the event
    double tradePrice;
  };
  // Selling all 5000 shares brings 5000 x 1.25 - 7.5 = 6242.5, hence 16242.5 in cash, and a profit
  // of 0.05 x 5000 - 7.5 = 242.5; with no saleable share left the cost is set to 0. The priced
  // sale of 6000 shows 10000 + 7492.5 = 17492.5 although it is refused. The pending one is refused
  // with the cash still at 10000, since a pending sale books no proceeds.
  const Case cases[] = {
      {"part of the saleable shares", CFundRedemptionEvent::kPriced, true, 1000, kResultOk, 11242.5, 4000, 1.064375,
       42.5, 42.5, 1.25},
      {"all saleable shares", CFundRedemptionEvent::kPriced, true, 5000, kResultOk, 16242.5, 0, 0, 242.5, 242.5,
       1.25},
      // The proceeds were booked before the shortage showed; the manager
      // puts the account back.
      {"more than saleable, priced", CFundRedemptionEvent::kPriced, true, 6000, kResultShortOfShares, 17492.5, 5000,
       1.1, 0, 0, 0},
      {"more than saleable, pending", CFundRedemptionEvent::kPending, true, 6000, kResultShortOfShares, 10000, 5000,
       1.1, 0, 0, 0},
      {"pending: only the saleable number", CFundRedemptionEvent::kPending, true, 1000, kResultOk, 10000, 4000, 1.1,
       0, 0, 1},
      {"fund not held", CFundRedemptionEvent::kPriced, false, 1000, kResultMuddled, 10000, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    SetCash(10000, 10000);
    if (c.held) Hold(5000, 5000, 1.1, 1.2);
    CFundRedemptionEvent event(navDay, 100000, c.type, details);
    ASSERT_TRUE(event.SetRecord(kOpenFund, u"赎回", c.shares, 7.5));
    // The result is checked first, but the figures are compared after refusals too, because a
    // refusal must leave the saleable number, the cost and the profit as they were.
    ASSERT_EQ(event.Execute(), c.result);
    EXPECT_NEAR(details->F_TOTALCASH, c.total, kTolerance);
    EXPECT_EQ(details->F_USEABLECASH, 10000) << "the settlement pays it";
    EXPECT_NEAR(event.GetProfit(), c.profit, kTolerance);
    const CInvestItemRow* holding = Holding();
    ASSERT_EQ(holding != nullptr, c.held);
    // Without a holding there is nothing more to compare, and the result and the cash have been
    // checked by now.
    if (!holding) continue;
    // A redemption lowers only the saleable number; the 5000 shares stay in the holding and in the
    // state row's storage.
    EXPECT_EQ(holding->F_NUMBER, 5000) << "booked out when settled";
    EXPECT_NEAR(holding->F_SALEABLE_NUMBER, c.saleable, kTolerance);
    EXPECT_NEAR(holding->F_COST_PRICE, c.cost, kTolerance);
    EXPECT_NEAR(holding->F_HIS_PROFIT, c.hisProfit, kTolerance);
    EXPECT_EQ(holding->F_AVERAGE_BUY_PRICE, 1.2);
    GL::CAssetStateTabRow state;
    // The state row exists only after a successful Execute, in the same way as for purchases.
    ASSERT_EQ(StateRow(navDay, 100000, state), c.result == kResultOk);
    if (c.result != kResultOk) continue;
    EXPECT_EQ(state.type, c.type);
    EXPECT_NEAR(state.profit, c.profit, kTolerance);
    EXPECT_EQ(state.storage, 5000);
    EXPECT_NEAR(state.money, c.total, kTolerance);

    ASSERT_TRUE(event.Save());
    const auto trades = TradeRows();
    ASSERT_EQ(trades.size(), 1u);
    ExpectTrade(trades[0], navDay, 100000, c.type, c.shares, c.tradePrice, 7.5);
  }
}

TEST_F(FundTradeEventsTest, NetValueUpdateOfAWholeRedemptionRemovesTheHolding) {
  SetCash(10000, 10000);
  // The earlier profit of 30 shows that a holding is removed once it is empty even if it carries a
  // realised profit.
  Hold(1000, 1000, 1.1, 1.2).F_HIS_PROFIT = 30;
  CFundRedemptionEvent pending(navDay, 100000, CFundRedemptionEvent::kPending, details);
  ASSERT_TRUE(pending.SetRecord(kOpenFund, u"", 1000, 7.5));
  // The pending redemption takes the 1000 shares out of the saleable number but brings no cash and
  // keeps the shares in the holding. Both are left to the update.
  ASSERT_EQ(pending.Execute(), kResultOk);
  ASSERT_TRUE(pending.Save());

  const int updateDay = AddOneDay(AddOneDay(navDay));
  CFundRedemptionNetPriceUpdateEvent update(updateDay, 100000, CFundRedemptionNetPriceUpdateEvent::kType, details);
  ASSERT_TRUE(update.SetRecord(navDay, u"补记", 1000, 7.5, kOpenFund));
  // 1000 x 1.25 - 7.5 = 1242.5. Unlike a priced redemption, the update adds this to the usable
  // cash as well as to the total.
  EXPECT_NEAR(update.GetProceeds(), 1242.5, kTolerance);
  ASSERT_EQ(update.Execute(), kResultOk);
  EXPECT_NEAR(details->F_TOTALCASH, 11242.5, kTolerance);
  EXPECT_NEAR(details->F_USEABLECASH, 11242.5, kTolerance);
  EXPECT_NEAR(update.GetProfit(), 42.5, kTolerance);
  EXPECT_EQ(Holding(), nullptr) << "emptied, with its realised profit";
  GL::CAssetStateTabRow state;
  // The order inside Execute matters: the state row has to be written after the shares are booked
  // out, so that its storage is 0, but before the holding is removed, so that security and profit
  // can still be recorded.
  ASSERT_TRUE(StateRow(updateDay, 100000, state)) << "written while the holding was there";
  EXPECT_EQ(state.type, CFundRedemptionNetPriceUpdateEvent::kType);
  EXPECT_EQ(state.securityId, kOpenFund);
  EXPECT_EQ(state.storage, 0);
  EXPECT_NEAR(state.profit, 42.5, kTolerance);

  ASSERT_TRUE(update.Save());
  const auto trades = TradeRows();
  ASSERT_EQ(trades.size(), 1u);
  ExpectTrade(trades[0], navDay, 100000, CFundRedemptionEvent::kPriced, 1000, 1.25, 7.5);

  // Without its pending row there is nothing to rewrite.
  ASSERT_TRUE(Trades().DeleteAll());
  // Save only rewrites; when it finds no pending row it returns false and does not insert a new
  // one.
  EXPECT_FALSE(update.Save());
  EXPECT_TRUE(TradeRows().empty());
}

// A pending trade entered at a second that already holds a row is stored a
// second later. The update built from the same entry used to look for it at
// the entered second, found no pending row there (or another trade's) and the
// rebuild ended with a database error; told its pending event, it rewrites
// the row where that event stored it.
TEST_F(FundTradeEventsTest, UpdateRewritesTheRowWhereItsPendingEventStoredIt) {
  const int updateDay = AddOneDay(AddOneDay(navDay));
  SetCash(100000, 100000);
  Hold(1000, 1000, 1.1, 1.2);
  // Two stock trades occupy the seconds at which the pending purchase and the pending redemption
  // are entered below.
  ASSERT_TRUE(StoreTrade(navDay, 100000, 2, kStock));
  ASSERT_TRUE(StoreTrade(navDay, 110000, 2, kStock));

  CFundPurchaseEvent purchase(navDay, 100000, CFundPurchaseEvent::kPending, details);
  ASSERT_TRUE(purchase.SetRecord(kOpenFund, u"", 10100, 100));
  // Saved without Execute, because this test is about the stored rows only. The second 100000 is
  // taken, so the row moves to 100001 and GetSavedStamp reports the new place.
  ASSERT_TRUE(purchase.Save());
  EXPECT_EQ(purchase.GetSavedStamp().Format(), CQnAMDateTime(navDay, 100001).Format());
  CFundPurchaseNetPriceUpdateEvent purchaseUpdate(updateDay, 100000, CFundPurchaseNetPriceUpdateEvent::kType,
                                                  details);
  ASSERT_TRUE(purchaseUpdate.SetRecord(navDay, u"", 10100, 100, kOpenFund));
  // The update is entered at 100000 but has to rewrite the row at 100001. It learns this from the
  // pending event, which therefore must have been saved before the update is saved and must still
  // exist then.
  purchaseUpdate.SetPendingEvent(&purchase);
  ASSERT_TRUE(purchaseUpdate.Save());

  CFundRedemptionEvent redemption(navDay, 110000, CFundRedemptionEvent::kPending, details);
  ASSERT_TRUE(redemption.SetRecord(kOpenFund, u"", 1000, 7.5));
  ASSERT_TRUE(redemption.Save());
  CFundRedemptionNetPriceUpdateEvent redemptionUpdate(updateDay, 110000, CFundRedemptionNetPriceUpdateEvent::kType,
                                                      details);
  ASSERT_TRUE(redemptionUpdate.SetRecord(navDay, u"", 1000, 7.5, kOpenFund));
  redemptionUpdate.SetPendingEvent(&redemption);
  ASSERT_TRUE(redemptionUpdate.Save());

  const auto trades = TradeRows();
  // Two stock trades and two completed fund trades. The rows come back in stamp order, so each
  // fund trade follows the stock trade that pushed it on by a second.
  ASSERT_EQ(trades.size(), 4u);
  EXPECT_EQ(trades[0].type, 2) << "the other trade at the entered second is left alone";
  ExpectTrade(trades[1], navDay, 100001, CFundPurchaseEvent::kPriced, 8000, 1.25, 100);
  EXPECT_EQ(trades[2].type, 2);
  ExpectTrade(trades[3], navDay, 110001, CFundRedemptionEvent::kPriced, 1000, 1.25, 7.5);

  // A pending event not saved in this run leaves the update to the entered
  // second, where a later rebuild reads the stored row back.
  ASSERT_TRUE(StoreTrade(navDay, 120000, CFundPurchaseEvent::kPending));
  CFundPurchaseEvent unsaved(navDay, 120000, CFundPurchaseEvent::kPending, details);
  CFundPurchaseNetPriceUpdateEvent replayed(updateDay, 120000, CFundPurchaseNetPriceUpdateEvent::kType, details);
  ASSERT_TRUE(replayed.SetRecord(navDay, u"重放", 10100, 100, kOpenFund));
  replayed.SetPendingEvent(&unsaved);
  ASSERT_TRUE(replayed.Save());
  // Index 4 is the row at 120000, the latest stamp in the table after the four rows checked above.
  EXPECT_EQ(TradeRows()[4].type, CFundPurchaseEvent::kPriced);
  EXPECT_EQ(TradeRows()[4].remark.Str(), u"重放");
}

// A net-value update rewrote whatever row stood at its second: a stock trade
// or another pending trade that took the second became a priced fund trade,
// and the trade it was meant for stayed pending. Each case stores one row
// that is not the update's pending trade at the update's second.
TEST_F(FundTradeEventsTest, UpdatesRewriteOnlyTheirOwnPendingTrade) {
  // The update is dated two days after the trade, but the rows below are stored at navDay, the
  // date that SetRecord passes as the trade date. Each row therefore stands exactly where the
  // update looks.
  const int updateDay = AddOneDay(AddOneDay(navDay));
  // A row qualifies only if both its type and its security match. The cases break one condition or
  // both: a stock trade has the wrong type and security, the opposite kind of pending trade only
  // the wrong type, and a pending trade in the stock only the wrong security.
  const struct {
    const char* name;
    bool purchase;  // else a redemption's update
    int storedType;
    int storedSecurity;
  } cases[] = {
      {"purchase over a stock purchase", true, 2, kStock},
      {"purchase over a pending redemption", true, CFundRedemptionEvent::kPending, kOpenFund},
      {"purchase over another security's pending purchase", true, CFundPurchaseEvent::kPending, kStock},
      {"redemption over a stock sale", false, 3, kStock},
      {"redemption over a pending purchase", false, CFundPurchaseEvent::kPending, kOpenFund},
      {"redemption over another security's pending redemption", false, CFundRedemptionEvent::kPending, kStock},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    ASSERT_TRUE(StoreTrade(navDay, 100000, c.storedType, c.storedSecurity));
    // Starts as true so that the expectation below can hold only if one of the branches has set it
    // from a refused Save.
    bool saved = true;
    if (c.purchase) {
      CFundPurchaseNetPriceUpdateEvent update(updateDay, 100000, CFundPurchaseNetPriceUpdateEvent::kType, details);
      ASSERT_TRUE(update.SetRecord(navDay, u"", 10100, 100, kOpenFund));
      saved = update.Save();
    } else {
      CFundRedemptionNetPriceUpdateEvent update(updateDay, 100000, CFundRedemptionNetPriceUpdateEvent::kType,
                                                details);
      ASSERT_TRUE(update.SetRecord(navDay, u"", 1000, 7.5, kOpenFund));
      saved = update.Save();
    }
    EXPECT_FALSE(saved);
    const auto trades = TradeRows();
    ASSERT_EQ(trades.size(), 1u);
    EXPECT_EQ(trades[0].type, c.storedType);
    EXPECT_EQ(trades[0].securityId, c.storedSecurity);
    // The stored volume of 100 shows that the row was not partly rewritten before the refusal.
    EXPECT_NEAR(trades[0].volume, 100, kTolerance);
  }
}

// A pending row stamped after 15:00:00 belongs to the trade two days back,
// one stamped earlier to the day before.
TEST_F(FundTradeEventsTest, ExtendEventsMoveThePendingRowToTheTradeDay) {
  struct Case {
    const char* name;
    int date, time;
    int pendingType;
    int tradeDate;  // time unchanged
    int tradeType, stateType;
  };
  // 2010-03-02 at 16:00:00 goes back two days across the end of February to 2010-02-28, and
  // 2011-06-08 at 10:00:00 goes back one day to 2011-06-07. The time of day is kept in both cases.
  const Case cases[] = {
      {"purchase after 15:00:00", 20100302, 160000, CFundPurchaseExtendEvent::kType, 20100228,
       CFundPurchaseEvent::kPriced, CFundPurchaseEvent::kPending},
      {"redemption in the morning", 20110608, 100000, CFundRedemptionExtendEvent::kType, 20110607,
       CFundRedemptionEvent::kPriced, CFundRedemptionExtendEvent::kType},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    SetCash(10000, 10000);
    // The expected price is taken for the net-value date that belongs to the event's own stamp.
    // The check for a positive value keeps the division further down valid.
    const double nav = GetFundNavOnDate(kOpenFund, LC::GetFundTradeNavDate(c.date, c.time));
    ASSERT_GT(nav, 0);
    ASSERT_TRUE(StoreTrade(c.date, c.time, c.pendingType));
    // SetRecord, GetShares and GetProceeds are called on the concrete types, so each branch
    // finishes with them before the event moves into this base pointer. Execute and Save then run
    // the same way for both kinds.
    std::unique_ptr<LC::CAssetChangeEvent> event;
    double volume = 0;
    if (c.pendingType == CFundPurchaseExtendEvent::kType) {
      auto purchase = std::make_unique<CFundPurchaseExtendEvent>(c.date, c.time, c.pendingType, details);
      ASSERT_TRUE(purchase->SetRecord(kOpenFund, u"补", 10100, 100));
      volume = 10000 / nav;
      EXPECT_NEAR(purchase->GetShares(), volume, kTolerance);
      event = std::move(purchase);
    } else {
      // Only the redemption needs shares to sell. The purchase case starts with no holding.
      Hold(5000, 5000, 1.1, 1.2);
      auto redemption = std::make_unique<CFundRedemptionExtendEvent>(c.date, c.time, c.pendingType, details);
      ASSERT_TRUE(redemption->SetRecord(kOpenFund, u"补", 1000, 7.5));
      volume = 1000;
      EXPECT_NEAR(redemption->GetProceeds(), nav * 1000 - 7.5, kTolerance);
      event = std::move(redemption);
    }
    ASSERT_EQ(event->Execute(), kResultOk);
    GL::CAssetStateTabRow state;
    // The state row is written at the trade day, and the event's own stamp must stay free of one.
    EXPECT_FALSE(StateRow(c.date, c.time, state));
    ASSERT_TRUE(StateRow(c.tradeDate, c.time, state));
    // The two kinds differ here: the purchase's state row has the type of a pending purchase
    // although its trade row is stored as priced, while the redemption's has the extend event's
    // own type.
    EXPECT_EQ(state.type, c.stateType);

    ASSERT_TRUE(event->Save());
    const auto trades = TradeRows();
    ASSERT_EQ(trades.size(), 1u) << "the pending row is gone";
    // Type 13 is the purchase extend event, which was entered with a fee of 100; the redemption
    // was entered with 7.5.
    ExpectTrade(trades[0], c.tradeDate, c.time, c.tradeType, volume, nav, c.pendingType == 13 ? 100 : 7.5);
    EXPECT_EQ(trades[0].remark.Str(), u"补");
  }
}

TEST_F(FundTradeEventsTest, PurchaseExtendBooksWithoutCashAndRedemptionExtendPays) {
  SetCash(10000, 10000);
  Hold(2000, 2000, 1.0, 1.1);
  CFundPurchaseExtendEvent purchase(AddOneDay(navDay), 100000, CFundPurchaseExtendEvent::kType, details);
  // Priced at its own day, the day after the trade.
  ASSERT_TRUE(purchase.SetRecord(kOpenFund, u"", 10100, 100));
  // This event books shares but leaves both cash figures alone. The 10100 still counts in the
  // prices: 2000 x 1.0 + 10100 = 12100 for the cost and 2000 x 1.1 + 10100 = 12300 for the
  // average, each divided by the new number of shares.
  ASSERT_EQ(purchase.Execute(), kResultOk);
  EXPECT_EQ(details->F_TOTALCASH, 10000);
  EXPECT_EQ(details->F_USEABLECASH, 10000);
  const double shares = 10000 / nextNav;
  EXPECT_NEAR(Holding()->F_NUMBER, 2000 + shares, kTolerance);
  EXPECT_NEAR(Holding()->F_COST_PRICE, 12100 / (2000 + shares), kTolerance);
  EXPECT_NEAR(Holding()->F_AVERAGE_BUY_PRICE, 12300 / (2000 + shares), kTolerance);
  // The added shares are not saleable yet, so the redemption that follows can sell the old 2000
  // and no more.
  EXPECT_EQ(Holding()->F_SALEABLE_NUMBER, 2000);

  CFundRedemptionExtendEvent redemption(AddOneDay(navDay), 100000, CFundRedemptionExtendEvent::kType, details);
  ASSERT_TRUE(redemption.SetRecord(kOpenFund, u"", 2000, 7.5));
  ASSERT_EQ(redemption.Execute(), kResultOk);
  // The proceeds go to the total only; the usable cash stays at 10000.
  EXPECT_NEAR(details->F_TOTALCASH, 10000 + 2000 * nextNav - 7.5, kTolerance);
  EXPECT_EQ(details->F_USEABLECASH, 10000);
  EXPECT_EQ(Holding()->F_SALEABLE_NUMBER, 0);
  // The cost drops to 0 because no saleable share is left, even though the shares just bought are
  // still in the holding.
  EXPECT_EQ(Holding()->F_COST_PRICE, 0);
  // The profit is measured against the average buying price after the purchase above, 12300 /
  // (2000 + shares), and is reduced by the fee.
  EXPECT_NEAR(redemption.GetProfit(), (nextNav - 12300 / (2000 + shares)) * 2000 - 7.5, kTolerance);

  CFundRedemptionExtendEvent tooMany(AddOneDay(navDay), 100001, CFundRedemptionExtendEvent::kType, details);
  ASSERT_TRUE(tooMany.SetRecord(kOpenFund, u"", 1, 0));
  // One share is already too many: the limit is the saleable number, now 0, and not the number
  // held.
  EXPECT_EQ(tooMany.Execute(), kResultShortOfShares);
}

// A stamp and its ten following seconds all taken: the moved row cannot be
// stored, and the pending row stays for the next rebuild.
TEST_F(FundTradeEventsTest, ExtendKeepsThePendingRowWhenTheTradeDayIsFull) {
  // Occupies the eleven seconds from 100000 to 100010 on the trade day, which are all the places
  // the moved row could take.
  for (int second = 0; second <= 10; ++second) ASSERT_TRUE(StoreTrade(20110607, 100000 + second, 2, kStock));
  ASSERT_TRUE(StoreTrade(20110608, 100000, CFundRedemptionExtendEvent::kType));
  Hold(5000, 5000, 1.1, 1.2);
  CFundRedemptionExtendEvent event(20110608, 100000, CFundRedemptionExtendEvent::kType, details);
  ASSERT_TRUE(event.SetRecord(kOpenFund, u"", 1000, 7.5));
  // The pending row may be removed only when the moved row has found a place. Removing it first
  // would lose the trade in this situation.
  EXPECT_FALSE(event.Save());
  const auto trades = TradeRows();
  // Eleven stock trades and the pending row, which is the last one because its date is a day
  // later.
  ASSERT_EQ(trades.size(), 12u);
  EXPECT_EQ(trades.back().type, CFundRedemptionExtendEvent::kType);
}

TEST_F(FundTradeEventsTest, PricedEntriesNeedANetValue) {
  // Neither id has a fund net value to offer: one is the fixture's absent security, the other a
  // stock.
  for (const int id : {kAbsent, kStock}) {
    SCOPED_TRACE(id);
    CFundPurchaseEvent purchase(navDay, 100000, CFundPurchaseEvent::kPriced, details);
    // SetRecord returns false here and leaves net value and shares at 0, so a caller has to check
    // its result before running the event.
    EXPECT_FALSE(purchase.SetRecord(id, u"", 10100, 100));
    EXPECT_EQ(purchase.GetNetValue(), 0);
    EXPECT_EQ(purchase.GetShares(), 0);
    CFundPurchaseExtendEvent purchaseExtend(navDay, 100000, CFundPurchaseExtendEvent::kType, details);
    EXPECT_FALSE(purchaseExtend.SetRecord(id, u"", 10100, 100));
    CFundPurchaseNetPriceUpdateEvent purchaseUpdate(navDay, 100000, CFundPurchaseNetPriceUpdateEvent::kType, details);
    EXPECT_FALSE(purchaseUpdate.SetRecord(navDay, u"", 10100, 100, id));
    CFundRedemptionEvent redemption(navDay, 100000, CFundRedemptionEvent::kPriced, details);
    EXPECT_FALSE(redemption.SetRecord(id, u"", 1000, 7.5));
    EXPECT_EQ(redemption.GetProceeds(), 0);
    CFundRedemptionExtendEvent redemptionExtend(navDay, 100000, CFundRedemptionExtendEvent::kType, details);
    EXPECT_FALSE(redemptionExtend.SetRecord(id, u"", 1000, 7.5));
    CFundRedemptionNetPriceUpdateEvent redemptionUpdate(navDay, 100000, CFundRedemptionNetPriceUpdateEvent::kType,
                                                        details);
    EXPECT_FALSE(redemptionUpdate.SetRecord(navDay, u"", 1000, 7.5, id));
    // Pending entries wait for their net value.
    CFundPurchaseEvent pendingPurchase(navDay, 100000, CFundPurchaseEvent::kPending, details);
    // Succeeds even for the absent id, so a true result for a pending entry does not show that a
    // price will ever be found for it.
    EXPECT_TRUE(pendingPurchase.SetRecord(id, u"", 10100, 100));
    CFundRedemptionEvent pendingRedemption(navDay, 100000, CFundRedemptionEvent::kPending, details);
    EXPECT_TRUE(pendingRedemption.SetRecord(id, u"", 1000, 7.5));
  }
}

TEST_F(FundTradeEventsTest, WithoutDetailsNothingRunsAndFailuresNameTheFund) {
  // One event of each kind, built without account details and never given a record. Each must
  // report kResultNoAccount from Execute and refuse Save instead of using the null pointer.
  std::vector<std::unique_ptr<LC::CAssetChangeEvent>> events;
  events.push_back(std::make_unique<CFundPurchaseEvent>(navDay, 100000, CFundPurchaseEvent::kPriced, nullptr));
  events.push_back(std::make_unique<CFundPurchaseExtendEvent>(navDay, 100000, 13, nullptr));
  events.push_back(std::make_unique<CFundPurchaseNetPriceUpdateEvent>(navDay, 100000, 17, nullptr));
  events.push_back(std::make_unique<CFundRedemptionEvent>(navDay, 100000, CFundRedemptionEvent::kPriced, nullptr));
  events.push_back(std::make_unique<CFundRedemptionExtendEvent>(navDay, 100000, 16, nullptr));
  events.push_back(std::make_unique<CFundRedemptionNetPriceUpdateEvent>(navDay, 100000, 18, nullptr));
  for (const auto& event : events) {
    SCOPED_TRACE(event->GetType());
    EXPECT_EQ(event->Execute(), kResultNoAccount);
    EXPECT_FALSE(event->Save());
  }

  CFundRedemptionEvent redemption(navDay, 100000, CFundRedemptionEvent::kPriced, details);
  // The record tells the event which fund it concerns; the error text takes the name from there,
  // and Execute is not needed for it.
  ASSERT_TRUE(redemption.SetRecord(kOpenFund, u"", 1000, 7.5));
  CString name;
  GetSecurityName(kOpenFund, name);
  ASSERT_FALSE(name.IsEmpty());
  CString expected;
  // The expected text is put together from the event's name at index 14, the fund's name and the
  // text of the result code. Looking up the fund's name keeps the test independent of the demo
  // data's wording.
  expected.Format(u"处理%s(%s)业务时发生错误:%s!\n", EventTypeNames[14], static_cast<const WCHAR*>(name),
                  ResultTexts[kResultShortOfShares]);
  EXPECT_EQ(redemption.GetErrorText(kResultShortOfShares).Str(), expected.Str());
  // For 17, passed here as a result code, the event returns an empty text.
  EXPECT_TRUE(redemption.GetErrorText(17).IsEmpty());
}

}  // namespace
}  // namespace Qn::AM::FundTradeEventsTest
