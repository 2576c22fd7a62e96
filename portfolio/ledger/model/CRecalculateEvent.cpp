/*
 * Gathers the events of an account from the composite's stamp up to the server's present into one
 * ordered list. Organize loads the stored cash events and trades, applies the removals and
 * additions with Adjust, generates interest, distributions and snapshots for the same period, and
 * merges everything into m_events. Trades are loaded before distributions are generated because
 * they help tell which securities to ask about. The inherited Execute and Save work on m_events,
 * so Organize has to succeed before they are called.
 */
#include "portfolio/ledger/model/CRecalculateEvent.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "business/stat/StatProgress.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/CStockExchangeEvent.h"
#include "portfolio/ledger/model/FundPurchaseEvents.h"
#include "portfolio/ledger/model/FundRedemptionEvents.h"

namespace Qn::AM::LC {

namespace {

// The holding categories whose securities get distributions in a rebuild.
constexpr int kRebuildStockCategory = 1;
constexpr int kRebuildOpenFundCategory = 4;
constexpr int kRebuildOtherFundCategory = 5;

// The security a stored trade event of one of the types names; 0 for any
// other event.
int TradedSecurityId(const CAssetChangeEvent& event, std::initializer_list<int> types) {
  // The type decides first: an event of a type not asked for gives 0 even when it names a
  // security.
  if (std::find(types.begin(), types.end(), event.GetType()) == types.end()) return 0;
  // The types asked for can belong to exchange trades, fund purchases or fund redemptions, so each
  // class is tried in turn.
  if (const auto* trade = dynamic_cast<const CStockExchangeEvent*>(&event)) return trade->GetSecurityId();
  if (const auto* purchase = dynamic_cast<const CFundPurchaseEvent*>(&event)) return purchase->GetSecurityId();
  if (const auto* redemption = dynamic_cast<const CFundRedemptionEvent*>(&event)) return redemption->GetSecurityId();
  return 0;
}

// Appends the securities of the trades of the types, each id once.
void AddTradedSecurityIds(const AssetEventList& trades, std::initializer_list<int> types, std::vector<int>& ids) {
  for (const CAssetChangeEvent* event : trades) {
    const int id = event ? TradedSecurityId(*event, types) : 0;
    if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
}

}  // namespace

CRecalculateEvent::CRecalculateEvent(int date, int time, CAssetDetails* details)
    : CCompositeAssetEvent(date, time, details) {}

CRecalculateEvent::~CRecalculateEvent() = default;

void CRecalculateEvent::DeleteEvents() {
  // Frees m_events; the loop below frees the other lists, where events remain when Organize
  // stopped before the merge or was never run.
  CCompositeAssetEvent::DeleteEvents();
  for (AssetEventList* list : {&m_storedCash, &m_storedTrades, &m_dailyInterest, &m_interestPayments,
                               &m_bonusAndRights, &m_fundReinvestments, &m_listedFundDividends, &m_snapshots,
                               &m_cashRemovals, &m_tradeRemovals, &m_cashAdditions, &m_tradeAdditions})
    DeleteListedEvents(*list);
}

bool CRecalculateEvent::Adjust(AssetEventList& stored, AssetEventList& removals, AssetEventList& additions) {
  for (const CAssetChangeEvent* removal : removals) {
    if (!removal) return false;
    CAssetChangeEvent* match = nullptr;
    // A removal without a match, a negative answer, ends the rebuild before the additions are
    // merged; stored events matched by earlier removals are already deleted by then.
    if (RemoveMatchingEvent(*removal, stored, &match) < 0) return false;
    // The stored event was loaded for this rebuild only; no list holds it now.
    delete match;
  }
  // Merged by key, so an added event takes its place among the stored ones instead of running
  // last.
  MoveEventsOrdered(stored, additions);
  return true;
}

bool CRecalculateEvent::Organize() {
  Business::StatProgress progress(u"资产变更事件组织...", Business::StatProgress::Cancel::None, true, 0);
  CAssetDetails* details = GetDetails();
  if (!details) return false;

  const CString start = GetStampText();
  // Read once, so that all the generators below cover the same period even if the clock moves on
  // meanwhile.
  const CString end = GetServerNowText();
  CAssetEventManagerProxy proxy(details->account);

  progress.SetFraction(0.05);
  if (!proxy.LoadStoredEvents(m_storedCash, GetDate(), GetTime())) return false;
  if (!Adjust(m_storedCash, m_cashRemovals, m_cashAdditions)) return false;

  progress.SetFraction(0.10);
  if (!proxy.ReplayStoredTrades(m_storedTrades, GetDate(), GetTime())) return false;
  // Has to precede the collection of ids below: an added trade then contributes its security, and
  // a removed one no longer does.
  if (!Adjust(m_storedTrades, m_tradeRemovals, m_tradeAdditions)) return false;

  progress.SetFraction(0.20);
  if (!proxy.GenerateDailyInterestEvents(start, end, m_dailyInterest)) return false;

  progress.SetFraction(0.50);
  if (!proxy.GenerateInterestToCashEvents(start, end, m_interestPayments)) return false;

  progress.SetFraction(0.60);
  // The securities held, and those the replayed trades buy or sell, which
  // may be held only for part of the period.
  std::vector<int> ids;
  details->GetHoldingIdsOfKind(ids, kRebuildStockCategory);
  AddTradedSecurityIds(m_storedTrades, {2, 3}, ids);
  if (!proxy.GenerateBonusAndRightEvents(start, end, ids, m_bonusAndRights)) return false;
  details->GetHoldingIdsOfKind(ids, kRebuildOtherFundCategory);
  AddTradedSecurityIds(m_storedTrades, {CStockExchangeEvent::kBuy, CStockExchangeEvent::kSell}, ids);
  if (!proxy.GenerateListedFundDividendEvents(start, end, ids, m_listedFundDividends)) return false;
  details->GetHoldingIdsOfKind(ids, kRebuildOpenFundCategory);
  AddTradedSecurityIds(m_storedTrades,
                       {CStockExchangeEvent::kSubscription, CFundPurchaseEvent::kPriced, CFundRedemptionEvent::kPriced},
                       ids);
  if (!proxy.GenerateFundDividendEvents(start, end, ids, m_fundReinvestments)) return false;
  // A day without a snapshot only costs a later rebuild a longer way back.
  proxy.GenerateDetailsSaveEvents(start, end, m_snapshots);

  progress.SetFraction(0.80);
  // The merge waits until here because the id lookups above still read m_storedTrades, whose
  // events now move to m_events.
  m_events.clear();
  for (AssetEventList* source : {&m_storedCash, &m_storedTrades, &m_dailyInterest, &m_interestPayments,
                                 &m_bonusAndRights, &m_fundReinvestments, &m_listedFundDividends, &m_snapshots})
    MoveEventsOrdered(m_events, *source);
  // Called after the last list is merged, so it sees the events of all sources together.
  SpreadTradeStamps(m_events);

  progress.Finish();
  progress.Hide();
  return true;
}

}  // namespace Qn::AM::LC
