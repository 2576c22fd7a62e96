// The event manager's sources of events: stored trade rows turned back into
// events, and the events nobody enters, generated for a rebuild's period
// from the account's settings and from market data.
#include <vector>

#include "platform/base/NumberParse.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CConfigTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/AssetEventConventions.h"
#include "portfolio/ledger/model/CAccountSettingManagerProxy.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetailsSaveEvent.h"
#include "portfolio/ledger/model/CAssetEventManagerImp.h"
#include "portfolio/ledger/model/CCashInterestEvent.h"
#include "portfolio/ledger/model/CCompositeAssetEvent.h"
#include "portfolio/ledger/model/CFundExtendLiquidationEvent.h"
#include "portfolio/ledger/model/CInterestToCashEvent.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/CStockExchangeEvent.h"
#include "portfolio/ledger/model/CStockLiquidationEvent.h"
#include "portfolio/ledger/model/FundDistributionEvents.h"
#include "portfolio/ledger/model/FundPurchaseEvents.h"
#include "portfolio/ledger/model/FundRedemptionEvents.h"
#include "portfolio/ledger/model/LedgerCalendar.h"
#include "portfolio/ledger/model/LedgerCorporateActions.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/MoneyFundEvents.h"
#include "portfolio/ledger/model/StockBonusEvents.h"

namespace Qn::AM::LC {

namespace {

// Times of day (hhmmss) of the generated events.
constexpr int kInterestTime = 0;
// Leading zeros are dropped, so 2 is 00:00:02, 17 is 00:00:17 and 100 is 00:01:00. The values set
// the order within a day: interest, corporate actions, fund distributions, money-market shares,
// then the evening's income and the snapshot.
constexpr int kCorporateActionTime = 2;
constexpr int kFundDistributionTime = 17;
constexpr int kMoneyFundShareTime = 100;
constexpr int kMoneyFundIncomeTime = 235800;
// The last second of the day, so the snapshot's stamp is not before that of any other event of its
// day.
constexpr int kSnapshotTime = 235959;

// Settings of the account's main setting table.
constexpr int kRightsTakeUpSetting = 0;
constexpr int kDividendTaxSetting = 6;
// A fraction of the cash dividend, not a percentage: 0.1 takes a tenth.
constexpr double kDefaultDividendTax = 0.1;
constexpr double kDefaultRightsTakeUp = 1.0;
// Settings are parsed as doubles, so the test for an unset one is a small threshold and not a
// comparison with 0.
constexpr double kUnsetSetting = 1e-7;

constexpr double kLeastMoneyFundIncome = 1e-9;
// Lies just below 19800101, so the first date that counts as a real issue date is that day.
constexpr int kEarliestOpenIssueDate = 19800100;

// The dates a generator covers: the start's date, a day later when its time
// is at or past `moveAt` (StartMoves::Past: only past it), through the end's
// date, a day earlier when its time is before `moveAt`. Empty when to < from.
struct Period {
  int from = 0;
  int to = 0;
  // Quite usual: a rebuild that starts and ends between two runs of a daily event covers no day at
  // all.
  bool IsEmpty() const { return to < from; }
};

// Says whether an event stamped exactly at the start is generated again: AtOrPast leaves it out,
// Past takes it in.
enum class StartMoves { AtOrPast, Past };

// With moveAt 2, a start of 20240105 09:30:00 gives from 20240106, and an end of 20240110 00:00:01
// gives to 20240109. With moveAt 235959 and Past, a start of 20240105 23:59:59 keeps the 5th.
Period PeriodOf(const CString& start, const CString& end, int moveAt, StartMoves moves) {
  const CQnAMDateTime first(start);
  const CQnAMDateTime last(end);
  Period period{first.GetDate(), last.GetDate()};
  const bool startMoves = moves == StartMoves::AtOrPast ? first.GetTime() >= moveAt : first.GetTime() > moveAt;
  if (startMoves) period.from = AddOneDay(period.from);
  if (last.GetTime() < moveAt) period.to = SubtractOneDay(period.to);
  return period;
}

// A number of the account's main settings; `fallback` when the setting is
// missing or not above the unset level.
double ReadSettingNumber(CAssetAccount* account, int settingId, double fallback) {
  GL::CConfigTabRow row(settingId);
  if (!CAccountSettingManagerProxy(account).ReadConfig(row)) return fallback;
  const double value = ParseDouble(row.GetValue().View());
  // A stored 0 or a negative number falls back as well, so a dividend tax entered as 0 is read as
  // 0.1.
  return value < kUnsetSetting ? fallback : value;
}

// The net-value update of a pending fund trade comes the day after its
// net-value day, at its time.
CQnAMDateTime NetValueUpdateStamp(int date, int time) {
  // If the net-value day of a trade made at 10:15:00 is 20240105, the update is stamped 20240106
  // 10:15:00.
  return CQnAMDateTime(AddOneDay(GetFundTradeNavDate(date, time)), time);
}

// Sales, redemptions and full money-market redemptions take shares off.
bool TakesSharesOff(int code) {
  // The answer sets the sign of the share change that settlements and money-market share events
  // carry; a code not listed here counts as adding shares.
  switch (code) {
    case 3: case 5: case 7: case 10:  // sales
    case 14: case 15: case 21:        // redemptions
    case 22:                          // money-market fund full redemption
      return true;
    default:
      return false;
  }
}

// Codes 2 to 7 change no holding, so their settlements have nothing to settle.
bool ChangesNothing(int code) { return code >= 2 && code <= 7; }

// Makes the events of one trade row into the composite.
class TradeEventMaker {
 public:
  // The present moment is read once, so every row of a run is judged against the same one.
  TradeEventMaker(CAssetDetails* details, CCompositeAssetEvent& composite)
      : m_details(details),
        m_composite(composite),
        m_start(composite.GetDate(), composite.GetTime()),
        m_now(GetServerDate(), GetServerTime()) {}

