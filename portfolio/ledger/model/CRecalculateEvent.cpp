#include "portfolio/ledger/model/CRecalculateEvent.h"

#include <vector>

#include "business/stat/StatProgress.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::LC {

namespace {

// The holding categories whose securities get distributions in a rebuild.
constexpr int kRebuildStockCategory = 1;
constexpr int kRebuildOpenFundCategory = 4;
constexpr int kRebuildOtherFundCategory = 5;

}  // namespace

CRecalculateEvent::CRecalculateEvent(int date, int time, CAssetDetails* details)
    : CCompositeAssetEvent(date, time, details) {}

CRecalculateEvent::~CRecalculateEvent() = default;

void CRecalculateEvent::DeleteEvents() {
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
    if (RemoveMatchingEvent(*removal, stored, &match) < 0) return false;
    // The stored event was loaded for this rebuild only; no list holds it now.
    delete match;
  }
  MoveEventsOrdered(stored, additions);
  return true;
}

bool CRecalculateEvent::Organize() {
  Business::StatProgress progress(u"资产变更事件组织...", Business::StatProgress::Cancel::None, true, 0);
  CAssetDetails* details = GetDetails();
  if (!details) return false;

  const CString start = GetStampText();
  const CString end = GetServerNowText();
  CAssetEventManagerProxy proxy(details->account);

  progress.SetFraction(0.05);
  if (!proxy.LoadStoredEvents(m_storedCash, GetDate(), GetTime())) return false;
  if (!Adjust(m_storedCash, m_cashRemovals, m_cashAdditions)) return false;

  progress.SetFraction(0.10);
  if (!proxy.ReplayStoredTrades(m_storedTrades, GetDate(), GetTime())) return false;
  if (!Adjust(m_storedTrades, m_tradeRemovals, m_tradeAdditions)) return false;

  progress.SetFraction(0.20);
  if (!proxy.GenerateDailyInterestEvents(start, end, m_dailyInterest)) return false;

  progress.SetFraction(0.50);
  if (!proxy.GenerateInterestToCashEvents(start, end, m_interestPayments)) return false;

  progress.SetFraction(0.60);
  // The securities held; the stored trades add none yet, as no trade event
  // class tells its security.
  std::vector<int> ids;
  details->GetHoldingIdsOfKind(ids, kRebuildStockCategory);
  if (!proxy.GenerateBonusAndRightEvents(start, end, ids, m_bonusAndRights)) return false;
  details->GetHoldingIdsOfKind(ids, kRebuildOtherFundCategory);
  if (!proxy.GenerateListedFundDividendEvents(start, end, ids, m_listedFundDividends)) return false;
  details->GetHoldingIdsOfKind(ids, kRebuildOpenFundCategory);
  if (!proxy.GenerateFundDividendEvents(start, end, ids, m_fundReinvestments)) return false;
  // A day without a snapshot only costs a later rebuild a longer way back.
  proxy.GenerateDetailsSaveEvents(start, end, m_snapshots);

  progress.SetFraction(0.80);
  m_events.clear();
  for (AssetEventList* source : {&m_storedCash, &m_storedTrades, &m_dailyInterest, &m_interestPayments,
                                 &m_bonusAndRights, &m_fundReinvestments, &m_listedFundDividends, &m_snapshots})
    MoveEventsOrdered(m_events, *source);

  progress.Finish();
  progress.Hide();
  return true;
}

}  // namespace Qn::AM::LC
