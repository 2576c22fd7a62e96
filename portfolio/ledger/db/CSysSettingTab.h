#pragma once
// SysSetting: one row per account with the names of its settings tables
// (configuration, interest rates, interest-payment days, charge rates).
#include "platform/base/CString.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CCommonTab.h"
#include "portfolio/ledger/db/CTableRecord.h"

namespace Qn::AM::GL {

class CSysSettingTab : public CCommonTab {
 public:
  static constexpr const WCHAR* kTableName = SysTableNames[5];  // "SysSetting"

  CSysSettingTab() : CCommonTab(kTableName) {}

  // F_NAME (key), F_MAINSETTING, F_InterestRate, F_InterestPay, F_ChargeRate.
  void GetColDefs(CTableDef& def) const override;

  // Clears the record, then fills it when exactly one row has the key; two
  // or more rows leave it empty and write "系统设置记录不唯一( key, n)." to the log.
  void Select(const CString& key, CSysSettingTabRec& rec) const;
  // 0 without running anything when the record is empty.
  int Insert(const CSysSettingTabRec& rec);

  // Creates the rate, payment, charge-rate and configuration tables (the
  // first three with their default rows), then inserts the row under a new
  // key. On failure whatever was made is dropped and the record is cleared:
  // an empty key afterwards means failure.
  void CreateNew(CSysSettingTabRec& rec);
  // The same under the names and the key the record holds.
  void CreateFromRecord(CSysSettingTabRec& rec);
  // Drops every table the record names, going on past a failure (logged);
  // false at once for an empty record, false when a drop failed.
  bool DropTables(const CSysSettingTabRec& rec);
  // Drops the row's tables and deletes the row; 0 when the row is missing or
  // a drop failed.
  int Delete(const CString& key);

 private:
  void Create(CSysSettingTabRec& rec, bool keepNames);
};

}  // namespace Qn::AM::GL
