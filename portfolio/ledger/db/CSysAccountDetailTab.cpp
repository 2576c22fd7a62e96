/*
 * Manages an account's detail row together with the three data tables it names. Creation makes the
 * tables first and inserts the row last; deletion drops the tables first and removes the row last.
 * The row is thus written once its tables exist, and it is kept while a drop has failed. Table
 * names travel in the record, which CreateNew and CreateFromRecord fill in for the caller.
 */
#include "portfolio/ledger/db/CSysAccountDetailTab.h"

#include "platform/base/NumberParse.h"
#include "portfolio/ledger/db/CAssetHisDetailTab.h"
#include "portfolio/ledger/db/CAssetHisOutlineTab.h"
#include "portfolio/ledger/db/CInvestItemTab.h"
#include "portfolio/ledger/db/SysTableSupport.h"

namespace Qn::AM::GL {
void CSysAccountDetailTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(9);
  def.columns[0].Set(u"F_NAME", kColVarChar, 64);
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_TOTALCASH", kColFloat, 0);
  def.columns[2].Set(u"F_USEABLECASH", kColFloat, 0);
  def.columns[3].Set(u"F_STOCKVALUE", kColFloat, 0);
  def.columns[4].Set(u"F_CASHINTEREST", kColFloat, 0);
  def.columns[5].Set(u"F_ASSETSHARES", kColFloat, 0);
  def.columns[6].Set(u"F_INVESTMENTITEMS", kColVarChar, 64);
  def.columns[7].Set(u"F_ASSETHISOUTLINE", kColVarChar, 64);
  def.columns[8].Set(u"F_ASSETHISDETAIL", kColVarChar, 64);
}

// Clearing first means a missing key, a failed query and a duplicate key all leave the same empty
// record, which callers such as Delete test with IsEmpty.
void CSysAccountDetailTab::Select(const CString& key, CSysAccountDetailTabRec& rec) const {
  rec.Clear();
  CQnAMRecordSet result;
  QueryAnswer(u"Select * from %s where F_NAME=?", {key}, result);
  const int rows = result.GetRowCount();
  if (rows > 1) {
    CString line;
    line.Format(u"资产组合不唯一( %s, %ld ).", static_cast<const WCHAR*>(key), int32_t{rows});
    WriteLedgerLog(line);
  }
  // No row is a quiet miss; more than one has just been logged, and neither fills the record.
  if (rows != 1) return;
  // The texts are handed over by position, so the column list must keep the order that FromValues
  // expects.
  std::vector<CString> values;
  for (const WCHAR* column : {u"F_NAME", u"F_TOTALCASH", u"F_USEABLECASH", u"F_STOCKVALUE", u"F_CASHINTEREST",
                              u"F_ASSETSHARES", u"F_INVESTMENTITEMS", u"F_ASSETHISOUTLINE", u"F_ASSETHISDETAIL"})
    values.push_back(result.GetValue(column, 0));
  rec.FromValues(values);
}

int CSysAccountDetailTab::Insert(const CSysAccountDetailTabRec& rec) {
  if (rec.IsEmpty()) return 0;
  return ExecuteOnTable(
      u"Insert Into %s \t\t\t\t\t (F_NAME, F_TOTALCASH, F_USEABLECASH, F_STOCKVALUE, F_CASHINTEREST,F_ASSETSHARES,"
      u"F_INVESTMENTITEMS,F_ASSETHISOUTLINE,F_ASSETHISDETAIL) Values \t\t\t\t\t (?,?,?,?,?,?,?,?,?)",
      {rec.key, rec.totalCash, rec.usableCash, rec.stockValue, rec.cashInterest, rec.assetShares, rec.investItems,
       rec.hisOutline, rec.hisDetail});
}

// The key is bound last because its placeholder stands in the Where clause, unlike in Insert,
// where it comes first.
int CSysAccountDetailTab::Update(const CSysAccountDetailTabRec& rec) {
  if (rec.IsEmpty()) return 0;
  return ExecuteOnTable(
      u"Update %s Set F_TOTALCASH=?,\t\t\t\t\t F_USEABLECASH=?, \t\t\t\t\t F_STOCKVALUE=?,\t\t\t\t\t "
      u"F_CASHINTEREST=?, \t\t\t\t\t F_ASSETSHARES=?,\t\t\t\t\t F_INVESTMENTITEMS=?,\t\t\t\t\t "
      u"F_ASSETHISOUTLINE=?,\t\t\t\t\t F_ASSETHISDETAIL=?\t\t\t\t\t Where F_NAME=?",
      {rec.totalCash, rec.usableCash, rec.stockValue, rec.cashInterest, rec.assetShares, rec.investItems,
       rec.hisOutline, rec.hisDetail, rec.key});
}

