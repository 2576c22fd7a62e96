#include "portfolio/ledger/model/CAssetEventManagerProxy.h"

#include <optional>

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CBonusTab.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CEventDataTab.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetEventManagerImp.h"
#include "portfolio/ledger/model/CCashInOutEvent.h"
#include "portfolio/ledger/model/CCompositeAssetEvent.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/FundDistributionEvents.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/MoneyFundEvents.h"

namespace Qn::AM::LC {

namespace {

// The code of a buy; its table is the trade table.
constexpr int kTradeTableCode = 2;
// The code whose table the stored trades are read from: a sale's, the trade
// table too.
constexpr int kTradeEventCode = 3;
constexpr int kPendingTradeLookBackDays = 14;

// Set while a rebuild runs; the windows' thread is the only caller.
bool g_rebuilding = false;
// The stored trade rows the running rebuild's replay leaves out. They stay
// listed: the rebuild's delete of the trade rows after its stamp puts them
// back, since no event of the rebuild writes them again.
std::vector<GL::CTradeTabRow> g_leftOutTrades;
// The earliest stamp of a pending record the running rebuild rewrote as
// booked (RebookFromBefore).
std::optional<CQnAMDateTime> g_rebookFrom;

class RebuildScope {
 public:
  RebuildScope() { g_rebuilding = true; }
  ~RebuildScope() {
    g_rebuilding = false;
    g_leftOutTrades.clear();
    g_rebookFrom.reset();
  }
  RebuildScope(const RebuildScope&) = delete;
  RebuildScope& operator=(const RebuildScope&) = delete;
};

int StoreDetails(const CAssetAccount* account) {
  CAssetDetails* details = account ? account->GetDetails() : nullptr;
  if (!details) return kResultNullPointer;
  return details->SaveSummary() && details->SaveHoldings() ? kResultOk : kResultSaveFailed;
}

// Organizes the rows into the composite and notes the rows it leaves out.
void OrganizeStoredRows(CAssetEventManagerProxy& proxy, const std::vector<GL::CTradeTabRow>& rows,
                        CCompositeAssetEvent& composite) {
  std::vector<LeftOutTradeRow> leftOut;
  proxy.OrganizeTradeEvents(rows, composite, &leftOut);
  for (const LeftOutTradeRow& row : leftOut) g_leftOutTrades.push_back(rows[row.index]);
}

}  // namespace

template <typename Operation>
int CAssetEventManagerProxy::RunRebuild(Operation operation) {
  if (g_rebuilding) return kResultMuddled;
  const RebuildScope scope;
  // Everything from the backup to the stored details is one transaction: a
  // failure or a kill leaves the ledger as it was before the call.
  CDBConnection::CTransaction transaction;
  if (!transaction.IsActive()) return kResultDatabaseError;
  if (m_account) m_account->BackupDetails();
  int result = kResultOk;
  {
    CAssetEventManagerImp imp(m_account);
    result = operation(imp);
    // A pass is asked for only when a pending row became a booked one, so
    // the passes end.
    while (result == kResultOk && g_rebookFrom) {
      const CQnAMDateTime from = *g_rebookFrom;
      g_rebookFrom.reset();
      result = imp.RebookFrom(from);
    }
  }
  if (result == kResultOk) result = StoreDetails(m_account);
  // The fund trade mode the change's trades fixed is part of the change.
  if (result == kResultOk && m_account && !m_account->SaveFundTradeMode()) result = kResultSaveFailed;
  if (result == kResultOk && !transaction.Commit()) result = kResultDatabaseError;
  if (result != kResultOk) {
    transaction.Rollback();
    if (m_account) m_account->RestoreBackupDetails();
  }
  return result;
}

void CAssetEventManagerProxy::RebookFromBefore(const CQnAMDateTime& stamp) {
  if (!g_rebuilding) return;
  if (!g_rebookFrom || stamp < *g_rebookFrom) g_rebookFrom = stamp;
}

bool CAssetEventManagerProxy::LoadStoredEvents(AssetEventList& list, int date, int time) {
  const CString tableName = m_account ? m_account->GetEventTableName(CCashInOutEvent::kCashIn) : CString();
  if (tableName.IsEmpty()) return false;
  std::vector<GL::CFundTabRow> rows;
  GL::CFundTab(tableName).SelectAfter(CQnAMDateTime(date, time).Format(), rows);
  for (const GL::CFundTabRow& row : rows) {
    const CQnAMDateTime stamp(row.date);
    auto* event = new CCashInOutEvent(stamp.GetDate(), stamp.GetTime(), row.type, m_account->GetDetails());
    event->SetRecord(row.remark, row.sum);
    InsertEventOrdered(event, list);
  }
  return true;
}

bool CAssetEventManagerProxy::ReplayStoredTrades(AssetEventList& list, int date, int time) {
  const CString tableName = m_account ? m_account->GetEventTableName(kTradeEventCode) : CString();
  if (tableName.IsEmpty()) return false;
  const GL::CTradeTab table(tableName);
  const CQnAMDateTime stamp(date, time);
  CQnAMDateTime composed = stamp;
  composed.AddSeconds(1);
  CAssetDetails* details = m_account->GetDetails();
  auto replay = [&](const std::vector<GL::CTradeTabRow>& rows) {
    CCompositeAssetEvent trades(composed.GetDate(), composed.GetTime(), details);
    OrganizeStoredRows(*this, rows, trades);
    MoveEventsOrdered(list, trades.GetEvents());
  };

  g_leftOutTrades.clear();
  std::vector<GL::CTradeTabRow> rows;
  table.SelectAfterExcluding(stamp.Format(), rows);
  replay(rows);

  // Pending fund trades and money-market trades complete days after they
  // were entered: their rows are read two weeks back, and the stamp test
  // keeps only what falls after the stamp. A subscription's shares come on
  // the fund's opening day, which may lie months after it, so older
  // subscriptions are read whatever their date.
  CQnAMDateTime lookBack = stamp;
  lookBack.AddDays(-kPendingTradeLookBackDays);
  rows.clear();
  table.SelectAfterOnly(lookBack.Format(), rows);
  replay(rows);
  rows.clear();
  table.SelectOfTypeUpTo(CCFundTradeEvent::kSubscription, lookBack.Format(), rows);
  replay(rows);
  return true;
}

bool CAssetEventManagerProxy::GenerateDailyInterestEvents(const CString& start, const CString& end,
                                                          AssetEventList& list) {
  return CAssetEventManagerImp(m_account).GenerateDailyInterestEvents(start, end, list);
}

bool CAssetEventManagerProxy::GenerateInterestToCashEvents(const CString& start, const CString& end,
                                                           AssetEventList& list) {
  return CAssetEventManagerImp(m_account).GenerateInterestToCashEvents(start, end, list);
}

bool CAssetEventManagerProxy::GenerateBonusAndRightEvents(const CString& start, const CString& end,
                                                          const std::vector<int>& ids, AssetEventList& list) {
  return CAssetEventManagerImp(m_account).GenerateBonusAndRightEvents(start, end, ids, list);
}

bool CAssetEventManagerProxy::GenerateFundDividendEvents(const CString& start, const CString& end,
                                                         const std::vector<int>& ids, AssetEventList& list) {
  const CString tableName = m_account ? m_account->GetEventTableName(CFundReinvestExtendEvent::kType) : CString();
  if (tableName.IsEmpty()) return false;
  // Every reinvestment still stored as pending, whatever its date, and the
  // booked ones of the period: the rebuild deletes or rewrites what they
  // booked, so they are booked again.
  const GL::CBonusTab table(tableName);
  std::vector<GL::CBonusTabRow> rows;
  table.SelectReinvestments(rows);
  CQnAMDateTime dayBefore(start);
  dayBefore.AddDays(-1);
  table.SelectOfTypeAfter(CFundDividendEvent::kReinvestDividend, dayBefore.Format(), rows);
  for (const GL::CBonusTabRow& row : rows) {
    // Booked rows that name no fund were written when the pending row had
    // already been deleted; they book nothing, and the rebuild drops them.
    if (row.securityId == 0) continue;
    CQnAMDateTime stamp(row.date);
    if (row.type == CFundDividendEvent::kReinvestDividend) stamp.AddDays(1);
    auto* event = new CFundReinvestExtendEvent(stamp.GetDate(), stamp.GetTime(), CFundReinvestExtendEvent::kType,
                                               m_account->GetDetails());
    event->SetRecord(row.securityId, row.cash, GetFundNavOnDate(row.securityId, SubtractOneDay(stamp.GetDate())), row.remark);
    event->SetStoredRow(row);
    InsertEventOrdered(event, list);
  }
  return CAssetEventManagerImp(m_account).GenerateFundDividendEvents(start, end, ids, list);
}

bool CAssetEventManagerProxy::GenerateListedFundDividendEvents(const CString& start, const CString& end,
                                                               const std::vector<int>& ids, AssetEventList& list) {
  return CAssetEventManagerImp(m_account).GenerateFundDividendEvents(start, end, ids, list);
}

bool CAssetEventManagerProxy::GenerateCurrencyFundShareEvents(const CString& start, const CString& end,
                                                              const std::vector<int>& ids, AssetEventList& list) {
  return CAssetEventManagerImp(m_account).GenerateCurrencyFundShareEvents(start, end, ids, list);
}

bool CAssetEventManagerProxy::GenerateDetailsSaveEvents(const CString& start, const CString& end,
                                                        AssetEventList& list) {
  return CAssetEventManagerImp(m_account).GenerateDetailsSaveEvents(start, end, list);
}

int CAssetEventManagerProxy::RecalculateFromLastState() {
  return RunRebuild([](CAssetEventManagerImp& imp) { return imp.RecalculateFromLastState(); });
}

int CAssetEventManagerProxy::RecalculateFromModifyTime() {
  return RunRebuild([](CAssetEventManagerImp& imp) { return imp.RecalculateFromModifyTime(); });
}

int CAssetEventManagerProxy::AddEvents(CCompositeAssetEvent& composite, int kind) {
  return RunRebuild([&](CAssetEventManagerImp& imp) { return imp.AddEvents(composite, kind); });
}

int CAssetEventManagerProxy::DeleteEvents(CCompositeAssetEvent& composite, int kind) {
  return RunRebuild([&](CAssetEventManagerImp& imp) { return imp.DeleteEvents(composite, kind); });
}

int CAssetEventManagerProxy::ReplaceEvents(CCompositeAssetEvent& oldComposite, CCompositeAssetEvent& newComposite,
                                           int kind) {
  return RunRebuild([&](CAssetEventManagerImp& imp) { return imp.ReplaceEvents(oldComposite, newComposite, kind); });
}

bool CAssetEventManagerProxy::OrganizeTradeEvents(const std::vector<GL::CTradeTabRow>& tradeRows,
                                                  CCompositeAssetEvent& composite,
                                                  std::vector<LeftOutTradeRow>* leftOut) {
  return CAssetEventManagerImp(m_account).OrganizeTradeEvents(tradeRows, composite, leftOut);
}

bool CAssetEventManagerProxy::DeleteEventRecords(int code, const CString& stamp) {
  const CString tableName = m_account ? m_account->GetEventTableName(code) : CString();
  if (tableName.IsEmpty()) return false;
  // Trades entered for days ahead of today are not part of any rebuild.
  if (code == kTradeTableCode) {
    const CString tomorrow = CQnAMDateTime(AddOneDay(GetServerDate()), 0).Format();
    GL::CTradeTab table(tableName);
    if (!table.DeleteBetween(stamp, tomorrow)) return false;
    for (const GL::CTradeTabRow& row : g_leftOutTrades) {
      const CString rowStamp = CQnAMDateTime(row.date, row.time).Format();
      if (rowStamp > stamp && rowStamp <= tomorrow && !table.Insert(row)) return false;
    }
    return true;
  }
  return GL::CEventDataTab(tableName).DeleteAfter(stamp);
}

bool CAssetEventManagerProxy::DeleteEventTableRecord(int code, const CString& stamp) {
  const CString tableName = m_account ? m_account->GetEventTableName(code) : CString();
  if (tableName.IsEmpty()) return false;
  return GL::CEventDataTab(tableName).DeleteByTypeAndDate(code, stamp);
}

}  // namespace Qn::AM::LC
