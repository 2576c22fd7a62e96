/*
 * Makes and drops the six event tables of an account and keeps their names in one row. CreateNew
 * and CreateFromRecord both run Create, which stores each table's name in the record, sets a new
 * key if one is wanted and inserts the row. Delete goes the other way: it reads the names by key,
 * drops the tables and removes the row only when every drop worked. DropNamedTables serves both
 * the undo in Create and the public DropTables.
 */
#include "portfolio/ledger/db/CSysAssetEventTab.h"

#include <iterator>

#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CBonusTab.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/db/CInterestToCashTab.h"
#include "portfolio/ledger/db/CRightTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/db/SysTableSupport.h"

namespace Qn::AM::GL {

void CSysAssetEventTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(7);
  const WCHAR* const names[] = {u"F_NAME",  u"F_FUND",  u"F_TRADE",     u"F_INTERESTTOCASH",
                                u"F_BONUS", u"F_RIGHT", u"F_ASSETSTATE"};
  for (int i = 0; i < 7; ++i) def.columns[i].Set(names[i], kColVarChar, 64);
  def.columns[0].primaryKey = 1;
}

void CSysAssetEventTab::Select(const CString& key, CSysAssetEventTabRec& rec) const {
  rec.Clear();
  CQnAMRecordSet result;
  QueryAnswer(u"Select * from %s where F_NAME=?", {key}, result);
  const int rows = result.GetRowCount();
  if (rows > 1) {
    CString line;
    line.Format(u"资产组合不唯一( %s, %ld ).", static_cast<const WCHAR*>(key), int32_t{rows});
    WriteLedgerLog(line);
  }
  if (rows != 1) return;
  std::vector<CString> values;
  for (const WCHAR* column :
       {u"F_NAME", u"F_FUND", u"F_TRADE", u"F_INTERESTTOCASH", u"F_BONUS", u"F_RIGHT", u"F_ASSETSTATE"})
    values.push_back(result.GetValue(column, 0));
  rec.FromValues(values);
}

int CSysAssetEventTab::Insert(const CSysAssetEventTabRec& rec) {
  if (rec.IsEmpty()) return 0;
  return ExecuteOnTable(
      u"Insert Into %s \t\t\t\t\t (F_NAME, F_FUND, F_TRADE, F_INTERESTTOCASH,F_BONUS,F_RIGHT, F_ASSETSTATE) Values "
      u"\t\t\t\t\t (?,?,?,?,?,?,?)",
      {rec.key, rec.fund, rec.trade, rec.interestToCash, rec.bonus, rec.right, rec.assetState});
}

void CSysAssetEventTab::CreateNew(CSysAssetEventTabRec& rec) { Create(rec, false); }

void CSysAssetEventTab::CreateFromRecord(CSysAssetEventTabRec& rec) { Create(rec, true); }

void CSysAssetEventTab::Create(CSysAssetEventTabRec& rec, bool keepNames) {
  const CString fund = CreateAccountTable<CFundTab>(rec.fund, keepNames);
  if (fund.IsEmpty()) {
    WriteLedgerLog(u"创建资金表失败.");
    return;
  }
  rec.fund = fund;

  // The remaining five in order; the first failure undoes what was made.
  struct Step {
    CString (*create)(const CString&, bool);
    // Names the record field that a step both reads its wanted name from and writes the made name
    // to; rec.*steps[i].field resolves steps[i].field first, then applies it to rec.
    CString CSysAssetEventTabRec::*field;
    const WCHAR* failure;
  };
  // A table added here needs a line in DropNamedTables too, or the undo below would leave it
  // behind.
  const Step steps[] = {
      {CreateAccountTable<CTradeTab>, &CSysAssetEventTabRec::trade, u"创建交易表失败."},
      {CreateAccountTable<CInterestToCashTab>, &CSysAssetEventTabRec::interestToCash, u"创建结息表失败."},
      {CreateAccountTable<CBonusTab>, &CSysAssetEventTabRec::bonus, u"创建分红送股表失败."},
      {CreateAccountTable<CRightTab>, &CSysAssetEventTabRec::right, u"创建配股表失败."},
      {CreateAccountTable<CAssetStateTab>, &CSysAssetEventTabRec::assetState, u"创建资产明细表失败."},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const CString name = steps[i].create(rec.*steps[i].field, keepNames);
    if (!name.IsEmpty()) {
      rec.*steps[i].field = name;
      continue;
    }
    WriteLedgerLog(steps[i].failure);
    // Only the tables made here are dropped, not names the record came with.
    CSysAssetEventTabRec made;
    // If the bonus table fails, i is 2: made gets the cash, trade and interest-to-cash names, and
    // the other three stay unset. It has no key either, so the drop goes through DropNamedTables,
    // which skips the empty-record test of DropTables.
    made.fund = fund;
    for (size_t j = 0; j < i; ++j) made.*steps[j].field = rec.*steps[j].field;
    if (!DropNamedTables(made)) WriteLedgerLog(u"(删除新增的资产组合记录失败.");
    rec.Clear();
    return;
  }

  // Set only once all six tables exist, since callers take an empty key as failure; it must still
  // come before Insert, which writes it.
  if (!keepNames) rec.key = MakeSysRowKey(GetTableName());
  if (Insert(rec)) return;
  WriteLedgerLog(u"创建数据表后增加资产组合记录失败.");
  // All six tables were made by this call, so the whole record can be dropped; Clear comes after,
  // as it wipes the names.
  if (!DropNamedTables(rec)) WriteLedgerLog(u"(删除新增的资产组合记录失败.");
  rec.Clear();
}

bool CSysAssetEventTab::DropTables(const CSysAssetEventTabRec& rec) {
  if (rec.IsEmpty()) return false;
  return DropNamedTables(rec);
}

bool CSysAssetEventTab::DropNamedTables(const CSysAssetEventTabRec& rec) {
  AccountTableDrops drops;
  drops.Drop<CFundTab>(rec.fund, u"删除资金表失败(%s).");
  drops.Drop<CTradeTab>(rec.trade, u"删除交易表失败(%s).");
  drops.Drop<CInterestToCashTab>(rec.interestToCash, u"删除交易表失败(%s).");
  drops.Drop<CBonusTab>(rec.bonus, u"删除资产表失败(%s).");
  drops.Drop<CRightTab>(rec.right, u"删除资产表失败(%s).");
  drops.Drop<CAssetStateTab>(rec.assetState, u"删除资产表失败(%s).");
  return drops.AllDropped();
}

int CSysAssetEventTab::Delete(const CString& key) {
  CSysAssetEventTabRec rec;
  Select(key, rec);
  if (rec.IsEmpty()) return 0;
  // A failed drop keeps the row, and with it the names of the tables that may still exist.
  if (!DropTables(rec)) {
    WriteLedgerLog(u"删除相关的资产数据表失败(%s).", key);
    return 0;
  }
  return ExecuteOnTable(u"Delete From %s where F_NAME=?", {key});
}

}  // namespace Qn::AM::GL
