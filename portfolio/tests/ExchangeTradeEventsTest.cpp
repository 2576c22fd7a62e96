// Exchange trades and their settlements on a real ledger account beside the
// demo's data layer: a buy and a sale with the settlement of each, step by
// step against the figures, the holding and the stored trade and state rows;
// the refusals; the codes that only write their state record; the pending
// fund settlement's record a day or two back; and trades entered through the
// event manager, stored a second apart up to the twentieth move.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gui/MessageBox.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/AssetEventConventions.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CCompositeAssetEvent.h"
#include "portfolio/ledger/model/CFundExtendLiquidationEvent.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/CStockExchangeEvent.h"
#include "portfolio/ledger/model/CStockLiquidationEvent.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "portfolio/tests/MessageAnswerer.h"

namespace Qn::AM::ExchangeTradeEventsTest {
namespace {

using LC::CAssetAccount;
using LC::CAssetDetails;
using LC::CCompositeAssetEvent;
using LC::CFundExtendLiquidationEvent;
using LC::CInvestItemRow;
using LC::CStockExchangeEvent;
using LC::CStockLiquidationEvent;
using LedgerMarketWorld::kEtf;
using LedgerMarketWorld::kStock;

constexpr int kDay = 20241231;  // the demo's last trading day: prices to value at
constexpr int kBuy = CStockExchangeEvent::kBuy;
constexpr int kSell = CStockExchangeEvent::kSell;

class ExchangeTradeEventsTest : public Testing::LedgerMarketAccountTest {
 protected:
  void SetUp() override {
    LedgerMarketAccountTest::SetUp();
    ASSERT_TRUE(account.CheckLoad());
    details = account.GetDetails();
    ASSERT_NE(details, nullptr);
  }

  void SetCash(double total, double usable) {
    details->F_TOTALCASH = total;
    details->F_USEABLECASH = usable;
  }
  std::unique_ptr<CStockExchangeEvent> Trade(int type, int time, int id, double shares, double price, double fee) {
    auto event = std::make_unique<CStockExchangeEvent>(kDay, time, type, details);
    EXPECT_TRUE(event->SetRecord(id, shares, price, fee, u"委托"));
    return event;
  }
  template <typename Settlement = CStockLiquidationEvent>
  std::unique_ptr<Settlement> Settle(int date, int time, int id, double cash, double shareChange) {
    auto event = std::make_unique<Settlement>(date, time, details);
    EXPECT_TRUE(event->SetRecord(cash, id, shareChange));
    return event;
  }
  const CInvestItemRow* Holding(int id) {
    const int index = details->FindHolding(id);
    return index < 0 ? nullptr : details->GetHolding(index);
  }
  bool StateRow(int date, int time, GL::CAssetStateTabRow& row) const {
    return GL::CAssetStateTab(account.GetEventTableName(CAssetAccount::kAssetStateEventCode))
        .SelectAt(CQnAMDateTime(date, time).Format(), row);
  }
  int StateRowCount() const {
    CQnAMRecordSet rows;
    EXPECT_TRUE(CDBConnection::Query(
        u"select * from " + account.GetEventTableName(CAssetAccount::kAssetStateEventCode), rows));
    return rows.GetRowCount();
  }
  std::vector<GL::CTradeTabRow> TradeRows() const {
    std::vector<GL::CTradeTabRow> rows;
    GL::CTradeTab(account.GetEventTableName(CAssetAccount::kTradeEventCode)).SelectAll(rows);
    return rows;
  }
  static CString NameOf(int id) {
    CString name;
    GetSecurityName(id, name);
    return name;
  }

