#pragma once
// The holdings table ("INVESTITEM_"): an account's current positions, one row
// per security (key F_SECURITIES_ID), rewritten whole when the account's
// details are saved (Clear, then one Insert per holding; not atomic).
#include <vector>

#include "platform/base/CString.h"
#include "portfolio/ledger/db/CDataTab.h"
#include "portfolio/ledger/model/CInvestItemRow.h"

namespace Qn::AM::GL {

class CInvestItemTab : public CDataTab {
 public:
  explicit CInvestItemTab(const CString& tableName = CString()) : CDataTab(tableName) {}

  void GetColDefs(CTableDef& def) const override;
  CString GetNamePrefix() const override { return u"INVESTITEM_"; }

  // Refused without a date or with a security id of 0 or less.
  bool Insert(const LC::CInvestItemRow& row);
  // Deletes every row.
  bool Clear();
  // Appends every row in the database's order.
  bool SelectAll(std::vector<LC::CInvestItemRow>& rows) const;
};

}  // namespace Qn::AM::GL
