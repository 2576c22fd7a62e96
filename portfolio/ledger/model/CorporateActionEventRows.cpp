#include "portfolio/ledger/model/CorporateActionEventRows.h"

#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CBonusTab.h"
#include "portfolio/ledger/model/AssetEventConventions.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CInvestItemRow.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::LC {

namespace {

constexpr int kBonusStampMoves = 10;
constexpr int kStateStampMoves = 60;

}  // namespace

bool WriteFoundEventState(CAssetDetails* details, bool found, int securityId, int date, int time, int type,
                          double profit, const CString& remark) {
  if (!details || !details->account) return false;
  const CString tableName = details->account->GetEventTableName(CAssetAccount::kAssetStateEventCode);
  if (tableName.IsEmpty()) return false;
  GL::CAssetStateTab table(tableName);
  // State rows are keyed by the second, and the generated events of several
  // holdings share one (a day's dividends of two funds): each keeps to its
  // own security's row, and takes the next second another holding's row
  // leaves free.
  CQnAMDateTime stamp(date, time);
  for (int moves = 0; moves < kStateStampMoves && table.HoldsOtherAt(stamp.Format(), securityId); ++moves)
    stamp.AddSeconds(1);
  if (!found) {
    table.DeleteAtFor(stamp.Format(), securityId);
    return true;
  }
  const int index = details->FindHolding(securityId);
  if (index < 0) return false;
  const CInvestItemRow holding = *details->GetHolding(index);
  return WriteAssetStateRow(*details->account, MakeHoldingStateRow(*details, holding, stamp.GetDate(),
                                                                   stamp.GetTime(), type, profit, remark));
}

bool InsertBonusRowAtFreeStamp(const CAssetDetails* details, int type, GL::CBonusTabRow& row, int date, int time,
                               int daysOn) {
  if (!details || !details->account) return false;
  const CString tableName = details->account->GetEventTableName(type);
  if (tableName.IsEmpty()) return false;
  GL::CBonusTab table(tableName);
  CQnAMDateTime stamp(FindFreeEventStamp(table, date, time, kBonusStampMoves));
  if (daysOn != 0) stamp.AddDays(daysOn);
  row.date = stamp.Format();
  return table.Insert(row);
}

}  // namespace Qn::AM::LC
