#pragma once
// SysClientInfo: created with the other system tables; the ledger itself
// neither reads nor writes it.
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CCommonTab.h"

namespace Qn::AM::GL {

class CSysClientInfoTab : public CCommonTab {
 public:
  static constexpr const WCHAR* kTableName = SysTableNames[7];  // "SysClientInfo"

  CSysClientInfoTab() : CCommonTab(kTableName) {}

  // F_CLIENTNAME (key), F_NAME, F_SEX, F_CARDID, F_MOBILEPHONE,
  // F_PHONENUMBER, F_EMAIL, F_ADDRESS, F_POSTCODE, F_REMARK.
  void GetColDefs(CTableDef& def) const override;
};

}  // namespace Qn::AM::GL
