#pragma once
// SysUser: the ledger's users. The passwords are stored as the caller gives
// them; the login windows decide their form.
#include "platform/base/CString.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CCommonTab.h"

namespace Qn::AM::GL {

// One SysUser row, its seven columns in order; times as "yyyy-mm-dd hh:mm:ss".
struct CSysUserTabRow {
  CString userName;
  CString password;
  CString secondPassword;
  CString lastAccount;
  CString lastLogin;
  CString lastLogout;
  CString remark;

  void Clear() { *this = CSysUserTabRow(); }
};

class CSysUserTab : public CCommonTab {
 public:
  static constexpr const WCHAR* kTableName = SysTableNames[0];  // "SysUser"

  CSysUserTab() : CCommonTab(kTableName) {}

  // F_USNAME (key), F_PWD, F_SNDPWD, F_LASTACCOUNT, F_LASTLOGIN,
  // F_LASTLOGOUT, F_REMARK.
  void GetColDefs(CTableDef& def) const override;

  // Clears the row, then fills it when exactly one row has the name; two or
  // more rows leave it empty and write "存在 n 个用户名为 name 的记录." to the log.
  void Select(const CString& userName, CSysUserTabRow& row) const;
  // Name, passwords and remark; 0 without running anything for an empty name.
  int Insert(const CSysUserTabRow& row);
  // Every column of the user's row; an empty last-login or last-logout time
  // leaves that column out, so the stored time stays. 0 without running
  // anything for an empty name.
  int Update(const CSysUserTabRow& row);
  // Removes the user's access rows (and every account nobody else may use),
  // then the user's row; 0 when the user does not exist or a step fails.
  int DeleteUser(const CString& userName);
};

}  // namespace Qn::AM::GL