void CSysAccountDetailTab::CreateNew(CSysAccountDetailTabRec& rec) { Create(rec, false); }

void CSysAccountDetailTab::CreateFromRecord(CSysAccountDetailTabRec& rec) { Create(rec, true); }

// Builds the tables one after another, and each failure undoes the earlier steps before returning.
// With keepNames the tables take the names already in the record, and its key is kept too.
void CSysAccountDetailTab::Create(CSysAccountDetailTabRec& rec, bool keepNames) {
  // An empty name is the failure signal; nothing has been made yet at this point, so there is
  // nothing to drop.
  const CString items = CreateAccountTable<CInvestItemTab>(rec.investItems, keepNames);
  if (items.IsEmpty()) {
    WriteLedgerLog(u"创建投资组合表失败.");
    return;
  }
  rec.investItems = items;

  const CString outline = CreateAccountTable<CAssetHisOutlineTab>(rec.hisOutline, keepNames);
  if (outline.IsEmpty()) {
    WriteLedgerLog(u"生成历史资产概况失败.");
    // A failed drop is logged with the table's name and does not stop the clean-up, since the
    // creation has failed either way.
    if (!DropAccountTable<CInvestItemTab>(items))
      WriteLedgerLog(u"(生成历史资产概况失败后)删除投资组合表(%s)失败.", items);
    return;
  }
  rec.hisOutline = outline;

  const CString detail = CreateAccountTable<CAssetHisDetailTab>(rec.hisDetail, keepNames);
  if (detail.IsEmpty()) {
    WriteLedgerLog(u"生成历史资产详情失败.");
    if (!DropAccountTable<CInvestItemTab>(items))
      WriteLedgerLog(u"(生成历史资产详情失败后)删除投资组合表(%s)失败.", items);
    if (!DropAccountTable<CAssetHisOutlineTab>(outline))
      WriteLedgerLog(u"(生成历史资产详情失败后)删除历史资产概况表(%s)失败.", outline);
    return;
  }
  rec.hisDetail = detail;

  // A new key is made after all three tables exist, just before the row that carries it.
  if (!keepNames) rec.key = MakeSysRowKey(GetTableName());
  if (Insert(rec)) return;
  WriteLedgerLog(u"创建数据表后增加资产组合记录失败.");
  // The drop must come before the Clear, because the record holds the table names and an empty
  // record drops nothing.
  DropTables(rec);
  rec.Clear();
}

// The helper gathers the outcome of the three drops, so one failure does not keep the later tables
// from being tried.
bool CSysAccountDetailTab::DropTables(const CSysAccountDetailTabRec& rec) {
  if (rec.IsEmpty()) return false;
  AccountTableDrops drops;
  drops.Drop<CInvestItemTab>(rec.investItems, u"删除投资项表失败(%s).");
  drops.Drop<CAssetHisOutlineTab>(rec.hisOutline, u"删除投资项表失败(%s).");
  drops.Drop<CAssetHisDetailTab>(rec.hisDetail, u"删除投资项表失败(%s).");
  return drops.AllDropped();
}

int CSysAccountDetailTab::Delete(const CString& key) {
  CSysAccountDetailTabRec rec;
  Select(key, rec);
  // Also ends here when several rows share the key, because Select leaves the record empty then;
  // no table or row is touched.
  if (rec.IsEmpty()) return 0;
  // The row holds the names of the tables, so it must outlast them: deleting it after a failed
  // drop would lose the name of a table that still exists.
  if (!DropTables(rec)) {
    WriteLedgerLog(u"删除相关的资产数据表失败(%s).", key);
    return 0;
  }
  return ExecuteOnTable(u"Delete From %s where F_NAME=?", {key});
}

}  // namespace Qn::AM::GL
