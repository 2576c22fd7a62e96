/*
 * Stores account rows and runs the cascades that make or remove an account together with the rows
 * and tables it depends on. Select, Insert and Update move a record to and from one row with bound
 * values, while CreateAccountTables and DeleteAccount go through the detail, event and setting
 * tables, whose keys the row holds. Creation makes those three first and the row last, since the
 * row needs their keys; deletion reads the row first to learn them.
 */
#include "portfolio/ledger/db/CSysAccountTab.h"

#include <cstdint>

#include "portfolio/ledger/db/CSysAccountDetailTab.h"
#include "portfolio/ledger/db/CSysAssetEventTab.h"
#include "portfolio/ledger/db/CSysSettingTab.h"
#include "portfolio/ledger/db/SysTableSupport.h"

namespace Qn::AM::GL {

void CSysAccountTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  // Sized before the indexed writes below. A new column needs a higher count here and its own
  // place in the lists of Select, Insert and Update.
  def.columns.SetSize(10);
  def.columns[0].Set(u"F_ACCOUNT", kColVarChar, 32);
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_TYPE", kColInteger, 4);
  def.columns[2].Set(u"F_ACCOUNTDETAIL", kColVarChar, 64);
  def.columns[3].Set(u"F_ASSETCHANGEEVENT", kColVarChar, 64);
  def.columns[4].Set(u"F_SETTING", kColVarChar, 64);
  def.columns[5].Set(u"F_CREATETIME", kColDateTime, 0);
  def.columns[6].Set(u"F_CREATOR", kColVarChar, 32);
  def.columns[7].Set(u"F_MODIFYTIME", kColDateTime, 0);
  def.columns[8].Set(u"F_LASTVISITOR", kColVarChar, 32);
  def.columns[9].Set(u"F_LASTVISITTIME", kColDateTime, 0);
}

void CSysAccountTab::Select(const CString& accountName, CSysAccountTabRec& rec) const {
  rec.Clear();
  CQnAMRecordSet result;
  QueryAnswer(u"Select * from %s Where F_ACCOUNT=?", {accountName}, result);
  const int rows = result.GetRowCount();
  if (rows > 1) {
    CString line;
    line.Format(u"账户不唯一.( %s)", static_cast<const WCHAR*>(accountName));
    WriteLedgerLog(line);
  }
  if (rows != 1) return;
  std::vector<CString> values;
  // FromValues gets bare strings without column names, so this order is the contract; counting
  // from 0, F_MODIFYTIME is values[7], which is picked out again below.
  for (const WCHAR* column : {u"F_ACCOUNT", u"F_TYPE", u"F_ACCOUNTDETAIL", u"F_ASSETCHANGEEVENT", u"F_SETTING",
                              u"F_CREATETIME", u"F_CREATOR", u"F_MODIFYTIME", u"F_LASTVISITOR", u"F_LASTVISITTIME"})
    values.push_back(result.GetValue(column, 0));
  rec.FromValues(values);
  rec.modifyTime = values[7];  // as stored: only an imported row takes the create time
}

int CSysAccountTab::Insert(const CSysAccountTabRec& rec) {
  if (rec.IsEmpty()) return 0;
  // Values pair with the question marks by position: the creator comes before the two times here,
  // although GetColDefs puts F_CREATETIME ahead of F_CREATOR.
  return ExecuteOnTable(
      u"Insert Into %s (F_ACCOUNT, F_TYPE, F_ACCOUNTDETAIL,F_ASSETCHANGEEVENT, F_SETTING,F_CREATOR, "
      u"F_CREATETIME,F_MODIFYTIME)\t\t\t\t\t Values (?, ?, ?, ?,  ?,?,?,?)",
      {rec.account, int32_t{rec.type}, rec.detailKey, rec.eventKey, rec.settingKey, rec.creator,
       DateTimeValue(rec.createTime), DateTimeValue(rec.modifyTime)});
}

