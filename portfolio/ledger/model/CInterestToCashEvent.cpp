/*
 * Pays the accrued interest into the account's cash and records the payment. Execute adds it to
 * usable and total cash, writes the state row and then resets the accrual. Save stores the amount
 * Execute left in m_amount, so it has to run after it.
 */
#include "portfolio/ledger/model/CInterestToCashEvent.h"

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CInterestToCashTab.h"
#include "portfolio/ledger/model/AssetEventConventions.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"

namespace Qn::AM::LC {

namespace {

constexpr const char16_t* kSettlementRemark = u"结息日";

}  // namespace

CInterestToCashEvent::CInterestToCashEvent(int date, int time, int type, CAssetDetails* details)
    : CAssetChangeEvent(date, time, type, details) {}

int CInterestToCashEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  // F_CASHINTEREST is zeroed at the end of a successful run, so Save depends on this copy.
  m_amount = details->F_CASHINTEREST;
  if (!details->AddUsableCash(m_amount)) return kResultShortOfCash;
  if (!details->AddTotalCash(m_amount)) return kResultMuddled;
  // The interest stays accrued when its payment could not be recorded.
  if (!SaveStateRecord()) return kResultDatabaseError;
  details->F_CASHINTEREST = 0;
  return kResultOk;
}

bool CInterestToCashEvent::Save() {
  const CAssetDetails* details = GetDetails();
  if (!details || !details->account) return false;
  const CString tableName = details->account->GetEventTableName(kType);
  if (tableName.IsEmpty()) return false;
  GL::CInterestToCashTab table(tableName);
  GL::CInterestToCashTabRow row;
  row.date = GetStampText();
  row.type = GetType();
  row.interest = m_amount;
  row.remark = kSettlementRemark;
  // Clearing this stamp first lets a repeated save replace the payment instead of adding a second
  // one.
  table.DeleteAt(row.date);
  return table.Insert(row);
}

bool CInterestToCashEvent::SaveStateRecord() {
  CAssetDetails* details = GetDetails();
  if (!details || !details->account) return false;
  // Interest-income totals read the interest paid from this row's profit.
  CString remark;
  // Rounds the remark alone: 12.3456 reads 12.35 there, while the row gets the full amount.
  remark.Format(u"结息日,获得利息收入%.2f", m_amount);
  return WriteAssetStateRow(*details->account,
                            MakeCashStateRow(*details, GetDate(), GetTime(), GetType(), m_amount, remark));
}

// Answers success and leaves the row written by Execute as it is.
bool CInterestToCashEvent::UpdateStateRecord() { return true; }

}  // namespace Qn::AM::LC
