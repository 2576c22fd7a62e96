/*
 * Keeps an account's figures and holdings in memory and moves them to and from the database. Load
 * and Save work on the current state, RestoreAt on the history tables. Load supplies the table
 * names that the other methods need: SaveSummary writes them back and SaveHoldings empties and
 * refills the table they name. The valuations price the holdings in memory, while profit, interest
 * and trade lookups go to the account's event tables through the account link.
 */
#include "portfolio/ledger/model/CAssetDetails.h"

#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetHisDetailTab.h"
#include "portfolio/ledger/db/CAssetHisOutlineTab.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CInvestItemTab.h"
#include "portfolio/ledger/db/CSysAccountDetailTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"

namespace Qn::AM::LC {

CAssetDetails::CAssetDetails(const CString& name) : m_name(name) { holdings.reserve(4); }

bool CAssetDetails::Load() {
  GL::CSysAccountDetailTabRec rec;
  GL::CSysAccountDetailTab().Select(m_name, rec);
  F_TOTALCASH = rec.totalCash;
  F_USEABLECASH = rec.usableCash;
  F_STOCKVALUE = rec.stockValue;
  F_ASSETSHARES = rec.assetShares;
  F_CASHINTEREST = rec.cashInterest;
  // A missing name stops here, with the figures above already taken but the old table names and
  // holdings still in place.
  if (rec.investItems.IsEmpty() || rec.hisOutline.IsEmpty() || rec.hisDetail.IsEmpty()) return false;
  m_investItems = rec.investItems;
  m_hisOutline = rec.hisOutline;
  m_hisDetail = rec.hisDetail;

  // Read into a local vector first, so a failed read leaves the previous holdings as they were.
  std::vector<CInvestItemRow> rows;
  if (!GL::CInvestItemTab(m_investItems).SelectAll(rows)) return false;
  holdings = std::move(rows);
  return true;
}

bool CAssetDetails::Save() {
  // Both results are taken before they are joined; SaveSummary() && SaveHoldings() would skip the
  // holdings after a failed summary.
  const bool summary = SaveSummary();
  const bool rows = SaveHoldings();
  return summary && rows;
}

bool CAssetDetails::SaveSummary() {
  GL::CSysAccountDetailTabRec rec;
  rec.key = m_name;
  rec.totalCash = F_TOTALCASH;
  rec.usableCash = F_USEABLECASH;
  rec.stockValue = F_STOCKVALUE;
  rec.cashInterest = F_CASHINTEREST;
  rec.assetShares = F_ASSETSHARES;
  rec.investItems = m_investItems;
  rec.hisOutline = m_hisOutline;
  rec.hisDetail = m_hisDetail;
  return GL::CSysAccountDetailTab().Update(rec) != 0;
}

// Emptying and refilling apart could leave the table empty or half-filled
// after a failure or a kill, and the next login would load fewer holdings.
bool CAssetDetails::SaveHoldings() {
  // Has to be opened before Clear, so that emptying and inserts belong to one unit; an early
  // return leaves the scope without Commit.
  CDBConnection::CTransaction transaction;
  if (!GL::CInvestItemTab(m_investItems).Clear()) return false;
  for (CInvestItemRow& row : holdings)
    if (!row.InsertInto(m_investItems)) return false;
  return transaction.Commit() != 0;
}

int CAssetDetails::RestoreAt(int date, int time) {
  if (m_hisOutline.IsEmpty() || m_hisDetail.IsEmpty()) return kResultMuddled;
  const CString stamp = CQnAMDateTime(date, time).Format();
  GL::CAssetHisOutlineTabRow outline;
  GL::CAssetHisOutlineTab(m_hisOutline).SelectAt(stamp, outline);
  // An empty date means no snapshot has exactly this stamp. That counts as success, so a rebuild
  // can start from an empty account.
  if (outline.date.IsEmpty()) {
    F_TOTALCASH = F_USEABLECASH = F_STOCKVALUE = F_CASHINTEREST = F_ASSETSHARES = 0;
    holdings.clear();
    return 0;
  }
  F_TOTALCASH = outline.totalCash;
  F_USEABLECASH = outline.usableCash;
  F_STOCKVALUE = outline.stockValue;
  F_CASHINTEREST = outline.cashInterest;
  F_ASSETSHARES = outline.assetShares;
  std::vector<CInvestItemRow> rows;
  // The figures are the snapshot's by now while the holdings are still the old ones, so a caller
  // has to put its backup back on failure, as the event manager does with RestoreAfter.
  if (!GL::CAssetHisDetailTab(m_hisDetail).SelectAt(stamp, rows)) return kResultDatabaseError;
  holdings = std::move(rows);
  return 0;
}

CString CAssetDetails::GetSnapshotTimeAtOrBefore(int date, int time) const {
  if (!m_hisOutline.IsEmpty()) {
    // With snapshots at 15:30 on 1 and 4 March, a moment on 3 March gives the one of 1 March.
    const CString last =
        GL::CAssetHisOutlineTab(m_hisOutline).GetLastDateOnOrBefore(CQnAMDateTime(date, time).Format());
    if (!last.IsEmpty()) return last;
  }
  // The modify time is not compared with the moment asked for, so it can lie after it; without an
  // account the text is empty.
  return account ? account->GetModifyTime() : CString();
}

namespace {

// With 100 in the figure, -30 leaves 70 and answers true; -120 would give -20, so the figure stays
// 100 and the answer is false. A sum of exactly 0 is accepted.
bool AddCashNotBelowZero(double& figure, double amount) {
  const double sum = figure + amount;
  if (sum < 0) return false;
  figure = sum;
  return true;
}

}  // namespace

// Usable and total cash are checked and changed apart, so a caller moving both has to deal with
// one being accepted and the other refused.
bool CAssetDetails::AddUsableCash(double amount) { return AddCashNotBelowZero(F_USEABLECASH, amount); }

bool CAssetDetails::AddTotalCash(double amount) { return AddCashNotBelowZero(F_TOTALCASH, amount); }

int CAssetDetails::FindHolding(int securityId) const {
  for (size_t i = 0; i < holdings.size(); ++i)
    if (holdings[i].F_SECURITIES_ID == securityId) return static_cast<int>(i);
  return -1;
}

CInvestItemRow* CAssetDetails::GetHolding(int index) {
  if (index < 0 || index >= GetHoldingCount()) return nullptr;
  // Points into the vector: adding, removing or reloading holdings can invalidate it, so it should
  // not be kept across such a change.
  return &holdings[static_cast<size_t>(index)];
}

bool CAssetDetails::RemoveHolding(int index) {
  if (index < 0 || index >= GetHoldingCount()) return false;
  // Later rows move up one place: once index 1 is removed, the old index 2 is 1. Indices from an
  // earlier FindHolding have to be looked up again.
  holdings.erase(holdings.begin() + index);
  return true;
}

void CAssetDetails::GetHoldingIds(std::vector<int>& ids) const {
  ids.clear();
  for (const CInvestItemRow& row : holdings) ids.push_back(row.F_SECURITIES_ID);
}

void CAssetDetails::GetHoldingIdsOfKind(std::vector<int>& ids, int kind) const {
  ids.clear();
  for (const CInvestItemRow& row : holdings)
    if (GetHoldingCategory(row.F_SECURITIES_ID) == kind) ids.push_back(row.F_SECURITIES_ID);
}

// Without an account the answer is false, so details with no account link are valued as for any
// mode other than 2.
bool CAssetDetails::NavForListed() const { return account && account->GetFundTradeMode() == 2; }

// 1000 units at 2.5 and 200 at 10 give 4500, which also replaces F_STOCKVALUE; no holdings give 0.
double CAssetDetails::CalcStockValue() {
  const bool navForListed = NavForListed();
  double sum = 0;
  for (const CInvestItemRow& row : holdings)
    sum += row.F_NUMBER * GetCurrentValuationPrice(row.F_SECURITIES_ID, GetExRateLoadDates(), navForListed);
  F_STOCKVALUE = sum;
  return sum;
}

double CAssetDetails::CalcStockValueOn(int date) {
  const bool navForListed = NavForListed();
  // Fetched once before the loop, so that every holding is priced against the same server day even
  // if midnight passes meanwhile.
  const int today = GetServerDate();
  double sum = 0;
  for (const CInvestItemRow& row : holdings)
    sum += row.F_NUMBER * GetPriceOnDate(GetExRateLoadDates(), date, row.F_SECURITIES_ID, false, navForListed, today);
  F_STOCKVALUE = sum;
  return sum;
}

// Prices as CalcStockValue does, so the result is the funds' part of that sum, but F_STOCKVALUE
// stays untouched.
double CAssetDetails::CalcFundValue() const {
  const bool navForListed = NavForListed();
  double sum = 0;
  for (const CInvestItemRow& row : holdings) {
    if (GetAssetKind(::GetSecurity(row.F_SECURITIES_ID)) != kFundAsset) continue;
    sum += row.F_NUMBER * GetCurrentValuationPrice(row.F_SECURITIES_ID, GetExRateLoadDates(), navForListed);
  }
  return sum;
}

// Summed from the stored state rows, not from memory, so an event's profit counts once its state
// row is in the table.
double CAssetDetails::GetRealizedProfit() const {
  if (!account) return 0;
  return GL::CAssetStateTab(account->GetEventTableName(CAssetAccount::kAssetStateEventCode)).SumRealizedProfit();
}

double CAssetDetails::GetInterestIncome() const {
  if (!account) return 0;
  return GL::CAssetStateTab(account->GetEventTableName(CAssetAccount::kAssetStateEventCode)).SumInterestToCash();
}

bool CAssetDetails::HasTradeBefore(const CString& dateText, int securityId) const {
  if (!account) return false;
  return GL::CTradeTab(account->GetEventTableName(CAssetAccount::kTradeEventCode)).HasTradeBefore(securityId, dateText);
}

}  // namespace Qn::AM::LC
