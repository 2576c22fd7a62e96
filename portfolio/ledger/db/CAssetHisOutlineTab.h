#pragma once
// The history-outline table ("HISOUTLINE_"): snapshots of an account's totals,
// one per moment; the history-detail table holds each snapshot's holdings.
#include <vector>

#include "platform/base/CString.h"
#include "portfolio/ledger/db/CEventDataTab.h"

namespace Qn::AM::GL {

struct CAssetHisOutlineTabRow {
  CString date;             // F_DATE
  double totalCash = 0;     // F_TOTALCASH
  double usableCash = 0;    // F_USEABLECASH
  double stockValue = 0;    // F_STOCKVALUE
  double assetShares = 0;   // F_ASSETSHARES: the account's units
  double cashInterest = 0;  // F_CASHINTEREST: accrued, not yet paid in
};

class CAssetHisOutlineTab : public CEventDataTab {
 public:
  explicit CAssetHisOutlineTab(const CString& tableName = CString()) : CEventDataTab(tableName) {}

  void GetColDefs(CTableDef& def) const override;
  CString GetNamePrefix() const override { return u"HISOUTLINE_"; }

  // Refused without a date.
  bool Insert(const CAssetHisOutlineTabRow& row);
  // Removes the snapshot at the stamp.
  bool DeleteAt(const CString& dateTime);
  // Fills the row from the snapshot at the stamp; true also when there is none
  // (the row is then unchanged); false only when unbound.
  bool SelectAt(const CString& dateTime, CAssetHisOutlineTabRow& row) const;
  bool SelectAfter(const CString& dateTime, std::vector<CAssetHisOutlineTabRow>& rows) const;
  // The stamp of the newest snapshot at or before the stamp; "" when none.
  CString GetLastDateOnOrBefore(const CString& dateTime) const;
};

}  // namespace Qn::AM::GL
