// Money-market fund events on a real ledger account beside the demo's data
// layer (the demo money fund is worth 1 a share): each event run through
// Execute and Save from a prepared holding and compared with the cash
// figures, the holding, the state row and the stored trade row; the refusals;
// the trade rows moved off a taken second; the events without details or
// without an account.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/ledger/model/MoneyFundEvents.h"
#include "portfolio/tests/LedgerAccountFixture.h"

namespace Qn::AM::MoneyFundEventsTest {
namespace {

using LC::CAssetAccount;
using LC::CAssetChangeEvent;
using LC::CAssetDetails;
using LC::CCFundRedemptionAllEvent;
using LC::CCFundRedemptionAllExtendEvent;
using LC::CCFundTradeEvent;
using LC::CCurrencyFundDailySharesAddEvent;
using LC::CCurrencyFundSharesInoutUpdateEvent;
using LC::CInvestItemRow;
using LedgerMarketWorld::kMoneyFund;

constexpr double kTolerance = 1e-9;
// The shared stamp is 2025-01-03 00:01:00, as times are written as hour, minute and second digits.
// The twenty seconds after it, up to 120, stay within the minute, so tests may add seconds to it
// directly.
constexpr int kDay = 20250103;
constexpr int kTime = 100;

using EventMaker = std::function<std::unique_ptr<CAssetChangeEvent>(CAssetDetails*)>;

// The values are captured by copy and the details are supplied later, so one table entry can make
// a fresh event for whichever details a test uses. A buy with a fee raises both prices: 10000
// shares at 1 plus 10 cost 10010, so joining 10000 held at cost 0.9 and average 1.2 gives 19010 /
// 20000 = 0.9505 and 22010 / 20000 = 1.1005.
EventMaker Trade(int type, double shares, double price, double fee) {
  return [=](CAssetDetails* details) {
    auto event = std::make_unique<CCFundTradeEvent>(kDay, kTime, type, details);
    event->SetRecord(kMoneyFund, shares, price, fee, u"货基");
    return event;
  };
}
// A positive change makes bought shares saleable, a negative one takes redeemed shares out of the
// saleable number. Neither moves cash or F_NUMBER, which the trade itself already changed.
EventMaker Confirmation(double shareChange) {
  return [=](CAssetDetails* details) {
    auto event = std::make_unique<CCurrencyFundSharesInoutUpdateEvent>(kDay, kTime, 36, details);
    event->SetRecord(kMoneyFund, shareChange);
    return event;
  };
}
// The income is given per share, so a rate quoted per 10000 shares has to be divided by 10000
// first.
EventMaker Income(double perShare) {
  return [=](CAssetDetails* details) {
    auto event = std::make_unique<CCurrencyFundDailySharesAddEvent>(kDay, kTime, 36, details);
    event->SetRecord(kMoneyFund, perShare);
    return event;
  };
}
// No share count is passed, because the event takes the whole number from the holding when it
// runs. With 5000 shares at average 0.9, price 1 and fee 3, it brings in 4997 and realises 4997 -
// 4500 = 497.
EventMaker FullRedemption(double price, double fee) {
  return [=](CAssetDetails* details) {
    auto event = std::make_unique<CCFundRedemptionAllEvent>(kDay, kTime, 22, details);
    event->SetRecord(kMoneyFund, price, fee);
    return event;
  };
}
// This second half of a full redemption removes the holding. It needs saleable shares beyond the
// number, the state a redemption leaves behind: 0 held and 5000 saleable passes, 5000 and 5000 is
// refused.
EventMaker FullRedemptionConfirmation(double price) {
  return [=](CAssetDetails* details) {
    auto event = std::make_unique<CCFundRedemptionAllExtendEvent>(kDay, kTime, 36, details);
    event->SetRecord(kMoneyFund, price);
    return event;
  };
}

// The number and the saleable number move at different times: a trade changes the first at once,
// and its confirmation changes the second later. In between, saleable may be below the number
// after a purchase or above it after a redemption.
struct Holding {
  double number, saleable, cost, average, profit;
};
struct StoredTrade {
  int type;
  double volume, price, charge;
  const char16_t* remark;
};

class MoneyFundEventsTest : public Testing::LedgerMarketAccountTest {
 protected:
  void SetUp() override {
    LedgerMarketAccountTest::SetUp();
    ASSERT_TRUE(account.CheckLoad());
    details = account.GetDetails();
    ASSERT_NE(details, nullptr);
  }

