// The event manager's sources on a real account beside the demo's data
// layer: the events each trade record code turns back into (their stamps,
// order and the stamp test), the follow-ups that wait for their moment, and
// the generated events with their time-of-day period rules. Then the
// manager's rebuilds over stored trades and generated events: back-dated,
// refused, deleted and replayed entries keep the ledger as an account
// entered in order would have it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/TextConvert.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CBonusTab.h"
#include "portfolio/ledger/db/CConfigTab.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CQnAMRecordSet.h"
#include "portfolio/ledger/db/CSysAccountTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAccountSettingManagerProxy.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CAssetDetailsSaveEvent.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CCashInterestEvent.h"
#include "portfolio/ledger/model/CCompositeAssetEvent.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/CTradeSettlementEvent.h"
#include "portfolio/ledger/model/FundDistributionEvents.h"
#include "portfolio/ledger/model/LedgerCalendar.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/MoneyFundEvents.h"
#include "portfolio/ledger/model/StockBonusEvents.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "services/DemoCorporateActions.h"
#include "services/DemoDataFiles.h"
#include "services/DemoFundRecords.h"

namespace Qn::AM::EventSourcesTest {
namespace {

using LC::AssetEventList;
using LC::CAssetAccount;
using LC::CAssetChangeEvent;
using LC::CAssetDetails;
using LC::CAssetEventManager;
using LC::CAssetEventManagerProxy;
using LC::CCompositeAssetEvent;
using LC::CInvestItemRow;
using namespace LedgerMarketWorld;

constexpr int kTradeDay = 20241230;  // a Monday of the demo calendar
constexpr int kTradeTime = 100000;
constexpr int kNextTradingDay = 20241231;
constexpr int kTomorrow = 20250107;  // the day after the fixture's today
constexpr int kCashStock = 1000002;  // the demo's stock with a cash-only bonus

// "type@date.time" of each event, in list order.
std::string Describe(const AssetEventList& events) {
  std::string text;
  for (const CAssetChangeEvent* event : events) {
    if (!text.empty()) text += ' ';
    text += std::to_string(event->GetType()) + '@' + std::to_string(event->GetDate()) + '.' +
            std::to_string(event->GetTime());
  }
  return text;
}

std::string Stamp(int type, int date, int time) {
  return std::to_string(type) + '@' + std::to_string(date) + '.' + std::to_string(time);
}

// The share change of the event that settles or confirms the trade: a
// settlement's or a money-market confirmation's; none for other events.
std::optional<double> FollowUpShares(const AssetEventList& events) {
  for (const CAssetChangeEvent* event : events) {
    if (const auto* settlement = dynamic_cast<const LC::CTradeSettlementEvent*>(event))
      return settlement->GetShareChange();
    if (const auto* update = dynamic_cast<const LC::CCurrencyFundSharesInoutUpdateEvent*>(event))
      return update->GetShareChange();
  }
  return std::nullopt;
}

GL::CTradeTabRow TradeRow(int date, int time, int type, int securityId, double volume = 100) {
  GL::CTradeTabRow row;
  row.date = date;
  row.time = time;
  row.type = type;
  row.securityId = securityId;
  row.volume = volume;
  row.price = 1.5;
  row.charge = 5;
  return row;
}

// The query's rows as "a|b|c;" texts.
CString Records(const CString& sql) {
  CQnAMRecordSet result;
  CDBConnection::Query(static_cast<const WCHAR*>(sql), result);
  CString text;
  for (int row = 0; row < result.GetRowCount(); ++row) {
    for (int column = 0; column < result.GetColCount(); ++column) {
      if (column > 0) text += u"|";
      text += result.GetCell(column, row);
    }
    text += u";";
  }
  return text;
}

// Deletes the events the test made when it ends.
struct OwnedEvents {
  ~OwnedEvents() { LC::DeleteListedEvents(list); }
  AssetEventList list;
};

class EventSourcesTest : public Testing::LedgerMarketAccountTest {
 protected:
  void SetUp() override {
    LedgerMarketAccountTest::SetUp();
    ASSERT_TRUE(account.CheckLoad());
    details = account.GetDetails();
    ASSERT_NE(details, nullptr);
  }