  CAssetAccount account{Testing::kAccountName};
  CAssetDetails* details = nullptr;
};

// The worked examples in order on one account holding 100,000: buy 1,000 at
// 10.00 with fee 5 (10,005 reserved), its settlement, a sale of more than is
// saleable, the sale of all at 12.00 with fee 6 ((12 - 10.005) x 1000 - 6 =
// 1,989 profit, 11,994 in) and its settlement. Each step runs and, when it
// succeeds, saves.
TEST_F(ExchangeTradeEventsTest, BuySellAndTheirSettlements) {
  enum Kind { kTrade, kSettle };
  struct Step {
    const char* name;
    Kind kind;
    int type;  // the trade's code, which its record keeps through the settlement
    int time;
    double shares, price, fee;  // of a trade
    double cash, change;        // of a settlement
    int result;
    double total, usable;
    bool held;
    double number, saleable, average, cost, hisProfit;
    double storage, profit;  // of the state row at the stamp, when the step writes one
  };
  const Step steps[] = {
      {"buy 1000 at 10 fee 5", kTrade, kBuy, 100000, 1000, 10, 5, 0, 0, kResultOk, 100000, 89995, true, 1000, 0,
       10.005, 10.005, 0, 0, 0},
      {"its settlement", kSettle, kBuy, 100000, 0, 0, 0, -10005, 1000, kResultOk, 89995, 89995, true, 1000, 1000,
       10.005, 10.005, 0, 1000, 0},
      {"sell 1500 of 1000", kTrade, kSell, 110000, 1500, 12, 6, 0, 0, kResultShortOfShares, 89995, 89995, true, 1000,
       1000, 10.005, 10.005, 0, 0, 0},
      {"sell all at 12 fee 6", kTrade, kSell, 120000, 1000, 12, 6, 0, 0, kResultOk, 101989, 89995, true, 1000, 0,
       10.005, 0, 1989, 0, 1989},
      {"its settlement removes the holding", kSettle, kSell, 120000, 0, 0, 0, 11994, -1000, kResultOk, 101989, 101989,
       false, 0, 0, 0, 0, 0, 0, 1989},
  };
  SetCash(100000, 100000);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const int tradesBefore = static_cast<int>(TradeRows().size());
    const int statesBefore = StateRowCount();
    int result = 0;
    if (s.kind == kTrade) {
      const auto trade = Trade(s.type, s.time, kEtf, s.shares, s.price, s.fee);
      result = trade->Execute();
      if (result == kResultOk) {
        ASSERT_TRUE(trade->Save());
        EXPECT_DOUBLE_EQ(trade->GetProfit(), s.profit);
      }
    } else {
      const auto settlement = Settle(kDay, s.time, kEtf, s.cash, s.change);
      result = settlement->Execute();
      EXPECT_TRUE(settlement->Save());
    }
    ASSERT_EQ(result, s.result);
    EXPECT_DOUBLE_EQ(details->F_TOTALCASH, s.total);
    EXPECT_DOUBLE_EQ(details->F_USEABLECASH, s.usable);
    const CInvestItemRow* holding = Holding(kEtf);
    ASSERT_EQ(holding != nullptr, s.held);
    if (holding) {
      EXPECT_DOUBLE_EQ(holding->F_NUMBER, s.number);
      EXPECT_DOUBLE_EQ(holding->F_SALEABLE_NUMBER, s.saleable);
      EXPECT_DOUBLE_EQ(holding->F_AVERAGE_BUY_PRICE, s.average);
      EXPECT_NEAR(holding->F_COST_PRICE, s.cost, 1e-9);
      EXPECT_DOUBLE_EQ(holding->F_HIS_PROFIT, s.hisProfit);
    }

    const bool trade = s.kind == kTrade;
    const bool ok = result == kResultOk;
    // A trade stores one trade row and one state row; a settlement rewrites.
    EXPECT_EQ(static_cast<int>(TradeRows().size()), tradesBefore + (trade && ok ? 1 : 0));
    EXPECT_EQ(StateRowCount(), statesBefore + (trade && ok ? 1 : 0));
    GL::CAssetStateTabRow row;
    ASSERT_EQ(StateRow(kDay, s.time, row), ok);
    if (!ok) continue;
    EXPECT_EQ(row.type, s.type);
    EXPECT_EQ(row.securityId, kEtf);
    EXPECT_DOUBLE_EQ(row.costPrice, 10.005);
    EXPECT_DOUBLE_EQ(row.storage, s.storage);
    EXPECT_DOUBLE_EQ(row.profit, s.profit);
    EXPECT_DOUBLE_EQ(row.money, s.total);
    EXPECT_DOUBLE_EQ(row.usableCash, s.usable);
    // The holding valued on the day: the sold holding is gone, and was
    // recorded with no shares.
    EXPECT_DOUBLE_EQ(row.stockValue, details->CalcStockValueOn(kDay));
    if (s.number > 0) {
      EXPECT_GT(row.stockValue, 0);
    }
    EXPECT_EQ(row.remark.Str(), u"委托");
  }

