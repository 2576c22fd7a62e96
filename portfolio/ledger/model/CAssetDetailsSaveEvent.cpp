/*
 * Writes an account's figures and holdings to the two history tables under the event's stamp, from
 * which CAssetDetails::RestoreAt reads them back. The writing is done in Execute, not Save, so the
 * snapshot holds the details as they stand at that point of the run.
 */
#include "portfolio/ledger/model/CAssetDetailsSaveEvent.h"

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetHisDetailTab.h"
#include "portfolio/ledger/db/CAssetHisOutlineTab.h"
#include "portfolio/ledger/model/CAssetDetails.h"

namespace Qn::AM::LC {

CAssetDetailsSaveEvent::CAssetDetailsSaveEvent(int date, int time, int type, CAssetDetails* details,
                                               uint8_t generated)
    : CAssetChangeEvent(date, time, type, details), m_generated(generated) {}

int CAssetDetailsSaveEvent::Execute() {
  if (!GetDetails()) return kResultNoAccount;
  return WriteSnapshot() ? kResultOk : kResultDatabaseError;
}

bool CAssetDetailsSaveEvent::WriteSnapshot() {
  CAssetDetails* details = GetDetails();
  if (!details) return false;
  const CString detailTable = details->GetHisDetailTableName();
  if (detailTable.IsEmpty()) return false;
  const CString stamp = GetStampText();

  GL::CAssetHisOutlineTabRow outline;
  outline.date = stamp;
  outline.totalCash = details->F_TOTALCASH;
  outline.usableCash = details->F_USEABLECASH;
  // Values the holdings at the event day's prices, and through CalcStockValueOn also overwrites
  // F_STOCKVALUE in the live details.
  outline.stockValue = details->CalcStockValueOn(GetDate());
  outline.assetShares = details->F_ASSETSHARES;
  outline.cashInterest = details->F_CASHINTEREST;
  GL::CAssetHisOutlineTab outlineTab(details->GetHisOutlineTableName());
  // Deleting first lets a repeated run replace the row at this stamp instead of adding a second
  // one.
  outlineTab.DeleteAt(stamp);
  if (!outlineTab.Insert(outline)) return false;

  GL::CAssetHisDetailTab detailTab(detailTable);
  detailTab.DeleteAt(stamp);
  for (CInvestItemRow& holding : details->holdings) {
    // The loop goes by reference, so the live holding is stamped too; Insert is given a copy.
    holding.StampRow(GetDate(), GetTime());
    if (!detailTab.Insert(CInvestItemRow(holding))) return false;
  }
  return true;
}

}  // namespace Qn::AM::LC
