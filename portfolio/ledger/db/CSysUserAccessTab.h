#pragma once
// SysUserAccess: which user may use which account, at which access level
// (the levels belong to the portfolio windows; the ledger stores numbers).
// An account that no user may use any more is deleted with its tables.
#include <vector>

#include "core/ado/Variant.h"
#include "platform/base/CString.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CCommonTab.h"

namespace Qn::AM::GL {

// One SysUserAccess row.
struct CSysUserAccessTabRow {
  CString userName;
  CString accountName;
  int access = 0;
};

class CSysUserAccessTab : public CCommonTab {
 public:
  static constexpr const WCHAR* kTableName = SysTableNames[1];  // "SysUserAccess"

  CSysUserAccessTab() : CCommonTab(kTableName) {}

  // F_USNAME (key), F_ACCOUNT (key), F_ACCESS.
  void GetColDefs(CTableDef& def) const override;

  // 1 with the row filled when exactly one row matches; 0 otherwise, with
  // "记录不唯一.( account)" in the log when there are more.
  int Select(const CString& userName, const CString& accountName, CSysUserAccessTabRow& row) const;
  int Exists(const CString& userName, const CString& accountName) const;
  // 0 without running anything when the user or the account name is empty.
  int Insert(const CSysUserAccessTabRow& row);
  // The statement's result, or 1 when there is no such row.
  int Delete(const CString& accountName, const CString& userName);

  // 1 when some user may use the account.
  int AccountHasUsers(const CString& accountName) const;
  // 1 when some user may still use the account, else the result of deleting
  // the account with its tables.
  int DeleteAccountIfNoUsers(const CString& accountName);
  // Deletes every access row of the account; 1 when they could be read.
  int DeleteAccessOfAccount(const CString& accountName);
  // Deletes every access row of the user, and each account that nobody may
  // use afterwards; 1 when the rows could be read.
  int DeleteAccessOfUser(const CString& userName);

  // Runs a SELECT over this table ("%s" the table name, "?" the values bound
  // in order) and appends one row per result row; the number of rows, or -1
  // when the query fails.
  int SelectAccountsOfUser(const CString& sql, std::vector<CSysUserAccessTabRow>& rows,
                           const std::vector<_variant_t>& values = {}) const;
};

}  // namespace Qn::AM::GL