  // Any type without a case of its own is treated as an exchange trade, so a new trade type needs
  // its case here before its rows are stored.
  void Make(const GL::CTradeTabRow& row) {
    switch (row.type) {
      case CFundPurchaseEvent::kPriced: return MakePurchase(row);
      case CFundPurchaseEvent::kPending: return MakePendingPurchase(row);
      case CFundPurchaseExtendEvent::kType: return MakePurchaseExtend(row);
      case CFundRedemptionEvent::kPriced: return MakeRedemption(row);
      case CFundRedemptionEvent::kPending: return MakePendingRedemption(row);
      case CFundRedemptionExtendEvent::kType: return MakeRedemptionExtend(row);
      case CCFundTradeEvent::kSubscription:
      case CCFundTradeEvent::kPurchase:
      case CCFundTradeEvent::kRedemption: return MakeMoneyFundTrade(row);
      case CCFundRedemptionAllEvent::kType: return MakeMoneyFundRedemptionAll(row);
      default: return MakeExchangeTrade(row);
    }
  }

 private:
  // An event is made only when the composite starts at or before its stamp.
  bool Passes(const CQnAMDateTime& stamp) const { return m_start <= stamp; }
  // Pending fund trades and money-market trades ask this for their row; priced and extended fund
  // trades and exchange trades are added without it.
  bool Passes(const GL::CTradeTabRow& row) const { return Passes(CQnAMDateTime(row.date, row.time)); }

  template <typename Event>
  Event* Add(Event* event) {
    // The composite receives the event before its figures are set; callers fill them in through
    // the returned pointer.
    m_composite.AddEvent(event);
    return event;
  }

  // The trade's settlement, which follows the trade to another second.
  template <typename Settlement>
  void Settle(CAssetChangeEvent* trade, double cash, int securityId, double shareChange) {
    // Built at the trade's own stamp and added after it, because a settlement can only move what
    // the trade has already reserved.
    auto* settlement = Add(new Settlement(trade->GetDate(), trade->GetTime(), m_details));
    settlement->SetRecord(cash, securityId, shareChange);
    trade->SetFollower(settlement);
  }

  // The whole sum paid, fee included: 100 shares at 1.5 with a charge of 2 make 152. Purchases
  // take this sum and the fee, not the row's volume.
  static double PurchaseAmount(const GL::CTradeTabRow& row) { return row.price * row.volume + row.charge; }

  void MakePurchase(const GL::CTradeTabRow& row) {
    const double amount = PurchaseAmount(row);
    auto* purchase = Add(new CFundPurchaseEvent(row.date, row.time, row.type, m_details));
    purchase->SetRecord(row.securityId, row.remark, amount, row.charge);
    // The shares come from the purchase and not from the row, so SetRecord must have run by now.
    // The amount is negated because the settlement reads cash that is not positive as a payment
    // out.
    Settle<CStockLiquidationEvent>(purchase, -amount, row.securityId, purchase->GetShares());
  }

