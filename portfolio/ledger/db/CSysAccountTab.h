#pragma once
// SysAssetAccount: the ledger's accounts (portfolios). An account's row names
// its SysAccountDetail, SysAssetEvent and SysSetting rows, which in turn name
// the account's thirteen tables; the cascades here create and drop them all
// together.
#include "platform/base/CString.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CCommonTab.h"
#include "portfolio/ledger/db/CTableRecord.h"

namespace Qn::AM::GL {

class CSysAccountTab : public CCommonTab {
 public:
  static constexpr const WCHAR* kTableName = SysTableNames[2];  // "SysAssetAccount"

  CSysAccountTab() : CCommonTab(kTableName) {}

  // F_ACCOUNT (key), F_TYPE, F_ACCOUNTDETAIL, F_ASSETCHANGEEVENT, F_SETTING,
  // F_CREATETIME, F_CREATOR, F_MODIFYTIME, F_LASTVISITOR, F_LASTVISITTIME.
  void GetColDefs(CTableDef& def) const override;

  // Clears the record, then fills it when exactly one row has the name; two
  // or more rows leave it empty and write "账户不唯一.( name)" to the log.
  void Select(const CString& accountName, CSysAccountTabRec& rec) const;
  // 0 without running anything when the record is empty. The last visitor
  // and its time are not written.
  int Insert(const CSysAccountTabRec& rec);
  // Writes every column of the account's row; an empty create, modify or
  // last-visit time leaves that column out, so the stored time stays.
  int Update(const CSysAccountTabRec& rec);
  // Writes F_TYPE of the account's row alone; true when the statement ran,
  // also when no row has the name.
  bool UpdateType(const CString& accountName, int32_t type);

  // Creates the account: its detail, event and setting rows with their
  // thirteen tables, then its row (type 0, modified = created). 1 when the
  // account exists already (nothing is touched) or was created; 0 for an
  // empty name or a failure, after whatever was made is removed again.
  int CreateAccountTables(const CString& accountName, const CString& creator, const CString& createTime);
  // Drops the account's tables and system rows, going on past a failed step
  // (logged), then deletes its row and answers that statement's result; 1
  // when there is no such account.
  int DeleteAccount(const CString& accountName);
};

}  // namespace Qn::AM::GL
