#pragma once
// SysAccountDetail: one row per account with its cash figures and the names
// of its holdings table and its two history tables.
#include "platform/base/CString.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CCommonTab.h"
#include "portfolio/ledger/db/CTableRecord.h"

namespace Qn::AM::GL {

class CSysAccountDetailTab : public CCommonTab {
 public:
  static constexpr const WCHAR* kTableName = SysTableNames[3];  // "SysAccountDetail"

  CSysAccountDetailTab() : CCommonTab(kTableName) {}

  // F_NAME (key), F_TOTALCASH, F_USEABLECASH, F_STOCKVALUE, F_CASHINTEREST,
  // F_ASSETSHARES (FLOAT each), F_INVESTMENTITEMS, F_ASSETHISOUTLINE,
  // F_ASSETHISDETAIL.
  void GetColDefs(CTableDef& def) const override;

  // Clears the record, then fills it when exactly one row has the key; two
  // or more rows leave it empty and write "资产组合不唯一( key, n )." to the log.
  void Select(const CString& key, CSysAccountDetailTabRec& rec) const;
  // Amounts are stored at full double precision. 0 without running anything
  // when the record is empty.
  int Insert(const CSysAccountDetailTabRec& rec);
  int Update(const CSysAccountDetailTabRec& rec);

  // Creates the holdings, history-outline and history-detail tables, then
  // inserts the row under a new key. On failure whatever was made is dropped
  // and the record is cleared: an empty key afterwards means failure.
  void CreateNew(CSysAccountDetailTabRec& rec);
  // The same under the names and the key the record holds (a table whose
  // name is empty gets a new one).
  void CreateFromRecord(CSysAccountDetailTabRec& rec);
  // Drops every table the record names, going on past a failure (logged);
  // false at once for an empty record, false when a drop failed.
  bool DropTables(const CSysAccountDetailTabRec& rec);
  // Drops the row's tables and deletes the row; 0 when the row is missing or
  // a drop failed (the row then stays).
  int Delete(const CString& key);

 private:
  void Create(CSysAccountDetailTabRec& rec, bool keepNames);
};

}  // namespace Qn::AM::GL