  // The events OrganizeTradeEvents makes of the rows for a composite
  // stamped (date, time); the composite's stamp afterwards in `synced`, the
  // rows left out in `leftOut`.
  std::string Organize(const std::vector<GL::CTradeTabRow>& rows, int date, int time,
                       std::optional<double>* followUp = nullptr, std::string* synced = nullptr,
                       std::vector<LC::LeftOutTradeRow>* leftOut = nullptr) {
    CCompositeAssetEvent composite(date, time, details);
    EXPECT_TRUE(CAssetEventManagerProxy(&account).OrganizeTradeEvents(rows, composite, leftOut));
    const std::string text = Describe(composite.GetEvents());
    if (followUp) *followUp = FollowUpShares(composite.GetEvents());
    if (synced) *synced = std::to_string(composite.GetDate()) + '.' + std::to_string(composite.GetTime());
    composite.DeleteEvents();
    return text;
  }

  void AdvanceSeconds(uint64_t seconds) { clock.Advance(seconds * 1000); }
  CInvestItemRow& Hold(int securityId, double number) {
    details->holdings.emplace_back(securityId, number, number, 1.0, 1.0);
    return details->holdings.back();
  }
  bool WriteSetting(int id, const char16_t* value) {
    return LC::CAccountSettingManagerProxy(&account).WriteConfig(GL::CConfigTabRow(id, 0, value, u""));
  }