  const std::vector<GL::CTradeTabRow> rows = TradeRows();
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& [row, type, time, price, fee] :
       {std::tuple{rows[0], kBuy, 100000, 10.0, 5.0}, std::tuple{rows[1], kSell, 120000, 12.0, 6.0}}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(row.date, kDay);
    EXPECT_EQ(row.time, time);
    EXPECT_EQ(row.type, type);
    EXPECT_EQ(row.securityId, kEtf);
    EXPECT_DOUBLE_EQ(row.volume, 1000);
    EXPECT_DOUBLE_EQ(row.price, price);
    EXPECT_DOUBLE_EQ(row.charge, fee);
    EXPECT_EQ(row.remark.Str(), u"委托");
  }
}

// A second buy weighs the old prices by the saleable shares; a partial sale
// lowers the cost price of what stays saleable by its proceeds.
TEST_F(ExchangeTradeEventsTest, BuyingMoreAndSellingPartOfAHolding) {
  SetCash(100000, 100000);
  CInvestItemRow held(kEtf, 1000, 1000, 8, 9);
  details->holdings.push_back(held);

  ASSERT_EQ(Trade(kBuy, 100000, kEtf, 500, 12, 10)->Execute(), kResultOk);
  const CInvestItemRow* holding = Holding(kEtf);
  ASSERT_NE(holding, nullptr);
  EXPECT_DOUBLE_EQ(holding->F_NUMBER, 1500);
  EXPECT_DOUBLE_EQ(holding->F_SALEABLE_NUMBER, 1000);
  EXPECT_DOUBLE_EQ(holding->F_COST_PRICE, (6010 + 1000 * 8) / 1500.0);
  EXPECT_DOUBLE_EQ(holding->F_AVERAGE_BUY_PRICE, (6010 + 1000 * 9) / 1500.0);
  EXPECT_DOUBLE_EQ(details->F_USEABLECASH, 100000 - 6010);

  // 400 of the 1000 saleable at 11 with fee 4: (1000 x cost + 4 - 4400) / 600.
  const double cost = holding->F_COST_PRICE;
  const double average = holding->F_AVERAGE_BUY_PRICE;
  const auto sale = Trade(kSell, 110000, kEtf, 400, 11, 4);
  ASSERT_EQ(sale->Execute(), kResultOk);
  EXPECT_DOUBLE_EQ(holding->F_SALEABLE_NUMBER, 600);
  EXPECT_DOUBLE_EQ(holding->F_NUMBER, 1500);
  EXPECT_DOUBLE_EQ(holding->F_COST_PRICE, (1000 * cost + 4 - 4400) / 600);
  EXPECT_DOUBLE_EQ(sale->GetProfit(), (11 - average) * 400 - 4);
  EXPECT_DOUBLE_EQ(details->F_TOTALCASH, 100000 + 4396);
}

