#pragma once
// SysAssetEvent: one row per account with the names of its six event tables
// (cash, trades, interest to cash, bonus, rights, asset states).
#include "platform/base/CString.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CCommonTab.h"
#include "portfolio/ledger/db/CTableRecord.h"

namespace Qn::AM::GL {

class CSysAssetEventTab : public CCommonTab {
 public:
  static constexpr const WCHAR* kTableName = SysTableNames[4];  // "SysAssetEvent"

  CSysAssetEventTab() : CCommonTab(kTableName) {}

  // F_NAME (key), F_FUND, F_TRADE, F_INTERESTTOCASH, F_BONUS, F_RIGHT,
  // F_ASSETSTATE.
  void GetColDefs(CTableDef& def) const override;

  // Clears the record, then fills it when exactly one row has the key; two
  // or more rows leave it empty and write "资产组合不唯一( key, n )." to the log.
  void Select(const CString& key, CSysAssetEventTabRec& rec) const;
  // 0 without running anything when the record is empty.
  int Insert(const CSysAssetEventTabRec& rec);

  // Creates the six tables in order, then inserts the row under a new key.
  // On failure whatever was made is dropped and the record is cleared (a
  // failed cash table leaves the record as it is): an empty key afterwards
  // means failure.
  void CreateNew(CSysAssetEventTabRec& rec);
  // The same under the names and the key the record holds.
  void CreateFromRecord(CSysAssetEventTabRec& rec);
  // Drops every table the record names, going on past a failure (logged);
  // false at once for an empty record, false when a drop failed.
  bool DropTables(const CSysAssetEventTabRec& rec);
  // Drops the row's tables and deletes the row; 0 when the row is missing or
  // a drop failed.
  int Delete(const CString& key);

 private:
  void Create(CSysAssetEventTabRec& rec, bool keepNames);
  bool DropNamedTables(const CSysAssetEventTabRec& rec);
};

}  // namespace Qn::AM::GL