  CAssetAccount account{Testing::kAccountName};
  CAssetDetails* details = nullptr;
};

// Every record code from a composite before the trade, and from one a second
// after it: only codes 12, 15 and 19 to 22 test the trade's own stamp, and
// their follow-ups come at their own stamps.
TEST_F(EventSourcesTest, TradeRowsTurnBackIntoEvents) {
  const std::string day = Stamp(0, kTradeDay, kTradeTime).substr(1);  // "@date.time"
  const std::string update = "@" + std::to_string(kNextTradingDay) + ".100000";
  const std::string confirmation = "@" + std::to_string(kNextTradingDay) + ".100";
  // A subscription's shares come on the fund's opening day when it has one;
  // a day before the composite fails the stamp test.
  const int openDay = GetFundOpenIssueDate(kMoneyFund);
  const int subscriptionDay = openDay > 19800100 ? openDay : kNextTradingDay;
  const std::string subscribed =
      subscriptionDay >= 20241201 ? " " + Stamp(36, subscriptionDay, 100) : std::string();

  struct Case {
    int type;
    int securityId;
    std::string before;       // from a composite at 2024-12-01 00:00:00
    std::string after;        // from one a second after the trade
    std::optional<double> shares;  // the follow-up's share change, from before
  };
  auto both = [&](int type) { return std::to_string(type) + day + " 33" + day; };
  const Case cases[] = {
      {2, kStock, both(2), both(2), 0.0},
      {3, kStock, both(3), both(3), 0.0},
      {4, kGovernmentBond, both(4), both(4), 0.0},
      {5, kGovernmentBond, both(5), both(5), 0.0},
      {6, kConvertibleBond, both(6), both(6), 0.0},
      {7, kConvertibleBond, both(7), both(7), 0.0},
      {8, kOpenFund, both(8), both(8), 100.0},
      {9, kEtf, both(9), both(9), 100.0},
      {10, kEtf, both(10), both(10), -100.0},
      {11, kOpenFund, both(11), both(11), std::nullopt},
      {12, kOpenFund, "12" + day + " 17" + update, "17" + update, std::nullopt},
      {13, kOpenFund, both(13), both(13), std::nullopt},
      {14, kOpenFund, both(14), both(14), -100.0},
      {15, kOpenFund, "15" + day + " 18" + update, "18" + update, std::nullopt},
      {16, kOpenFund, both(16), both(16), -100.0},
      {19, kMoneyFund, "19" + day + subscribed, subscriptionDay > kTradeDay ? subscribed.substr(1) : "",
       std::nullopt},
      {20, kMoneyFund, "20" + day + " 36" + confirmation, "36" + confirmation, 100.0},
      {21, kMoneyFund, "21" + day + " 36" + confirmation, "36" + confirmation, -100.0},
      {22, kMoneyFund, "22" + day + " 36" + confirmation, "36" + confirmation, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::vector<GL::CTradeTabRow> rows{TradeRow(kTradeDay, kTradeTime, c.type, c.securityId)};
    std::optional<double> shares;
    std::string synced;
    EXPECT_EQ(Organize(rows, 20241201, 0, &shares, &synced), c.before);
    if (c.shares) {
      ASSERT_TRUE(shares.has_value());
      EXPECT_DOUBLE_EQ(*shares, *c.shares);
    }
    EXPECT_EQ(synced, std::to_string(kTradeDay) + '.' + std::to_string(kTradeTime)) << "the first event's stamp";
    EXPECT_EQ(Organize(rows, kTradeDay, kTradeTime + 1), c.after);
  }
}

// A trade dated after today and a row the account's fund trade mode refuses
// make nothing, and are listed with their reasons. The rows of a dialog come
// in any order: a trade dated after today used to end the rows, so that the
// later trade of today was dropped, and neither was named to the caller.
TEST_F(EventSourcesTest, RowsThatMakeNoEvents) {
  const std::vector<GL::CTradeTabRow> rows{
      TradeRow(kToday, 90000, 9, kEtf),          // fixes the mode: listed funds are traded on the exchange
      TradeRow(kToday, 90100, 11, kEtf),         // so a fund purchase of one is refused
      TradeRow(kToday, 90200, 2, kStock),
      TradeRow(kTomorrow, 90000, 2, kStock),
      TradeRow(kToday, 90300, 2, kStock),
  };
  std::vector<LC::LeftOutTradeRow> leftOut;
  EXPECT_EQ(Organize(rows, kToday, 0, nullptr, nullptr, &leftOut),
            "9@20250106.90000 33@20250106.90000 2@20250106.90200 33@20250106.90200 2@20250106.90300 "
            "33@20250106.90300");
  EXPECT_EQ(leftOut, (std::vector<LC::LeftOutTradeRow>{{1, LC::LeftOutTradeRow::kRefusedByFundTradeMode},
                                                       {3, LC::LeftOutTradeRow::kDatedAfterToday}}));
  EXPECT_EQ(account.GetFundTradeMode(), 1);
}

// A pending purchase entered today at 14:00: its net value is known, and its
// update made, from tomorrow at 14:00; a rebuild that starts after the
// purchase makes the update alone.
TEST_F(EventSourcesTest, PendingPurchaseWaitsForItsNetValue) {
  const std::vector<GL::CTradeTabRow> rows{TradeRow(kToday, 140000, 12, kOpenFund)};
  EXPECT_EQ(Organize(rows, kToday, 0), "12@20250106.140000");
  AdvanceSeconds(24 * 3600 + 4 * 3600 - 1);  // tomorrow 13:59:59
  EXPECT_EQ(Organize(rows, kToday, 0), "12@20250106.140000");
  AdvanceSeconds(1);
  EXPECT_EQ(Organize(rows, kToday, 0), "12@20250106.140000 17@20250107.140000");
  EXPECT_EQ(Organize(rows, kToday, 140001), "17@20250107.140000");
  EXPECT_EQ(Organize(rows, kTomorrow, 140001), "") << "the update lies before the composite";
}

// A money-market redemption's shares go on the next trading day at 00:01:00
// (a Friday's on the Monday), and only once that moment has passed: the
// last demo day's next trading day is tomorrow.
TEST_F(EventSourcesTest, MoneyMarketSharesChangeOnTheNextTradingDay) {
  std::optional<double> shares;
  EXPECT_EQ(Organize({TradeRow(20241227, 100000, 21, kMoneyFund)}, 20241227, 0, &shares),
            "21@20241227.100000 36@20241230.100");
  ASSERT_TRUE(shares.has_value());
  EXPECT_DOUBLE_EQ(*shares, -100);
  ASSERT_EQ(GetNextTradingDay(20241231), kTomorrow);
  EXPECT_EQ(Organize({TradeRow(20241231, 100000, 21, kMoneyFund)}, 20241231, 0), "21@20241231.100000");
}

// A subscription's shares wait for the fund's opening day. The stored rows
// were read only two weeks back from the rebuild's start, so a rebuild
// starting more than two weeks after the subscription and before the
// opening day never booked the shares. The subscription is stored three
// weeks before the opening day, and the rebuilds start one day and then one
// second before it.
TEST_F(EventSourcesTest, ASubscriptionsSharesComeOnAnOpeningDayLongAfterIt) {
  const int openDay = GetFundOpenIssueDate(kMoneyFund);
  ASSERT_GT(openDay, 19800100);
  ASSERT_LE(openDay, kToday);
  CQnAMDateTime subscribed(openDay, kTradeTime);
  subscribed.AddDays(-21);
  ASSERT_TRUE(GL::CTradeTab(account.GetEventTableName(CAssetAccount::kTradeEventCode))
                  .Insert(TradeRow(subscribed.GetDate(), kTradeTime, 19, kMoneyFund)));
  const std::string shares = Stamp(36, openDay, 100);
  for (const int startTime : {-86400, -1}) {
    SCOPED_TRACE(startTime);
    CQnAMDateTime start(openDay, 0);
    start.AddSeconds(startTime);
    OwnedEvents events;
    ASSERT_TRUE(CAssetEventManagerProxy(&account).ReplayStoredTrades(events.list, start.GetDate(), start.GetTime()));
    EXPECT_EQ(Describe(events.list), shares);
  }
  OwnedEvents events;
  ASSERT_TRUE(CAssetEventManagerProxy(&account).ReplayStoredTrades(events.list, openDay, 101));
  EXPECT_EQ(Describe(events.list), "") << "the shares lie before the start";
}

// Stock bonuses are taxed at setting 6, 10 % when it is unset; rights are
// taken up at setting 0, wholly when unset. The period starts a day later
// from 00:00:02 on and ends a day earlier before it.
TEST_F(EventSourcesTest, BonusesAndRights) {
  const Services::StockBonus bonus = Services::DemoStockBonuses(universe, kStock).front();
  const Services::StockBonus cashOnly = Services::DemoStockBonuses(universe, kCashStock).back();
  const Services::RightsIssue right = Services::DemoRightsIssues(universe, kStock).front();
  Hold(kStock, 1000);
  Hold(kCashStock, 1000);
  details->F_TOTALCASH = details->F_USEABLECASH = 100000;

  // The bonus's cash and new shares, and the rights' shares, each event run
  // on the holdings of 1000 shares.
  auto run = [&](int from, int fromTime, int to, int toTime, int securityId) {
    CAssetEventManagerProxy proxy(&account);
    OwnedEvents events;
    const CString start = CQnAMDateTime(from, fromTime).Format(), end = CQnAMDateTime(to, toTime).Format();
    EXPECT_TRUE(proxy.GenerateBonusAndRightEvents(start, end, {securityId}, events.list));
    std::vector<double> figures;
    for (CAssetChangeEvent* event : events.list) {
      EXPECT_EQ(event->GetTime(), 2);
      EXPECT_EQ(event->Execute(), kResultOk);
      if (auto* bonusEvent = dynamic_cast<LC::CStockBonusEvent*>(event)) {
        EXPECT_EQ(event->GetDate(), bonusEvent->GetSecurityId() == kStock ? bonus.exRightsDate : cashOnly.exRightsDate);
        figures.push_back(bonusEvent->GetCash());
        figures.push_back(bonusEvent->GetNewShares());
      } else if (auto* rightEvent = dynamic_cast<LC::CStockRightEvent*>(event)) {
        figures.push_back(rightEvent->GetRealShares());
      }
    }
    return figures;
  };
  const std::vector<double> taxed = run(bonus.recordDate, 1, bonus.recordDate, 2, kStock);
  ASSERT_EQ(taxed.size(), 2u);
  EXPECT_NEAR(taxed[0], 1000 * 0.5 * 0.9, 1e-9);
  EXPECT_NEAR(taxed[1], 1000 * 0.2, 1e-9);
  const std::vector<double> cashTaxed = run(cashOnly.recordDate, 0, cashOnly.recordDate, 2, kCashStock);
  ASSERT_EQ(cashTaxed.size(), 2u);
  EXPECT_NEAR(cashTaxed[0], 1000 * 0.37 * 0.9, 1e-9);
  EXPECT_TRUE(run(bonus.recordDate, 2, bonus.recordDate, 235959, kStock).empty()) << "the start moves on";
  EXPECT_TRUE(run(bonus.recordDate, 0, bonus.recordDate, 1, kStock).empty()) << "the end moves back";

  ASSERT_TRUE(WriteSetting(6, u"0.2"));
  const std::vector<double> settingTaxed = run(bonus.recordDate, 0, bonus.recordDate, 2, kStock);
  ASSERT_EQ(settingTaxed.size(), 2u);
  EXPECT_NEAR(settingTaxed[0], details->holdings[0].F_SALEABLE_NUMBER / 1.2 * 0.5 * 0.8, 1e-9)
      << "the holding grew by the earlier bonuses";

  details->holdings[0] = CInvestItemRow(kStock, 1000, 1000, 1.0, 1.0);
  EXPECT_EQ(run(right.recordDate, 0, right.recordDate, 2, kStock), (std::vector<double>{300}));
  ASSERT_TRUE(WriteSetting(0, u"0.5"));
  details->holdings[0] = CInvestItemRow(kStock, 1000, 1000, 1.0, 1.0);
  EXPECT_EQ(run(right.recordDate, 0, right.recordDate, 2, kStock), (std::vector<double>{150}));
}

// Fund dividends and splits at 00:00:17 of their day; the proxy first adds
// every pending reinvestment, priced at the net value of the day before.
TEST_F(EventSourcesTest, FundDistributionsAndReinvestments) {
  const Services::FundBonus dividend = Services::DemoFundBonuses(universe, kOpenFund).front();
  const auto ratios = Services::DemoShareRatios(universe);
  ASSERT_FALSE(ratios.empty());
  const auto& [splitFund, splits] = ratios.front();
  CAssetEventManagerProxy proxy(&account);

  OwnedEvents events;
  const CString start = CQnAMDateTime(dividend.recordDate, 16).Format();
  EXPECT_TRUE(proxy.GenerateListedFundDividendEvents(start, CQnAMDateTime(dividend.recordDate, 17).Format(),
                                                     {kOpenFund}, events.list));
  EXPECT_EQ(Describe(events.list), Stamp(30, dividend.exDividendDate, 17));
  EXPECT_TRUE(proxy.GenerateListedFundDividendEvents(CQnAMDateTime(dividend.recordDate, 17).Format(),
                                                     CQnAMDateTime(dividend.recordDate, 235959).Format(),
                                                     {kOpenFund}, events.list));
  EXPECT_EQ(events.list.size(), 1u) << "the start moved on; the list is not emptied";
  EXPECT_TRUE(proxy.GenerateListedFundDividendEvents(CQnAMDateTime(splits[0].date, 0).Format(),
                                                     CQnAMDateTime(splits[0].date, 17).Format(), {splitFund},
                                                     events.list));
  ASSERT_EQ(events.list.size(), 2u);
  EXPECT_EQ(Describe(events.list), Stamp(34, splits[0].date, 17) + " " + Stamp(30, dividend.exDividendDate, 17))
      << "in time order";

  // A pending reinvestment of 1000 is made whatever the period.
  GL::CBonusTabRow row;
  row.date = CQnAMDateTime(kTradeDay, 17).Format();
  row.type = LC::CFundReinvestExtendEvent::kType;
  row.securityId = kOpenFund;
  row.cash = 1000;
  ASSERT_TRUE(GL::CBonusTab(account.GetEventTableName(LC::CFundReinvestExtendEvent::kType)).Insert(row));
  OwnedEvents reinvested;
  EXPECT_TRUE(proxy.GenerateFundDividendEvents(u"2025-01-05 00:00:00", u"2025-01-06 00:00:00", {kOpenFund},
                                               reinvested.list));
  ASSERT_EQ(Describe(reinvested.list), Stamp(32, kTradeDay, 17));
  const double nav = GetFundNavOnDate(kOpenFund, kTradeDay - 1);
  ASSERT_GT(nav, 0);
  EXPECT_NEAR(static_cast<LC::CFundReinvestExtendEvent*>(reinvested.list.front())->GetShares(), 1000 / nav, 1e-9);

  // A booked reinvestment (type 31, a day before its shares) is booked again
  // with its stored shares when its shares come after the start: a rebuild
  // deletes or rewrites what it booked. Before, a replay lost it. A booked
  // row that names no fund books nothing.
  GL::CBonusTab bonus(account.GetEventTableName(LC::CFundReinvestExtendEvent::kType));
  ASSERT_TRUE(bonus.Delete(row.date, kOpenFund));
  row.date = CQnAMDateTime(kTradeDay - 1, 17).Format();
  row.type = LC::CFundDividendEvent::kReinvestDividend;
  row.shares = 800;
  row.cash = 0;
  ASSERT_TRUE(bonus.Insert(row));
  row.securityId = 0;
  row.date = CQnAMDateTime(kTradeDay - 1, 18).Format();
  ASSERT_TRUE(bonus.Insert(row));
  for (const char16_t* start : {u"2024-12-29 00:00:17", u"2024-12-29 23:59:59", u"2024-12-30 00:00:17"}) {
    SCOPED_TRACE(ToUtf8(std::u16string_view(start)));
    OwnedEvents booked;
    EXPECT_TRUE(proxy.GenerateFundDividendEvents(start, u"2025-01-06 00:00:00", {}, booked.list));
    if (CString(start) == u"2024-12-30 00:00:17") {
      EXPECT_TRUE(booked.list.empty()) << "its shares came at the start";
      continue;
    }
    ASSERT_EQ(Describe(booked.list), Stamp(32, kTradeDay, 17));
    EXPECT_EQ(static_cast<LC::CFundReinvestExtendEvent*>(booked.list.front())->GetShares(), 800);
  }
}

// Day-by-day generators: interest from the day after the start through the
// end's day; pay days in that period, the end's day included; money-market
// income at 23:58:00; snapshots from 23:59:59 of the start's day through the
// last 23:59:59 not after the end. An end before the start makes nothing.
TEST_F(EventSourcesTest, DailyGenerators) {
  CAssetEventManagerProxy proxy(&account);
  OwnedEvents events;
  EXPECT_TRUE(proxy.GenerateDailyInterestEvents(u"2024-12-30 10:00:00", u"2025-01-01 00:00:00", events.list));
  EXPECT_EQ(Describe(events.list), "24@20241231.0 24@20250101.0");
  LC::CAccountSettingManagerProxy settings(&account);
  EXPECT_DOUBLE_EQ(static_cast<LC::CCashInterestEvent*>(events.list.front())->GetDailyRate(),
                   settings.GetDailyInterestRate(20241231));
  LC::DeleteListedEvents(events.list);

  ASSERT_TRUE(settings.SaveFixedPayDays({20241230, 20241231}));
  EXPECT_TRUE(proxy.GenerateInterestToCashEvents(u"2024-12-30 23:59:59", u"2024-12-31 10:00:00", events.list));
  EXPECT_EQ(Describe(events.list), "25@20241231.0") << "paid on the rebuild's last day";
  LC::DeleteListedEvents(events.list);

  EXPECT_TRUE(proxy.GenerateDetailsSaveEvents(u"2024-12-30 23:59:59", u"2025-01-01 23:59:58", events.list));
  EXPECT_EQ(Describe(events.list), "41@20241230.235959 41@20241231.235959");
  EXPECT_EQ(static_cast<LC::CAssetDetailsSaveEvent*>(events.list.front())->IsGenerated(), 1);
  LC::DeleteListedEvents(events.list);
  EXPECT_TRUE(proxy.GenerateDetailsSaveEvents(u"2024-12-30 23:59:59", u"2025-01-01 23:59:59", events.list));
  EXPECT_EQ(events.list.size(), 3u) << "the end's day included";
  LC::DeleteListedEvents(events.list);

  const auto gains = Services::DemoFundGains(universe, kMoneyFund);
  ASSERT_FALSE(gains.empty());
  const int incomeDay = gains.back().first;
  EXPECT_TRUE(proxy.GenerateCurrencyFundShareEvents(CQnAMDateTime(incomeDay, 235800).Format(),
                                                    CQnAMDateTime(incomeDay, 235800).Format(),
                                                    {kMoneyFund, kStock}, events.list));
  ASSERT_EQ(Describe(events.list), Stamp(36, incomeDay, 235800));
  EXPECT_DOUBLE_EQ(static_cast<LC::CCurrencyFundDailySharesAddEvent*>(events.list.front())->GetIncomePerShare(),
                   GetMoneyFundIncome(incomeDay, kMoneyFund));
  LC::DeleteListedEvents(events.list);
  EXPECT_TRUE(proxy.GenerateCurrencyFundShareEvents(CQnAMDateTime(incomeDay, 235801).Format(),
                                                    CQnAMDateTime(incomeDay, 235959).Format(), {kMoneyFund},
                                                    events.list));
  EXPECT_TRUE(events.list.empty()) << "the start moved on";

  using Generator = bool (CAssetEventManager::*)(const CString&, const CString&, AssetEventList&);
  for (Generator generate : {&CAssetEventManager::GenerateDailyInterestEvents,
                         &CAssetEventManager::GenerateInterestToCashEvents,
                         &CAssetEventManager::GenerateDetailsSaveEvents}) {
    EXPECT_TRUE((proxy.*generate)(u"2025-01-03 10:00:00", u"2025-01-02 10:00:00", events.list));
    EXPECT_TRUE(events.list.empty());
  }
  EXPECT_FALSE(CAssetEventManagerProxy(nullptr).GenerateDailyInterestEvents(u"2025-01-01 10:00:00",
                                                                            u"2025-01-02 10:00:00", events.list));
}

// The manager over trades and generated events: a second account entered in
// date order is the reference for entries made back-dated, refused, deleted
// and replayed.
class ManagerRebuildTest : public EventSourcesTest {
 protected:
  void SetUp() override {
    EventSourcesTest::SetUp();
    // New tables are named by the clock's second.
    AdvanceSeconds(1);
    ASSERT_EQ(GL::CSysAccountTab().CreateAccountTables(u"Reference", u"QnUser", u"2025-01-02 09:30:00"), 1);
    ASSERT_TRUE(reference.CheckLoad());
  }

  static int Deposit(CAssetAccount& target, double amount, int date, int time) {
    return Testing::EnterCash(target, LC::CCashInOutEvent::kCashIn, amount, date, time);
  }
  static int Trade(CAssetAccount& target, const GL::CTradeTabRow& row) { return Testing::EnterTrade(target, row); }
  // Every stored row of the account's event, state and history tables, and
  // its figures and holdings.
  CString Ledger(CAssetAccount& target) {
    const CAssetDetails& d = *target.GetDetails();
    CString figures;
    figures.Format(u"%.6f %.6f %.6f %.6f %d", d.F_TOTALCASH, d.F_USEABLECASH, d.F_ASSETSHARES, d.F_CASHINTEREST,
                   d.GetHoldingCount());
    auto table = [&](int code) { return target.GetEventTableName(code); };
    return Records(u"select F_DATE, F_TYPE, F_SUM from " + table(0) + u" order by F_DATE") + u" / " +
           Records(u"select F_DATE, F_TYPE, F_ID, F_VOLUME, F_PRICE, F_CHARGE from " + table(3) +
                   u" order by F_DATE") +
           u" / " +
           Records(u"select F_DATE, F_TYPE, F_MONEY, F_USEABLE_CASH from " + table(40) + u" order by F_DATE, F_TYPE") +
           u" / " + Records(u"select * from " + d.GetHisOutlineTableName() + u" order by 1") + u" / " + figures;
  }

  CAssetAccount reference{u"Reference"};
};

TEST_F(ManagerRebuildTest, BackDatedRefusedDeletedAndReplayedEntries) {
  const GL::CTradeTabRow buy = TradeRow(20250103, 100000, 9, kEtf, 1000);
  ASSERT_EQ(Deposit(reference, 100000, 20250102, 100000), kResultOk);
  ASSERT_EQ(Deposit(reference, 5000, 20250102, 150000), kResultOk);
  ASSERT_EQ(Trade(reference, buy), kResultOk);

  // The same entries with the second deposit made last, back-dated before
  // the trade and the snapshots of the days since: nothing stored is lost.
  ASSERT_EQ(Deposit(account, 100000, 20250102, 100000), kResultOk);
  ASSERT_EQ(Trade(account, buy), kResultOk);
  ASSERT_EQ(Deposit(account, 5000, 20250102, 150000), kResultOk);
  const CString entered = Ledger(account);
  EXPECT_EQ(entered, Ledger(reference));
  EXPECT_GT(details->F_CASHINTEREST, 0) << "interest accrued over the days";

  // A replace of a deposit never stored answers 5 and changes nothing.
  CCompositeAssetEvent missing(20250102, 120000, details);
  auto* ghost = new LC::CCashInOutEvent(20250102, 120000, LC::CCashInOutEvent::kCashIn, details);
  ghost->SetRecord(u"", 1);
  missing.AddEvent(ghost);
  CCompositeAssetEvent replacement(20250102, 120000, details);
  EXPECT_EQ(CAssetEventManagerProxy(&account).ReplaceEvents(missing, replacement, CAssetEventManager::kCashEvents),
            kResultNoSuchEvent);
  missing.DeleteEvents();
  replacement.DeleteEvents();
  EXPECT_EQ(Ledger(account), entered);

  // Replaying from the start changes nothing, twice.
  ASSERT_EQ(CAssetEventManagerProxy(&account).RecalculateFromModifyTime(), kResultOk);
  EXPECT_EQ(Ledger(account), entered);
  ASSERT_EQ(CAssetEventManagerProxy(&account).RecalculateFromModifyTime(), kResultOk);
  EXPECT_EQ(Ledger(account), entered);

  // Deleting the later deposit gives the account without it.
  CCompositeAssetEvent removal(20250102, 150000, details);
  auto* stored = new LC::CCashInOutEvent(20250102, 150000, LC::CCashInOutEvent::kCashIn, details);
  stored->SetRecord(u"", 5000);
  removal.AddEvent(stored);
  EXPECT_EQ(CAssetEventManagerProxy(&account).DeleteEvents(removal, CAssetEventManager::kCashEvents), kResultOk);
  removal.DeleteEvents();
  AdvanceSeconds(1);
  ASSERT_EQ(GL::CSysAccountTab().CreateAccountTables(u"Plain", u"QnUser", u"2025-01-02 09:30:00"), 1);
  CAssetAccount plain{u"Plain"};
  ASSERT_TRUE(plain.CheckLoad());
  ASSERT_EQ(Deposit(plain, 100000, 20250102, 100000), kResultOk);
  ASSERT_EQ(Trade(plain, buy), kResultOk);
  EXPECT_EQ(Ledger(account), Ledger(plain));
}

// A ledger whose mode was lost could store an ETF trade the other way; the
// replay leaves that row out, and the rebuild's delete of the trade rows
// after its stamp then removed it from the trade table for good. A LOF
// subscription stands in for it, written behind the manager's back after
// the ETF buy that fixed the mode; a back-dated deposit replays both.
TEST_F(ManagerRebuildTest, AStoredRowTheReplayLeavesOutStaysListed) {
  ASSERT_EQ(Deposit(account, 100000, 20250102, 100000), kResultOk);
  ASSERT_EQ(Trade(account, TradeRow(20250103, 100000, 9, kEtf, 1000)), kResultOk);
  GL::CTradeTabRow subscription = TradeRow(20250103, 110000, 11, kLof, 500);
  subscription.remark = u"kept";
  ASSERT_TRUE(GL::CTradeTab(account.GetEventTableName(3)).Insert(subscription));
  const CString trades = u"select F_DATE, F_TYPE, F_ID, F_VOLUME, F_REMARK from " + account.GetEventTableName(3) +
                         u" order by F_DATE";
  const CString listed = Records(trades);

  ASSERT_EQ(Deposit(account, 5000, 20250102, 150000), kResultOk);
  EXPECT_EQ(Records(trades).Str(), listed.Str());
  EXPECT_EQ(details->GetHoldingCount(), 1);
}

// Trades entered at one second as one series, as the batch dialog enters its
// lines: their rows were stored a second apart while every state record went
// to the shared second, each replacing the one before, so the trade page
// lost all but one of them. Three trades of one type at one second:
// each state record lies at its trade row's second and names its security,
// and a replay leaves every row as the entry wrote it.
TEST_F(ManagerRebuildTest, TradesOfOneSecondKeepAStateRecordEach) {
  ASSERT_EQ(Deposit(account, 100000, 20250102, 100000), kResultOk);
  ASSERT_EQ(Testing::EnterTrades(account, {TradeRow(20250103, 100000, 9, kEtf, 1000),
                                           TradeRow(20250103, 100000, 9, kLof, 1000),
                                           TradeRow(20250103, 100000, 9, kEtf, 500)}),
            kResultOk);
  std::vector<GL::CTradeTabRow> trades;
  ASSERT_TRUE(GL::CTradeTab(account.GetEventTableName(CAssetAccount::kTradeEventCode)).SelectAll(trades));
  ASSERT_EQ(trades.size(), 3u);
  const GL::CAssetStateTab states(account.GetEventTableName(CAssetAccount::kAssetStateEventCode));
  double usableCash = 100000;
  for (const GL::CTradeTabRow& trade : trades) {
    const CString stamp = CQnAMDateTime(trade.date, trade.time).Format();
    SCOPED_TRACE(ToUtf8(stamp.View()));
    GL::CAssetStateTabRow state;
    ASSERT_TRUE(states.SelectAt(stamp, state));
    EXPECT_EQ(state.securityId, trade.securityId);
    usableCash -= trade.volume * trade.price + trade.charge;
    EXPECT_NEAR(state.usableCash, usableCash, 1e-6) << "the cash right after this trade";
  }
  const CString entered = Ledger(account);
  ASSERT_EQ(CAssetEventManagerProxy(&account).RecalculateFromModifyTime(), kResultOk);
  EXPECT_EQ(Ledger(account), entered);
}

}  // namespace
}  // namespace Qn::AM::EventSourcesTest