TEST_F(ExchangeTradeEventsTest, Refusals) {
  struct Case {
    const char* name;
    int type, id;
    double shares, price, fee;
    int result;
  };
  const Case cases[] = {
      {"buy above the usable cash", kBuy, kEtf, 1000, 10, 1, kResultShortOfCash},
      {"subscription above the usable cash", CStockExchangeEvent::kSubscription, kEtf, 1000, 10, 1,
       kResultShortOfCash},
      {"sale of a security not held", kSell, kStock, 100, 10, 1, kResultShortOfShares},
      {"sale above the saleable shares", kSell, kEtf, 1500, 12, 6, kResultShortOfShares},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCash(10000, 10000);
    details->holdings = {CInvestItemRow(kEtf, 1000, 1000, 10, 10)};
    const auto trade = Trade(c.type, 100000, c.id, c.shares, c.price, c.fee);
    EXPECT_EQ(trade->Execute(), c.result);
    EXPECT_EQ(details->F_TOTALCASH, 10000);
    EXPECT_EQ(details->F_USEABLECASH, 10000);
    ASSERT_EQ(details->GetHoldingCount(), 1);
    EXPECT_EQ(details->holdings[0].F_NUMBER, 1000);
    EXPECT_EQ(details->holdings[0].F_SALEABLE_NUMBER, 1000);
    EXPECT_EQ(StateRowCount(), 0);
  }
  const auto sale = Trade(kSell, 100000, kEtf, 1500, 12, 6);
  CString expected;
  expected.Format(u"处理卖出(%s)业务时发生错误:持仓量不足!\n", static_cast<const WCHAR*>(NameOf(kEtf)));
  EXPECT_EQ(sale->GetErrorText(kResultShortOfShares).Str(), expected.Str());
}

// The stock codes 2 to 7 leave the account as it is: held, they write the
// state record with the holding's figures, and a settlement finding the
// numbers agreeing changes nothing but still rewrites the record (the cash
// set between them shows the rewrite); not held, there is no record to write.
TEST_F(ExchangeTradeEventsTest, StockCodesOnlyWriteTheirStateRecord) {
  for (int type = 2; type <= 7; ++type) {
    SCOPED_TRACE(type);
    SetCash(50000, 40000);
    details->holdings = {CInvestItemRow(kStock, 300, 300, 7, 8)};
    const int time = 100000 + type;
    const auto trade = Trade(type, time, kStock, 100, 10, 5);
    ASSERT_EQ(trade->Execute(), kResultOk);
    SetCash(50001, 40001);
    ASSERT_EQ(Settle(kDay, time, kStock, trade->GetCashAmount(), 0)->Execute(), kResultOk);
    EXPECT_EQ(details->F_TOTALCASH, 50001);
    EXPECT_EQ(details->F_USEABLECASH, 40001);
    ASSERT_EQ(details->GetHoldingCount(), 1);
    EXPECT_EQ(details->holdings[0].F_NUMBER, 300);
    EXPECT_EQ(details->holdings[0].F_SALEABLE_NUMBER, 300);
    EXPECT_EQ(details->holdings[0].F_COST_PRICE, 7);
    GL::CAssetStateTabRow row;
    ASSERT_TRUE(StateRow(kDay, time, row));
    EXPECT_EQ(row.type, type);
    EXPECT_EQ(row.securityId, kStock);
    EXPECT_EQ(row.costPrice, 8);
    EXPECT_EQ(row.storage, 300);
    EXPECT_EQ(row.profit, 0);
    EXPECT_EQ(row.money, 50001);
    EXPECT_EQ(row.usableCash, 40001);

    details->holdings.clear();
    const auto unheld = Trade(type, time + 100, kStock, 100, 10, 5);
    EXPECT_EQ(unheld->Execute(), kResultDatabaseError);
    EXPECT_FALSE(StateRow(kDay, time + 100, row));
    EXPECT_EQ(details->GetHoldingCount(), 0);
  }
}

