#pragma once
// The history-detail table ("HISDETAIL_"): the holdings of each snapshot,
// keyed by (F_DATE, F_SECURITIES_ID), so one snapshot's rows are one key
// range.
#include <vector>

#include "platform/base/CString.h"
#include "portfolio/ledger/db/CEventDataTab.h"
#include "portfolio/ledger/model/CInvestItemRow.h"

namespace Qn::AM::GL {

class CAssetHisDetailTab : public CEventDataTab {
 public:
  explicit CAssetHisDetailTab(const CString& tableName = CString()) : CEventDataTab(tableName) {}

  void GetColDefs(CTableDef& def) const override;
  CString GetNamePrefix() const override { return u"HISDETAIL_"; }

  // Refused without a date or with a security id of 0 or less.
  bool Insert(const LC::CInvestItemRow& row);
  // Appends every holding of the snapshot at the stamp.
  bool SelectAt(const CString& dateTime, std::vector<LC::CInvestItemRow>& rows) const;
  bool SelectAfter(const CString& dateTime, std::vector<LC::CInvestItemRow>& rows) const;
  // Removes the holdings of one snapshot.
  bool DeleteAt(const CString& dateTime);
};

// A holding row from one result row, every field from its own column.
LC::CInvestItemRow ReadInvestItemRow(const CQnAMRecordSet& result, int row);

}  // namespace Qn::AM::GL
