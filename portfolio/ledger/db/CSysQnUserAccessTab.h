#pragma once
// SysQnUserAccess: created with the other system tables; the ledger itself
// neither reads nor writes it.
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CCommonTab.h"

namespace Qn::AM::GL {

class CSysQnUserAccessTab : public CCommonTab {
 public:
  static constexpr const WCHAR* kTableName = SysTableNames[6];  // "SysQnUserAccess"

  CSysQnUserAccessTab() : CCommonTab(kTableName) {}

  // F_QNUSERNAME (key), F_CLIENT (key), F_ACCESS.
  void GetColDefs(CTableDef& def) const override;
};

}  // namespace Qn::AM::GL