  void MakePendingPurchase(const GL::CTradeTabRow& row) {
    const double amount = PurchaseAmount(row);
    CFundPurchaseEvent* purchase = nullptr;
    // The trade and its update are tested apart. A composite that starts between the two makes
    // only the update, for a trade that ran before its start.
    if (Passes(row)) {
      purchase = Add(new CFundPurchaseEvent(row.date, row.time, row.type, m_details));
      purchase->SetRecord(row.securityId, row.remark, amount, row.charge);
    }
    // Until the net value is known the purchase stays pending, and a later rebuild makes the
    // update.
    if (!IsNavKnownForTrade(row.date, row.time)) return;
    const CQnAMDateTime update = NetValueUpdateStamp(row.date, row.time);
    if (!Passes(update)) return;
    auto* event = Add(new CFundPurchaseNetPriceUpdateEvent(update.GetDate(), update.GetTime(),
                                                           CFundPurchaseNetPriceUpdateEvent::kType, m_details));
    // Takes the trade's own date beside the update's stamp, so the update can still tell which
    // trade it prices.
    event->SetRecord(row.date, row.remark, amount, row.charge, row.securityId);
    // Null when the trade lies before the composite's start, so the update cannot count on having
    // the pending event at hand.
    event->SetPendingEvent(purchase);
  }

  void MakePurchaseExtend(const GL::CTradeTabRow& row) {
    const double amount = PurchaseAmount(row);
    auto* purchase = Add(new CFundPurchaseExtendEvent(row.date, row.time, row.type, m_details));
    purchase->SetRecord(row.securityId, row.remark, amount, row.charge);
    // Differs from the priced purchase in its settlement class, which looks for the trade's state
    // record at another stamp. Using the wrong class would rewrite the wrong record or find none.
    Settle<CFundExtendLiquidationEvent>(purchase, -amount, row.securityId, purchase->GetShares());
  }

  void MakeRedemption(const GL::CTradeTabRow& row) {
    auto* redemption = Add(new CFundRedemptionEvent(row.date, row.time, row.type, m_details));
    redemption->SetRecord(row.securityId, row.remark, row.volume, row.charge);
    // A redemption is entered by shares, so the row's volume gives the share change, while the
    // money comes from the event once SetRecord has run.
    Settle<CStockLiquidationEvent>(redemption, redemption->GetProceeds(), row.securityId, -row.volume);
  }

  void MakePendingRedemption(const GL::CTradeTabRow& row) {
    CFundRedemptionEvent* redemption = nullptr;
    // As with a pending purchase, the redemption may be left out while its update is still made.
    if (Passes(row)) {
      redemption = Add(new CFundRedemptionEvent(row.date, row.time, row.type, m_details));
      redemption->SetRecord(row.securityId, row.remark, row.volume, row.charge);
    }
    // Without a net value the proceeds cannot be fixed, so no update is made yet.
    if (!IsNavKnownForTrade(row.date, row.time)) return;
    const CQnAMDateTime update = NetValueUpdateStamp(row.date, row.time);
    if (!Passes(update)) return;
    auto* event = Add(new CFundRedemptionNetPriceUpdateEvent(update.GetDate(), update.GetTime(),
                                                             CFundRedemptionNetPriceUpdateEvent::kType, m_details));
    // Passes shares where the purchase's update passes money, since the net value turns the one
    // into the other.
    event->SetRecord(row.date, row.remark, row.volume, row.charge, row.securityId);
    event->SetPendingEvent(redemption);
  }

  void MakeRedemptionExtend(const GL::CTradeTabRow& row) {
    auto* redemption = Add(new CFundRedemptionExtendEvent(row.date, row.time, row.type, m_details));
    redemption->SetRecord(row.securityId, row.remark, row.volume, row.charge);
    // The volume is negated because the settlement takes sold shares off the number; the class
    // matches where an extended trade keeps its state record.
    Settle<CFundExtendLiquidationEvent>(redemption, redemption->GetProceeds(), row.securityId, -row.volume);
  }

  // The money-market shares of a trade are booked at 00:01:00 of their day,
  // once that moment has passed.
  bool SharesDue(const CQnAMDateTime& shareStamp) const { return shareStamp <= m_now && Passes(shareStamp); }