TEST_F(ExchangeTradeEventsTest, CashAmountOfEachCode) {
  const struct {
    int type;
    double cash;
  } cases[] = {{2, -351}, {3, 349},  {4, -351}, {5, 349},  {6, -351}, {7, 349},
               {8, -351}, {9, -351}, {10, 349}, {11, 0},   {33, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_DOUBLE_EQ(Trade(c.type, 100000, kEtf, 100, 3.5, 1)->GetCashAmount(), c.cash);
  }
}

// A settlement that finds no holding, or fewer unsettled shares than it
// settles, is inconsistent and changes nothing; one whose trade left no state
// record fails on the record, and a settled sale then keeps its emptied
// holding.
TEST_F(ExchangeTradeEventsTest, SettlementFailures) {
  struct Case {
    const char* name;
    int id;
    double cash, shareChange;
    int result;
    double number, saleable, total, usable;
  };
  // 1500 held, 1000 of them saleable: 500 bought and unsettled.
  const Case cases[] = {
      {"security not held", kStock, -1000, 100, kResultMuddled, 1500, 1000, 20000, 10000},
      {"fewer unsettled shares than settled", kEtf, -6000, 600, kResultMuddled, 1500, 1000, 20000, 10000},
      {"no state record to complete", kEtf, -5000, 500, kResultDatabaseError, 1500, 1500, 15000, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCash(20000, 10000);
    details->holdings = {CInvestItemRow(kEtf, 1500, 1000, 10, 10)};
    const auto settlement = Settle(kDay, 100000, c.id, c.cash, c.shareChange);
    EXPECT_EQ(settlement->Execute(), c.result);
    ASSERT_EQ(details->GetHoldingCount(), 1);
    EXPECT_EQ(details->holdings[0].F_NUMBER, c.number);
    EXPECT_EQ(details->holdings[0].F_SALEABLE_NUMBER, c.saleable);
    EXPECT_EQ(details->F_TOTALCASH, c.total);
    EXPECT_EQ(details->F_USEABLECASH, c.usable);
  }

  SetCash(20000, 10000);
  details->holdings = {CInvestItemRow(kEtf, 1000, 0, 10, 10)};
  EXPECT_EQ(Settle(kDay, 100000, kEtf, 11994, -1000)->Execute(), kResultDatabaseError);
  ASSERT_EQ(details->GetHoldingCount(), 1);
  EXPECT_EQ(details->holdings[0].F_NUMBER, 0);
  EXPECT_EQ(details->F_USEABLECASH, 21994);
}

// The pending fund trades record themselves a day back, two after 15:00:00;
// their settlement completes that record and values it on its day.
TEST_F(ExchangeTradeEventsTest, PendingFundSettlementRewritesTheRecordDaysBack) {
  const struct {
    int time;
    int recordDate;
  } cases[] = {{150000, 20241230}, {150001, 20241229}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    SetCash(20000, 9995);
    details->holdings = {CInvestItemRow(kEtf, 1000, 0, 10.005, 10.005)};
    GL::CAssetStateTabRow written;
    written.date = CQnAMDateTime(c.recordDate, c.time).Format();
    written.type = 13;
    written.securityId = kEtf;
    written.costPrice = 10.005;
    written.profit = 0.5;
    written.remark = u"申购";
    ASSERT_TRUE(LC::WriteAssetStateRow(account, written));

    const auto settlement = Settle<CFundExtendLiquidationEvent>(20241231, c.time, kEtf, -10005, 1000);
    ASSERT_EQ(settlement->Execute(), kResultOk);
    EXPECT_EQ(settlement->GetType(), 33);
    EXPECT_DOUBLE_EQ(details->F_TOTALCASH, 9995);
    EXPECT_EQ(details->holdings[0].F_SALEABLE_NUMBER, 1000);

    GL::CAssetStateTabRow row;
    ASSERT_TRUE(StateRow(c.recordDate, c.time, row));
    EXPECT_EQ(row.type, 13);
    EXPECT_EQ(row.securityId, kEtf);
    EXPECT_EQ(row.costPrice, 10.005);
    EXPECT_EQ(row.profit, 0.5);
    EXPECT_EQ(row.remark.Str(), u"申购");
    EXPECT_EQ(row.storage, 1000);
    EXPECT_DOUBLE_EQ(row.money, 9995);
    EXPECT_DOUBLE_EQ(row.usableCash, 9995);
    EXPECT_DOUBLE_EQ(row.stockValue, details->CalcStockValueOn(c.recordDate));
    EXPECT_GT(row.stockValue, 0);
    EXPECT_FALSE(StateRow(20241231, c.time, row));
  }
}

using Testing::MessageAnswerer;

// Trades entered as one entry through the event manager, all at one stamp
// (today, before the server's 10:00), each with its settlement following it.
class EnteredTradesTest : public ExchangeTradeEventsTest {
 protected:
  static constexpr int kToday = LedgerMarketWorld::kToday;
  static constexpr int kAt = 93000;

  void SetUp() override {
    ExchangeTradeEventsTest::SetUp();
    ASSERT_EQ(Testing::EnterCash(account, 0, 100000, kToday, 90000), kResultOk);
  }
  int EnterBuys(int count) {
    CCompositeAssetEvent entry(kToday, kAt, details);
    for (int i = 0; i < count; ++i) {
      auto* buy = new CStockExchangeEvent(kToday, kAt, kBuy, details);
      buy->SetRecord(kEtf, 100, 3.5, 1, u"");
      entry.AddEvent(buy);
      auto* settlement = new CStockLiquidationEvent(kToday, kAt, details);
      settlement->SetRecord(buy->GetCashAmount(), kEtf, 100);
      buy->SetFollower(settlement);
      entry.AddEvent(settlement);
    }
    const int result = LC::CAssetEventManagerProxy(&account).AddEvents(entry, LC::CAssetEventManager::kTradeEvents);
    entry.DeleteEvents();
    return result;
  }
};

TEST_F(EnteredTradesTest, TradesAtOneStampTakeConsecutiveSeconds) {
  ASSERT_EQ(EnterBuys(21), kResultOk);
  const std::vector<GL::CTradeTabRow> rows = TradeRows();
  ASSERT_EQ(rows.size(), 21u);
  CQnAMDateTime expected(kToday, kAt);
  for (const GL::CTradeTabRow& row : rows) {
    EXPECT_EQ(CQnAMDateTime(row.date, row.time).Format().Str(), expected.Format().Str());
    expected.AddSeconds(1);
  }
  // Every buy settled: 21 x 351 paid, 2,100 shares saleable.
  EXPECT_DOUBLE_EQ(details->F_TOTALCASH, 100000 - 21 * 351);
  EXPECT_DOUBLE_EQ(details->F_USEABLECASH, 100000 - 21 * 351);
  const CInvestItemRow* holding = Holding(kEtf);
  ASSERT_NE(holding, nullptr);
  EXPECT_DOUBLE_EQ(holding->F_NUMBER, 2100);
  EXPECT_DOUBLE_EQ(holding->F_SALEABLE_NUMBER, 2100);
  // Each trade's state record lies where its row is, its settlement's
  // shares saleable.
  expected = CQnAMDateTime(kToday, kAt);
  for (int i = 1; i <= 21; ++i) {
    GL::CAssetStateTabRow row;
    ASSERT_TRUE(StateRow(expected.GetDate(), expected.GetTime(), row)) << i;
    EXPECT_EQ(row.storage, 100 * i);
    expected.AddSeconds(1);
  }
}

// With the stamp and the twenty seconds after it taken, the twenty-second
// trade is tried at the twentieth moved second and refused; answering "No"
// to going on rolls the whole entry back.
TEST_F(EnteredTradesTest, TheTwentySecondTradeAtOneStampRollsTheEntryBack) {
  const int states = StateRowCount();
  const double total = details->F_TOTALCASH;
  const double usable = details->F_USEABLECASH;
  MessageAnswerer boxes(IDNO);

  EXPECT_EQ(EnterBuys(22), kResultDatabaseError);

  CString question;
  question.Format(u"处理买入(%s)业务时发生错误:数据库保存失败!\n,是否继续保存其他记录?",
                  static_cast<const WCHAR*>(NameOf(kEtf)));
  EXPECT_EQ(boxes.texts, std::vector<std::u16string>{question.Str()});
  EXPECT_TRUE(TradeRows().empty());
  EXPECT_EQ(StateRowCount(), states);
  EXPECT_EQ(details->F_TOTALCASH, total);
  EXPECT_EQ(details->F_USEABLECASH, usable);
  EXPECT_EQ(details->GetHoldingCount(), 0);
}

}  // namespace
}  // namespace Qn::AM::ExchangeTradeEventsTest
