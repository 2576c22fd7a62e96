/*
 * Makes, records and drops an account's four settings tables. Create builds the rate, payment,
 * charge-rate and configuration tables in turn, puts each returned name in the record and inserts
 * the row at the end; Delete selects the row by key, drops what it names and then deletes it. The
 * undo in Create is written out per step, with the names held in locals, while the complete set
 * goes through DropTables.
 */
#include "portfolio/ledger/db/CSysSettingTab.h"

#include "portfolio/ledger/db/CChargeRateTab.h"
#include "portfolio/ledger/db/CConfigTab.h"
#include "portfolio/ledger/db/CInterestPayTab.h"
#include "portfolio/ledger/db/CInterestRateTab.h"
#include "portfolio/ledger/db/SysTableSupport.h"

namespace Qn::AM::GL {

void CSysSettingTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(5);
  const WCHAR* const names[] = {u"F_NAME", u"F_MAINSETTING", u"F_InterestRate", u"F_InterestPay", u"F_ChargeRate"};
  for (int i = 0; i < 5; ++i) def.columns[i].Set(names[i], kColVarChar, 64);
  def.columns[0].primaryKey = 1;
}

void CSysSettingTab::Select(const CString& key, CSysSettingTabRec& rec) const {
  rec.Clear();
  CQnAMRecordSet result;
  QueryAnswer(u"Select * from %s where F_NAME=?", {key}, result);
  const int rows = result.GetRowCount();
  if (rows > 1) {
    CString line;
    line.Format(u"系统设置记录不唯一( %s, %ld).", static_cast<const WCHAR*>(key), int32_t{rows});
    WriteLedgerLog(line);
  }
  if (rows != 1) return;
  std::vector<CString> values;
  // FromValues takes the strings by position, so this order must stay: the configuration name
  // comes second here, though Create makes that table last.
  for (const WCHAR* column : {u"F_NAME", u"F_MAINSETTING", u"F_InterestRate", u"F_InterestPay", u"F_ChargeRate"})
    values.push_back(result.GetValue(column, 0));
  rec.FromValues(values);
}

int CSysSettingTab::Insert(const CSysSettingTabRec& rec) {
  if (rec.IsEmpty()) return 0;
  return ExecuteOnTable(
      u"Insert Into %s (F_NAME, F_MAINSETTING,\t\t\t\t\t F_InterestRate,\t\t\t\t\t F_InterestPay,\t\t\t\t\t "
      u"F_ChargeRate) \t\t\t\t\t Values (?,?,?,?,?)",
      {rec.key, rec.mainSetting, rec.interestRate, rec.interestPay, rec.chargeRate});
}

void CSysSettingTab::CreateNew(CSysSettingTabRec& rec) { Create(rec, false); }

void CSysSettingTab::CreateFromRecord(CSysSettingTabRec& rec) { Create(rec, true); }

void CSysSettingTab::Create(CSysSettingTabRec& rec, bool keepNames) {
  const CString rate = CreateAccountTable<CInterestRateTab>(rec.interestRate, keepNames);
  if (rate.IsEmpty()) {
    WriteLedgerLog(u"创建利率表失败.");
    return;
  }
  rec.interestRate = rate;

  const CString pay = CreateAccountTable<CInterestPayTab>(rec.interestPay, keepNames);
  if (pay.IsEmpty()) {
    WriteLedgerLog(u"创建付息表失败.");
    // Each failure drops the tables made so far: the rate table here, payment and rate after a
    // failed charge-rate table, all three after a failed configuration table. A table added to the
    // sequence must join the undo of every later step.
    if (!DropAccountTable<CInterestRateTab>(rate)) WriteLedgerLog(u"(创建付息表失败后)删除利率表(%s)失败.", rate);
    return;
  }
  rec.interestPay = pay;

  const CString charge = CreateAccountTable<CChargeRateTab>(rec.chargeRate, keepNames);
  if (charge.IsEmpty()) {
    WriteLedgerLog(u"生成费率表失败.");
    if (!DropAccountTable<CInterestPayTab>(pay)) WriteLedgerLog(u"(生成费率表失败后)删除付息表(%s)失败.", pay);
    if (!DropAccountTable<CInterestRateTab>(rate)) WriteLedgerLog(u"(生成费率表失败后)删除利率表(%s)失败.", rate);
    return;
  }
  rec.chargeRate = charge;

  const CString config = CreateAccountTable<CConfigTab>(rec.mainSetting, keepNames);
  if (config.IsEmpty()) {
    WriteLedgerLog(u"生成费率表失败.");
    if (!DropAccountTable<CInterestPayTab>(pay)) WriteLedgerLog(u"(生成费率表失败后)删除付息表(%s)失败.", pay);
    if (!DropAccountTable<CInterestRateTab>(rate)) WriteLedgerLog(u"(生成费率表失败后)删除利率表(%s)失败.", rate);
    if (!DropAccountTable<CChargeRateTab>(charge)) WriteLedgerLog(u"(生成费率表失败后)删除利率表(%s)失败.", charge);
    return;
  }
  rec.mainSetting = config;

  // Given only after the fourth table, so for CreateNew the key, not the other names, tells
  // whether it worked.
  if (!keepNames) rec.key = MakeSysRowKey(GetTableName());
  if (Insert(rec)) return;
  WriteLedgerLog(u"创建数据表后增加系统设置组合记录失败.");
  // A new row has its key by now, so the empty-record test in DropTables lets it pass; Clear must
  // follow, as it wipes the names to drop.
  DropTables(rec);
  rec.Clear();
}

bool CSysSettingTab::DropTables(const CSysSettingTabRec& rec) {
  if (rec.IsEmpty()) return false;
  AccountTableDrops drops;
  drops.Drop<CInterestRateTab>(rec.interestRate, u"删除利率表失败( %s )");
  drops.Drop<CInterestPayTab>(rec.interestPay, u"删除付息表失败( %s )");
  drops.Drop<CChargeRateTab>(rec.chargeRate, u"删除费率表失败( %s )");
  drops.Drop<CConfigTab>(rec.mainSetting, u"删除费率表失败( %s )");
  return drops.AllDropped();
}

int CSysSettingTab::Delete(const CString& key) {
  CSysSettingTabRec rec;
  Select(key, rec);
  // Tables are dropped only for a row that was found, and a failed drop keeps the row with its
  // names.
  if (rec.IsEmpty() || !DropTables(rec)) return 0;
  return ExecuteOnTable(u"Delete From %s Where F_NAME=?", {key});
}

}  // namespace Qn::AM::GL