  // Puts the account's details into a known state in memory, without reloading. Both tables are
  // emptied as well, because the cases share one stamp: a trade row left behind would push the
  // next one a second on, and an old state row would be taken for the new one.
  void Restart(double total, double usable, const std::optional<Holding>& held) {
    details->F_TOTALCASH = total;
    details->F_USEABLECASH = usable;
    details->holdings.clear();
    // No value means the fund is not held at all, which differs from a holding of 0 shares still
    // waiting for its confirmation.
    if (held) {
      details->holdings.emplace_back(kMoneyFund, held->number, held->saleable, held->cost, held->average);
      details->holdings.back().F_HIS_PROFIT = held->profit;
    }
    ASSERT_TRUE(Trades().DeleteAll());
    ASSERT_TRUE(States().DeleteAll());
  }

  GL::CTradeTab Trades() const { return GL::CTradeTab(account.GetEventTableName(CAssetAccount::kTradeEventCode)); }
  GL::CAssetStateTab States() const {
    return GL::CAssetStateTab(account.GetEventTableName(CAssetAccount::kAssetStateEventCode));
  }
  std::vector<GL::CTradeTabRow> TradeRows() const {
    std::vector<GL::CTradeTabRow> rows;
    // This is an EXPECT because gtest's ASSERT macros return without a value and do not compile in
    // a function that returns one.
    EXPECT_TRUE(Trades().SelectAll(rows));
    return rows;
  }
  const CInvestItemRow* Held() {
    // The holding is looked up afresh on each call, since events add and remove holdings and a
    // pointer kept from before could be left dangling.
    const int index = details->FindHolding(kMoneyFund);
    return index < 0 ? nullptr : details->GetHolding(index);
  }

