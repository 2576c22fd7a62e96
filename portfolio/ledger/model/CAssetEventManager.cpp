/*
 * Supplies two static helpers for rebuilds: one finds the stamp to start from, the other clears
 * stored event records after a moment through the manager it is given.
 */
#include "portfolio/ledger/model/CAssetEventManager.h"

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::LC {

// Only the days are compared, so a state stamped later today keeps its own stamp.
int CAssetEventManager::GetLastStateTime(CString& stamp, const CAssetAccount* account) {
  if (!account || !account->GetDetails()) return kResultMuddled;
  const CString tableName = account->GetEventTableName(CAssetAccount::kAssetStateEventCode);
  if (tableName.IsEmpty()) return kResultMuddled;
  GL::CAssetStateTabRow row;
  if (!GL::CAssetStateTab(tableName).SelectLast(row)) return kResultDatabaseError;
  // A state dated ahead of the server's day cannot be a point to rebuild from.
  stamp = CQnAMDateTime(row.date).GetDate() > GetServerDate() ? GetServerNowText() : row.date;
  return kResultOk;
}

bool CAssetEventManager::DeleteEventRecordsAfter(CAssetEventManager& manager, int date, int time) {
  const CString stamp = CQnAMDateTime(date, time).Format();
  // Tables ahead of the failing one are already cleared: a failure at 25 comes after 0 and 2.
  // Asset states are not among these codes; the rebuild deletes them itself.
  for (const int code : {0, 2, 25, 26, 27})
    if (!manager.DeleteEventRecords(code, stamp)) return false;
  return true;
}

}  // namespace Qn::AM::LC