  void MakeMoneyFundTrade(const GL::CTradeTabRow& row) {
    // The trade and its shares are separate events on different days, so a composite that starts
    // after the trade can still receive the shares.
    if (Passes(row)) {
      Add(new CCFundTradeEvent(row.date, row.time, row.type, m_details))
          ->SetRecord(row.securityId, row.volume, row.price, row.charge, row.remark);
    }
    // Only a subscription waits for the fund's issue date; the 0 given to the others fails the
    // next test and sends them to the next trading day.
    int shareDay = row.type == CCFundTradeEvent::kSubscription ? GetFundOpenIssueDate(row.securityId) : 0;
    if (shareDay <= kEarliestOpenIssueDate) shareDay = GetNextTradingDay(row.date);
    const CQnAMDateTime shareStamp(shareDay, kMoneyFundShareTime);
    // If the next trading day after 20240105 is 20240108, the shares are due at 00:01:00 on the
    // 8th. Before that moment only the trade is made, and a later rebuild adds the shares.
    if (!SharesDue(shareStamp)) return;
    // The row's volume carries no direction, so the type decides: 500 shares become -500 for a
    // code that takes shares off.
    const double change = TakesSharesOff(row.type) ? -row.volume : row.volume;
    Add(new CCurrencyFundSharesInoutUpdateEvent(shareDay, kMoneyFundShareTime,
                                                CCurrencyFundSharesInoutUpdateEvent::kType, m_details))
        ->SetRecord(row.securityId, change);
  }

  // No volume is passed on, unlike in the other money-market trades, because the whole holding
  // goes.
  void MakeMoneyFundRedemptionAll(const GL::CTradeTabRow& row) {
    if (Passes(row)) {
      Add(new CCFundRedemptionAllEvent(row.date, row.time, row.type, m_details))
          ->SetRecord(row.securityId, row.price, row.charge);
    }
    const int shareDay = GetNextTradingDay(row.date);
    const CQnAMDateTime shareStamp(shareDay, kMoneyFundShareTime);
    // Left out while the day is still ahead or when it lies before the composite's start, by the
    // same test as the other money-market shares.
    if (!SharesDue(shareStamp)) return;
    Add(new CCFundRedemptionAllExtendEvent(shareDay, kMoneyFundShareTime, CCFundRedemptionAllExtendEvent::kType,
                                           m_details))
        ->SetRecord(row.securityId, row.price);
  }

  void MakeExchangeTrade(const GL::CTradeTabRow& row) {
    auto* trade = Add(new CStockExchangeEvent(row.date, row.time, row.type, m_details));
    trade->SetRecord(row.securityId, row.volume, row.price, row.charge, row.remark);
    double shares = TakesSharesOff(row.type) ? -row.volume : row.volume;
    // With 0 the settlement does not answer kResultMuddled over shares that the trade never moved.
    // A buy of 100 gives +100 under code 9, a sale -100 under code 10, and code 3 gives 0.
    if (ChangesNothing(row.type)) shares = 0;
    Settle<CStockLiquidationEvent>(trade, trade->GetCashAmount(), row.securityId, shares);
  }