int CSysAccountTab::Update(const CSysAccountTabRec& rec) {
  if (rec.IsEmpty()) return 0;
  // An empty time's assignment is cut out with its value, so the stored time stays.
  CString statement =
      u"Update %s \t\t\t\t\t Set F_TYPE = ?,\t\t\t\t\t F_ACCOUNTDETAIL=?,\t\t\t\t\t F_ASSETCHANGEEVENT=?,\t\t\t\t\t "
      u"F_SETTING=?, \t\t\t\t\t F_CREATOR=?, \t\t\t\t\t F_CREATETIME=?, \t\t\t\t\t F_MODIFYTIME=?, \t\t\t\t\t "
      u"F_LASTVISITOR=?, F_LASTVISITTIME=? \t\t\t\t\t Where F_ACCOUNT=?";
  // Values must be added in the order of the question marks left in the text. With all three times
  // set there are ten of each; with all three empty, seven remain: type, three keys, creator, last
  // visitor and account.
  std::vector<_variant_t> values{int32_t{rec.type}, rec.detailKey, rec.eventKey, rec.settingKey, rec.creator};
  if (rec.createTime.IsEmpty())
    statement.Replace(u"F_CREATETIME=?,", u"");
  else
    values.emplace_back(rec.createTime);
  if (rec.modifyTime.IsEmpty())
    statement.Replace(u"F_MODIFYTIME=?,", u"");
  else
    values.emplace_back(rec.modifyTime);
  values.emplace_back(rec.lastVisitor);
  // This is the last assignment, so the comma before it goes too; otherwise the list would end in
  // a comma right before Where and the statement would not parse.
  if (rec.lastVisitTime.IsEmpty())
    statement.Replace(u", F_LASTVISITTIME=?", u" ");
  else
    values.emplace_back(rec.lastVisitTime);
  values.emplace_back(rec.account);
  return ExecuteOnTable(statement, values);
}

bool CSysAccountTab::UpdateType(const CString& accountName, int32_t type) {
  return ExecuteOnTable(u"Update %s Set F_TYPE=? Where F_ACCOUNT=?", {type, accountName});
}

int CSysAccountTab::CreateAccountTables(const CString& accountName, const CString& creator, const CString& createTime) {
  CSysAccountTabRec account;
  Select(accountName, account);
  if (!account.IsEmpty()) return 1;
  if (accountName.IsEmpty()) return 0;

  CSysAccountDetailTab detailTab;
  CSysAccountDetailTabRec detail;
  detailTab.CreateNew(detail);
  // CreateNew returns nothing, so an empty record is the sign of failure; at this point there is
  // nothing else to undo.
  if (detail.IsEmpty()) return 0;

  CSysAssetEventTab eventTab;
  CSysAssetEventTabRec events;
  eventTab.CreateNew(events);
  if (events.IsEmpty()) {
    detailTab.Delete(detail.key);
    return 0;
  }

  CSysSettingTab settingTab;
  CSysSettingTabRec setting;
  settingTab.CreateNew(setting);
  if (setting.IsEmpty()) {
    eventTab.Delete(events.key);
    detailTab.Delete(detail.key);
    return 0;
  }

  account.account = accountName;
  account.type = 0;
  account.detailKey = detail.key;
  account.eventKey = events.key;
  account.settingKey = setting.key;
  account.creator = creator;
  account.createTime = createTime;
  account.modifyTime = createTime;
  if (Insert(account)) return 1;
  eventTab.Delete(events.key);
  detailTab.Delete(detail.key);
  settingTab.Delete(setting.key);
  return 0;
}

int CSysAccountTab::DeleteAccount(const CString& accountName) {
  CSysAccountTabRec account;
  Select(accountName, account);
  if (account.IsEmpty()) return 1;

  CString line;
  if (!CSysAccountDetailTab().Delete(account.detailKey)) {
    line.Format(u"删除资产组合(%s)失败.", static_cast<const WCHAR*>(account.detailKey));
    WriteLedgerLog(line);
  }
  if (!CSysAssetEventTab().Delete(account.eventKey)) {
    line.Format(u"删除资产组合(%s)失败.", static_cast<const WCHAR*>(account.eventKey));
    WriteLedgerLog(line);
  }
  if (!CSysSettingTab().Delete(account.settingKey)) {
    line.Format(u"删除系统设置组合(%s)失败.", static_cast<const WCHAR*>(account.settingKey));
    WriteLedgerLog(line);
  }
  // The row goes last, so a run that stops midway still finds the three keys when repeated; an
  // event or setting row already gone then gives 0, is logged and does not stop the rest.
  return ExecuteOnTable(u"Delete From %s Where F_ACCOUNT=?", {accountName});
}

}  // namespace Qn::AM::GL