  CAssetAccount account{Testing::kAccountName};
  CAssetDetails* details = nullptr;
};

TEST_F(MoneyFundEventsTest, EventsChangeCashHoldingAndStoredRows) {
  struct Case {
    const char* name;
    EventMaker make;
    double total, usable;          // before
    std::optional<Holding> before;
    bool stateBefore;              // a state row already at the stamp
    // The expected figures are checked after refusals too. A purchase of 10000 with 9999 in total
    // and 20000 usable is refused, yet usable cash ends at 10000, because it is reduced before the
    // total is tested.
    int result;
    double totalAfter, usableAfter;
    std::optional<Holding> after;
    bool stateAfter;               // the state row: type, F_STORAGE the number, F_COSTPRICE the average
    double stateProfit;
    // No value means that Save succeeds but adds no trade row, or that the event is refused and
    // never saved.
    std::optional<StoredTrade> trade;    // the stored row
  };
  // Only saleable shares earn: 20000 x 1.2345 / 10000 = 2.469. The new shares count as held and
  // saleable at once, with no confirmation.
  const double incomeShares = 2.469;
  // Income adds shares at no cost, so both prices fall by the factor that keeps price times number
  // unchanged: 1.0 x 30000 before equals scale x 30002.469 after.
  const double scale = 30000 / (30000 + incomeShares);
  // The part redemption, traced: 2000 x 1.02 - 1 = 2039 comes in, so cash goes from 100 to 2139
  // and usable cash from 50 to 2089. Against the average price of 1.0 the profit is 2039 - 2000 =
  // 39, and the holding's profit goes from 3 to 42. The cost price spreads what is left over the
  // remaining shares, (4500 - 2039) / 3000. When no shares remain there is nothing to divide by,
  // so that case keeps its 0.9.
  const Case cases[] = {
      {"purchase of 10000 shares, fund not held", Trade(20, 10000, 1, 0), 50000, 50000, std::nullopt, false,
       kResultOk, 40000, 40000, Holding{10000, 0, 1, 1, 0}, true, 0, StoredTrade{20, 10000, 1, 0, u"货基"}},
      {"subscription with a fee, fund held: both prices weighted by the number", Trade(19, 10000, 1, 10), 50000,
       50000, Holding{10000, 4000, 0.9, 1.2, 0}, false, kResultOk, 39990, 39990,
       Holding{20000, 4000, (9000 + 10010) / 20000.0, (12000 + 10010) / 20000.0, 0}, true, 0,
       StoredTrade{19, 10000, 1, 10, u"货基"}},
      {"confirmation of the 10000 shares bought", Confirmation(10000), 40000, 40000, Holding{10000, 0, 1, 1, 0}, false,
       kResultOk, 40000, 40000, Holding{10000, 10000, 1, 1, 0}, true, 0, std::nullopt},
      {"income of 1.2345 per 10000 on 20000 saleable of 30000", Income(1.2345 / 10000), 100, 100,
       Holding{30000, 20000, 1.0, 1.1, 0}, false, kResultOk, 100, 100,
       Holding{30000 + incomeShares, 20000 + incomeShares, scale, 1.1 * scale, 0}, true, 0, std::nullopt},
      {"redemption of part: the proceeds lower the cost price", Trade(21, 2000, 1.02, 1), 100, 50,
       Holding{5000, 5000, 0.9, 1.0, 3}, false, kResultOk, 2139, 2089,
       Holding{3000, 5000, (4500 - 2039) / 3000.0, 1.0, 42}, true, 39, StoredTrade{21, 2000, 1.02, 1, u"货基"}},
      {"redemption of the whole number keeps the cost price", Trade(21, 5000, 1, 2), 0, 0,
       Holding{5000, 5000, 0.9, 1.0, 0}, false, kResultOk, 4998, 4998, Holding{0, 5000, 0.9, 1.0, -2}, true, -2,
       StoredTrade{21, 5000, 1, 2, u"货基"}},
      {"full redemption of 5000", FullRedemption(1, 0), 0, 0, Holding{5000, 5000, 0.95, 1.0, 0}, false, kResultOk,
       5000, 5000, Holding{0, 5000, 0, 1.0, 0}, true, 0, StoredTrade{22, 5000, 1, 0, u""}},
      {"full redemption with a fee realises the price difference", FullRedemption(1, 3), 0, 0,
       Holding{5000, 5000, 0.95, 0.9, 0}, false, kResultOk, 4997, 4997, Holding{0, 5000, 0, 0.9, 497}, true, 497,
       StoredTrade{22, 5000, 1, 3, u""}},
      {"its confirmation closes the holding", FullRedemptionConfirmation(1), 5000, 5000, Holding{0, 5000, 0, 1.0, 0},
       false, kResultOk, 5000, 5000, std::nullopt, true, 0, std::nullopt},
      {"confirmation of a fund no longer held deletes its state row", Confirmation(10000), 100, 100, std::nullopt,
       true, kResultOk, 100, 100, std::nullopt, false, 0, std::nullopt},
      {"income of a fund no longer held deletes its state row", Income(0.0001), 100, 100, std::nullopt, true,
       kResultOk, 100, 100, std::nullopt, false, 0, std::nullopt},
      // Refusals; what changed before the refusal stays.
      {"purchase short of usable cash", Trade(20, 10000, 1, 0), 50000, 9999, std::nullopt, false, kResultShortOfCash,
       50000, 9999, std::nullopt, false, 0, std::nullopt},
      {"purchase short of total cash", Trade(20, 10000, 1, 0), 9999, 20000, std::nullopt, false, kResultMuddled, 9999,
       10000, std::nullopt, false, 0, std::nullopt},
      {"redemption of a fund not held", Trade(21, 100, 1, 0), 0, 0, std::nullopt, false, kResultShortOfShares, 0, 0,
       std::nullopt, false, 0, std::nullopt},
      {"redemption of more than the number", Trade(21, 5001, 1, 0), 0, 0, Holding{5000, 5000, 1, 1, 0}, false,
       kResultShortOfShares, 0, 0, Holding{5000, 5000, 1, 1, 0}, false, 0, std::nullopt},
      {"full redemption of a fund not held", FullRedemption(1, 0), 0, 0, std::nullopt, false, kResultShortOfShares, 0,
       0, std::nullopt, false, 0, std::nullopt},
      {"redemption confirmation of more than is saleable", Confirmation(-6000), 0, 0, Holding{0, 5000, 1, 1, 0},
       false, kResultMuddled, 0, 0, Holding{0, 5000, 1, 1, 0}, false, 0, std::nullopt},
      {"full-redemption confirmation without saleable beyond the number", FullRedemptionConfirmation(1), 0, 0,
       Holding{5000, 5000, 1, 1, 0}, false, kResultMuddled, 0, 0, Holding{5000, 5000, 1, 1, 0}, false, 0,
       std::nullopt},
      {"full-redemption confirmation of a fund not held", FullRedemptionConfirmation(1), 0, 0, std::nullopt, false,
       kResultShortOfShares, 0, 0, std::nullopt, false, 0, std::nullopt},
  };
  const CString stamp = CQnAMDateTime(kDay, kTime).Format();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(c.total, c.usable, c.before);
    if (c.stateBefore) {
      // An older state row at the very stamp of the event. An event that finds its fund no longer
      // held has to remove it, or the table would go on showing a holding that is gone.
      GL::CAssetStateTabRow old;
      old.date = stamp;
      old.type = 36;
      old.securityId = kMoneyFund;
      ASSERT_TRUE(States().Insert(old));
    }
    // The event is made after Restart and anew for each case, so nothing an earlier run worked out
    // is carried over.
    const auto event = c.make(details);
    // A failed ASSERT here ends the whole test, so the cases after it in the table are not run.
    ASSERT_EQ(event->Execute(), c.result);
    EXPECT_NEAR(details->F_TOTALCASH, c.totalAfter, kTolerance);
    EXPECT_NEAR(details->F_USEABLECASH, c.usableAfter, kTolerance);

    const CInvestItemRow* held = Held();
    // This check also guards the reads of c.after below, which are valid only when a holding is
    // expected.
    ASSERT_EQ(held != nullptr, c.after.has_value());
    if (held) {
      EXPECT_NEAR(held->F_NUMBER, c.after->number, kTolerance);
      EXPECT_NEAR(held->F_SALEABLE_NUMBER, c.after->saleable, kTolerance);
      EXPECT_NEAR(held->F_COST_PRICE, c.after->cost, kTolerance);
      EXPECT_NEAR(held->F_AVERAGE_BUY_PRICE, c.after->average, kTolerance);
      EXPECT_NEAR(held->F_HIS_PROFIT, c.after->profit, kTolerance);
    }

    GL::CAssetStateTabRow state;
    // The state row is looked up before Save is called: Execute writes it, while Save only adds
    // the trade row. A refused event must leave none.
    ASSERT_EQ(States().SelectAt(stamp, state), c.stateAfter);
    if (c.stateAfter) {
      EXPECT_EQ(state.type, event->GetType());
      EXPECT_EQ(state.securityId, kMoneyFund);
      const double number = c.after ? c.after->number : 0;
      EXPECT_NEAR(state.storage, number, kTolerance);
      // The state row's cost price is the average buy price, not the holding's F_COST_PRICE. After
      // the closing confirmation there is no holding to compare with; the row then shows 0 shares
      // and 1.0, the average the holding had before.
      EXPECT_NEAR(state.costPrice, c.after ? c.after->average : 1.0, kTolerance);
      EXPECT_NEAR(state.profit, c.stateProfit, kTolerance);
      EXPECT_NEAR(state.money, c.totalAfter, kTolerance);
      EXPECT_NEAR(state.usableCash, c.usableAfter, kTolerance);
      EXPECT_NEAR(state.stockValue, number, kTolerance) << "a money fund is worth 1 a share";
      // Only part trades carry their remark into the state row. A full redemption, a confirmation
      // and an income leave it empty.
      EXPECT_EQ(state.remark.Str(), c.trade && c.trade->type != 22 ? u"货基" : u"");
    }

    // Refused events are not saved, so the trade table is checked only for events that ran.
    if (c.result != kResultOk) continue;
    ASSERT_TRUE(event->Save());
    const auto trades = TradeRows();
    ASSERT_EQ(trades.size(), c.trade ? 1u : 0u) << "confirmations and income store nothing";
    if (!c.trade) continue;
    EXPECT_EQ(trades[0].date, kDay);
    // Restart emptied the table, so the row has to keep the event's own second.
    EXPECT_EQ(trades[0].time, kTime);
    EXPECT_EQ(trades[0].type, c.trade->type);
    EXPECT_EQ(trades[0].securityId, kMoneyFund);
    EXPECT_NEAR(trades[0].volume, c.trade->volume, kTolerance);
    EXPECT_NEAR(trades[0].price, c.trade->price, kTolerance);
    EXPECT_NEAR(trades[0].charge, c.trade->charge, kTolerance);
    EXPECT_EQ(trades[0].remark.Str(), c.trade->remark);
  }
}

// The whole round: a purchase, the next day's confirmation, income on the
// confirmed shares, a full redemption and its confirmation leave only cash.
TEST_F(MoneyFundEventsTest, PurchaseIncomeAndFullRedemptionLeaveOnlyCash) {
  // The six events are all built before the first one runs. That works because they read the
  // holding only in Execute, so the order of the Execute calls below is what matters.
  Restart(20000, 20000, std::nullopt);
  CCFundTradeEvent purchase(20250102, 100000, CCFundTradeEvent::kPurchase, details);
  purchase.SetRecord(kMoneyFund, 10000, 1, 0, u"");
  // At 23:58 on the day of purchase the 10000 shares are held but not saleable, so this income is
  // earned on 0 shares.
  CCurrencyFundDailySharesAddEvent unconfirmedIncome(20250102, 235800, 36, details);
  unconfirmedIncome.SetRecord(kMoneyFund, 0.0001);
  // The confirmation at 00:01 has to run before the income of the same day; only then do 10000
  // saleable shares earn 10000 x 0.0001 = 1 share.
  CCurrencyFundSharesInoutUpdateEvent confirmation(20250103, 100, 36, details);
  confirmation.SetRecord(kMoneyFund, 10000);
  CCurrencyFundDailySharesAddEvent income(20250103, 235800, 36, details);
  income.SetRecord(kMoneyFund, 0.0001);
  CCFundRedemptionAllEvent redemption(20250106, 100000, 22, details);
  redemption.SetRecord(kMoneyFund, 1, 0);
  CCFundRedemptionAllExtendEvent closing(20250107, 100, 36, details);
  closing.SetRecord(kMoneyFund, 1);

  ASSERT_EQ(purchase.Execute(), kResultOk);
  ASSERT_EQ(unconfirmedIncome.Execute(), kResultOk);
  EXPECT_EQ(Held()->F_NUMBER, 10000) << "shares not yet confirmed earn nothing";
  ASSERT_EQ(confirmation.Execute(), kResultOk);
  ASSERT_EQ(income.Execute(), kResultOk);
  EXPECT_NEAR(Held()->F_NUMBER, 10001, kTolerance);
  // The average has dropped to 10000 / 10001, so the product is still the 10000 paid.
  EXPECT_NEAR(Held()->F_AVERAGE_BUY_PRICE * Held()->F_NUMBER, 10000, kTolerance) << "the cost stays";
  ASSERT_EQ(redemption.Execute(), kResultOk);
  // The event was given only a price and a fee; 10001 is the number it found in the holding.
  EXPECT_NEAR(redemption.GetShares(), 10001, kTolerance);
  EXPECT_NEAR(redemption.GetProfit(), 1, kTolerance) << "the income, booked at no cost, is realised";
  ASSERT_EQ(closing.Execute(), kResultOk);
  EXPECT_EQ(Held(), nullptr);
  // 20000 - 10000 + 10001 = 20001. The total and the usable cash agree again once the round is
  // closed.
  EXPECT_NEAR(details->F_TOTALCASH, 20001, kTolerance);
  EXPECT_NEAR(details->F_USEABLECASH, 20001, kTolerance);
}

// Two trades at one second: the second is stored a second later. With the
// stamp and the twenty seconds after it taken, the row is tried at the
// twentieth moved second and refused.
TEST_F(MoneyFundEventsTest, TradeRowsMoveOffATakenSecondAtMostTwentyTimes) {
  Restart(0, 0, std::nullopt);
  // The part trade and the full redemption are separate event classes, so moving off a taken
  // second is checked for both.
  const std::vector<EventMaker> makers = {Trade(20, 100, 1, 0), FullRedemption(1, 0)};
  for (const EventMaker& make : makers) {
    // Save is called without Execute, so having no cash and no holding does not matter here. Both
    // kinds share one table: the trades take seconds 100 and 101, and the redemptions, finding
    // these taken, end at 102 and 103.
    ASSERT_TRUE(make(details)->Save());
    ASSERT_TRUE(make(details)->Save());
  }
  auto trades = TradeRows();
  ASSERT_EQ(trades.size(), 4u);
  std::vector<int> times;
  for (const auto& row : trades) times.push_back(row.time);
  EXPECT_EQ(times, (std::vector<int>{100, 101, 102, 103}));

  // Rows at 104 to 120 join the four at 100 to 103, which makes 21 taken seconds in a row: the
  // stamp and the twenty after it.
  for (int second = 4; second <= 20; ++second) {
    GL::CTradeTabRow row;
    row.date = kDay;
    row.time = kTime + second;
    row.type = 20;
    row.securityId = kMoneyFund;
    ASSERT_TRUE(Trades().Insert(row));
  }
  // Second 121 is free but lies beyond the twenty moves, so both saves fail and the count below
  // stays at 21.
  for (const EventMaker& make : makers) EXPECT_FALSE(make(details)->Save());
  EXPECT_EQ(TradeRows().size(), 21u);
}

// Without details nothing runs; details of no account change and then fail
// on their state record; the type-36 events store nothing and so never fail
// to.
TEST_F(MoneyFundEventsTest, WithoutDetailsOrAccountNothingIsStored) {
  struct Case {
    const char* name;
    EventMaker make;
    // Tells whether the event has a trade row to store. Such an event fails in Save when it has no
    // account, while the others have nothing to write and answer true.
    bool stores;
  };
  const Case cases[] = {
      {"trade", Trade(21, 100, 1, 0), true},
      {"confirmation", Confirmation(-100), false},
      {"income", Income(0.0001), false},
      {"full redemption", FullRedemption(1, 0), true},
      {"full-redemption confirmation", FullRedemptionConfirmation(1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto detached = c.make(nullptr);
    EXPECT_EQ(detached->Execute(), kResultNoAccount);
    EXPECT_EQ(detached->Save(), !c.stores);

    CAssetDetails orphan(u"orphan");
    // With 1000 held and 2000 saleable, each of the five events passes its own checks: 100 can be
    // redeemed, 100 can be taken off the saleable shares, and saleable exceeds the number as the
    // closing confirmation demands. So each gets as far as its state record, and the result is the
    // database error and not a refusal.
    orphan.holdings.emplace_back(kMoneyFund, 1000, 2000, 1, 1);
    const auto event = c.make(&orphan);
    EXPECT_EQ(event->Execute(), kResultDatabaseError);
    EXPECT_EQ(event->Save(), !c.stores);
  }
}

TEST_F(MoneyFundEventsTest, FailuresNameTheFund) {
  CString name;
  GetSecurityName(kMoneyFund, name);
  ASSERT_FALSE(name.IsEmpty());
  for (const int type : {19, 20, 21, 22, 36}) {
    SCOPED_TRACE(type);
    CString expected;
    // The expected text is built from the same name and result tables, so the test fixes how the
    // parts are put together and not the wording of each entry.
    expected.Format(u"处理%s(%s)业务时发生错误:%s!\n", EventTypeNames[static_cast<size_t>(type)],
                    static_cast<const WCHAR*>(name), ResultTexts[kResultShortOfShares]);
    // Type 22 needs the full-redemption class and type 36 is represented by the income event; the
    // other three are part trades. None is executed, as the text depends on the event's type and
    // fund and on the result code passed in.
    std::unique_ptr<CAssetChangeEvent> event = type == 22   ? FullRedemption(1, 0)(details)
                                               : type == 36 ? Income(0.0001)(details)
                                                            : Trade(type, 1, 1, 0)(details);
    EXPECT_EQ(event->GetErrorText(kResultShortOfShares).Str(), expected.Str());
    // For code 17 the answer is empty, not a sentence with a gap where the reason belongs.
    EXPECT_TRUE(event->GetErrorText(17).IsEmpty());
  }
}

}  // namespace
}  // namespace Qn::AM::MoneyFundEventsTest