  CAssetDetails* m_details;
  CCompositeAssetEvent& m_composite;
  CQnAMDateTime m_start;
  CQnAMDateTime m_now;
};

}  // namespace

// Turns stored or newly entered rows into events of the composite. Rows left out are appended to
// leftOut, which may be null and is not cleared first; the result is true even when every row was
// left out, so a caller who must know has to pass the list.
bool CAssetEventManagerImp::OrganizeTradeEvents(const std::vector<GL::CTradeTabRow>& tradeRows,
                                                CCompositeAssetEvent& composite,
                                                std::vector<LeftOutTradeRow>* leftOut) {
  if (!m_account || !m_account->GetDetails()) return false;
  TradeEventMaker maker(m_account->GetDetails(), composite);
  const int today = GetServerDate();
  // The index is the row's place in tradeRows, so the caller can match a reason to its own row.
  const auto leaveOut = [leftOut](size_t index, LeftOutTradeRow::Reason reason) {
    if (leftOut) leftOut->push_back({index, reason});
  };
  for (size_t index = 0; index < tradeRows.size(); ++index) {
    const GL::CTradeTabRow& row = tradeRows[index];
    // Trades entered for days ahead wait for their day. Rows handed in for
    // recording come in any order, so a later row may still be due.
    if (row.date > today) {
      leaveOut(index, LeftOutTradeRow::kDatedAfterToday);
      continue;
    }
    // Asked before any event of the row is made, so a refused row leaves neither a trade nor a
    // settlement behind.
    if (!m_account->SetFundTradeMode(row.type, row.securityId)) {
      leaveOut(index, LeftOutTradeRow::kRefusedByFundTradeMode);
      continue;
    }
    maker.Make(row);
  }
  composite.SyncStamp();
  return true;
}

bool CAssetEventManagerImp::GenerateDailyInterestEvents(const CString& start, const CString& end,
                                                        AssetEventList& list) {
  if (!m_account) return false;
  list.clear();
  // The start's own midnight is never after the start, so the first day is the next one: from
  // 20240105 09:30:00 to 20240108 gives the 6th, 7th and 8th.
  const Period period{AddOneDay(CQnAMDateTime(start).GetDate()), CQnAMDateTime(end).GetDate()};
  CAccountSettingManagerProxy settings(m_account);
  // Dates are yyyymmdd numbers, so the step must be AddOneDay; adding 1 would run from 20240131 to
  // 20240132.
  for (int day = period.from; day <= period.to; day = AddOneDay(day)) {
    // The rate is looked up for each day, so a change of rate inside the period takes effect from
    // its own day.
    InsertEventOrdered(new CCashInterestEvent(day, kInterestTime, CCashInterestEvent::kType, m_account->GetDetails(),
                                              settings.GetDailyInterestRate(day)),
                       list);
  }
  return true;
}

// The period runs through the end's date, as the interest's does, so the
// interest accrued is paid on a pay day that a day-to-day rebuild ends on.
bool CAssetEventManagerImp::GenerateInterestToCashEvents(const CString& start, const CString& end,
                                                         AssetEventList& list) {
  if (!m_account) return false;
  const Period period{AddOneDay(CQnAMDateTime(start).GetDate()), CQnAMDateTime(end).GetDate()};
  std::vector<int> payDays;
  if (!period.IsEmpty()) CAccountSettingManagerProxy(m_account).GetInterestPayDays(period.from, period.to, payDays);
  list.clear();
  for (int day : payDays) {
    // Shares the midnight stamp of that day's accrual, so time alone does not put the two in
    // order; CRecalculateEvent merges the daily interest ahead of the payments.
    InsertEventOrdered(
        new CInterestToCashEvent(day, kInterestTime, CInterestToCashEvent::kType, m_account->GetDetails()), list);
  }
  return true;
}

bool CAssetEventManagerImp::GenerateBonusAndRightEvents(const CString& start, const CString& end,
                                                        const std::vector<int>& ids, AssetEventList& list) {
  if (!m_account || !m_account->GetDetails()) return false;
  CAssetDetails* details = m_account->GetDetails();
  // Cleared before the test for an empty period, so a period without days hands back an empty list
  // and true.
  list.clear();
  const Period period = PeriodOf(start, end, kCorporateActionTime, StartMoves::AtOrPast);
  if (period.IsEmpty()) return true;
  // Both settings are read once and hold for the whole period, whatever the date of the event.
  const double tax = ReadSettingNumber(m_account, kDividendTaxSetting, kDefaultDividendTax);
  const double takeUp = ReadSettingNumber(m_account, kRightsTakeUpSetting, kDefaultRightsTakeUp);
  for (int id : ids) {
    std::vector<StockBonusEntry> bonuses;
    GetStockBonusList(bonuses, id, GetExRateLoadDates(), period.from, period.to);
    for (const StockBonusEntry& bonus : bonuses) {
      double cash = bonus.cashPerShare;
      CString remark;
      if (cash > 0) {
        // The tax comes off the cash only, not the bonus shares: 0.5 a share at a tax of 0.1
        // leaves 0.45.
        cash *= 1 - tax;
        remark = u"分红";
      }
      // Appended, not assigned, because one entry may bring both cash and shares and then carries
      // both words.
      if (bonus.bonusPerShare > 0) remark += u"送股";
      auto* event = new CStockBonusEvent(bonus.eventDate, kCorporateActionTime, CStockBonusEvent::kType, details);
      event->SetRecord(id, bonus.registerDate, bonus.bonusPerShare, cash, remark);
      InsertEventOrdered(event, list);
    }
    std::vector<RightIssueEntry> rights;
    GetRightIssueList(id, period.from, period.to, rights);
    for (const RightIssueEntry& right : rights) {
      auto* event = new CStockRightEvent(right.eventDate, kCorporateActionTime, CStockRightEvent::kType, details);
      // The take-up share is passed along and not applied here, so the event receives the full
      // entitlement per share.
      event->SetRecord(id, right.registerDate, right.sharesPerShare, right.price, takeUp, u"配股");
      InsertEventOrdered(event, list);
    }
  }
  return true;
}

// The list is not cleared, so events already in it stay and the new ones are put in order among
// them.
bool CAssetEventManagerImp::GenerateFundDividendEvents(const CString& start, const CString& end,
                                                       const std::vector<int>& ids, AssetEventList& list) {
  if (!m_account || !m_account->GetDetails()) return false;
  CAssetDetails* details = m_account->GetDetails();
  const Period period = PeriodOf(start, end, kFundDistributionTime, StartMoves::AtOrPast);
  if (period.IsEmpty()) return true;
  for (int id : ids) {
    std::vector<FundDividendEntry> dividends;
    GetFundDividendList(period.from, period.to, id, dividends);
    for (const FundDividendEntry& dividend : dividends) {
      auto* event = new CFundDividendEvent(dividend.eventDate, kFundDistributionTime,
                                           CFundDividendEvent::kCashDividend, details);
      // The register date goes with the event because it differs in meaning from the event date
      // that stamps it.
      event->SetRecord(id, dividend.registerDate, dividend.cashPerUnit,
                       EventTypeNames[CFundDividendEvent::kCashDividend]);
      InsertEventOrdered(event, list);
    }
    std::vector<FundSplitEntry> splits;
    GetFundSplitList(id, period.from, period.to, splits);
    for (const FundSplitEntry& split : splits) {
      // A split has the same time of day as a dividend, so the two of one fund on one day share a
      // stamp; the dividend is inserted first.
      auto* event = new CFundSplitEvent(split.date, kFundDistributionTime, CFundSplitEvent::kType, details);
      event->SetRecord(id, split.ratio, EventTypeNames[CFundSplitEvent::kType]);
      InsertEventOrdered(event, list);
    }
  }
  return true;
}

bool CAssetEventManagerImp::GenerateListedFundDividendEvents(const CString& start, const CString& end,
                                                             const std::vector<int>& ids, AssetEventList& list) {
  return GenerateFundDividendEvents(start, end, ids, list);
}

bool CAssetEventManagerImp::GenerateCurrencyFundShareEvents(const CString& start, const CString& end,
                                                            const std::vector<int>& ids, AssetEventList& list) {
  if (!m_account) return false;
  list.clear();
  // Past keeps a start at exactly 23:58:00 on its own day, while an end at 15:00:00 leaves that
  // day's income for a later rebuild.
  const Period period = PeriodOf(start, end, kMoneyFundIncomeTime, StartMoves::Past);
  for (int day = period.from; day <= period.to; day = AddOneDay(day)) {
    for (int id : ids) {
      const double income = GetMoneyFundIncome(day, id);
      // A day on which the fund shows no income makes no event, which also keeps negative figures
      // out.
      if (income < kLeastMoneyFundIncome) continue;
      auto* event = new CCurrencyFundDailySharesAddEvent(day, kMoneyFundIncomeTime,
                                                         CCurrencyFundDailySharesAddEvent::kType,
                                                         m_account->GetDetails());
      event->SetRecord(id, income);
      InsertEventOrdered(event, list);
    }
  }
  return true;
}

bool CAssetEventManagerImp::GenerateDetailsSaveEvents(const CString& start, const CString& end,
                                                      AssetEventList& list) {
  if (!m_account) return false;
  list.clear();
  // An end before 23:59:59 gives its own day no snapshot, so the last one generated is of the day
  // before.
  const Period period = PeriodOf(start, end, kSnapshotTime, StartMoves::Past);
  for (int day = period.from; day <= period.to; day = AddOneDay(day)) {
    InsertEventOrdered(new CAssetDetailsSaveEvent(day, kSnapshotTime, CAssetDetailsSaveEvent::kType,
                                                  m_account->GetDetails(), 1),
                       list);
  }
  return true;
}

}  // namespace Qn::AM::LC
