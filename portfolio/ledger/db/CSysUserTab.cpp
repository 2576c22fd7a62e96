/*
 * Reads, writes and deletes the ledger's user rows, one per name. Insert starts a row without a
 * last account or login times, which Update can fill in later. DeleteUser hands the user's access
 * rows to CSysUserAccessTab, which may delete accounts too, before it removes the user row.
 */
#include "portfolio/ledger/db/CSysUserTab.h"

#include "portfolio/ledger/db/CSysUserAccessTab.h"
#include "portfolio/ledger/db/SysTableSupport.h"

namespace Qn::AM::GL {

void CSysUserTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(7);
  def.columns[0].Set(u"F_USNAME", kColVarChar, 32);
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_PWD", kColVarChar, 32);
  def.columns[2].Set(u"F_SNDPWD", kColVarChar, 32);
  def.columns[3].Set(u"F_LASTACCOUNT", kColVarChar, 32);
  def.columns[4].Set(u"F_LASTLOGIN", kColDateTime, 0);
  def.columns[5].Set(u"F_LASTLOGOUT", kColDateTime, 0);
  def.columns[6].Set(u"F_REMARK", kColVarChar, 255);
}

void CSysUserTab::Select(const CString& userName, CSysUserTabRow& row) const {
  row.Clear();
  CQnAMRecordSet result;
  QueryAnswer(u"Select * from %s Where F_USNAME=?", {userName}, result);
  const int rows = result.GetRowCount();
  if (rows > 1) {
    CString line;
    line.Format(u"存在 %ld 个用户名为 %s 的记录.", int32_t{rows}, static_cast<const WCHAR*>(userName));
    WriteLedgerLog(line);
  }
  if (rows != 1) return;
  row.userName = result.GetValue(u"F_USNAME", 0);
  row.password = result.GetValue(u"F_PWD", 0);
  row.secondPassword = result.GetValue(u"F_SNDPWD", 0);
  row.lastAccount = result.GetValue(u"F_LASTACCOUNT", 0);
  row.lastLogin = result.GetValue(u"F_LASTLOGIN", 0);
  row.lastLogout = result.GetValue(u"F_LASTLOGOUT", 0);
  row.remark = result.GetValue(u"F_REMARK", 0);
}

int CSysUserTab::Insert(const CSysUserTabRow& row) {
  if (row.userName.IsEmpty()) return 0;
  return ExecuteOnTable(
      u"Insert Into %s (\t\t\t\t\t F_USNAME,\t\t\t\t\t F_PWD,\t\t\t\t\t F_SndPwd,\t\t\t\t\t F_REMARK\t\t\t\t\t ) "
      u"Values (?,?,?,?)",
      {row.userName, row.password, row.secondPassword, row.remark});
}

int CSysUserTab::Update(const CSysUserTabRow& row) {
  if (row.userName.IsEmpty()) return 0;
  // An empty time's assignment is cut out with its value, so the stored time stays.
  CString statement =
      u"Update %s Set \t\t             F_PWD=?,\t\t\t\t\t F_SndPwd=?,\t\t\t\t\t F_LASTACCOUNT=?,\t\t\t\t\t "
      u"F_LASTLOGIN=?,\t\t\t\t\t F_LASTLOGOUT=?,\t\t\t\t\t F_REMARK=? where F_USNAME=?";
  // Values follow the question marks left in the text. With an empty last login and a set last
  // logout, six remain: two passwords, last account, last logout, remark and user name.
  std::vector<_variant_t> values{row.password, row.secondPassword, row.lastAccount};
  if (row.lastLogin.IsEmpty())
    statement.Replace(u"F_LASTLOGIN=?,", u"");
  else
    values.emplace_back(row.lastLogin);
  // Both time assignments end in a comma and F_REMARK always follows, so cutting either or both
  // leaves a valid list.
  if (row.lastLogout.IsEmpty())
    statement.Replace(u"F_LASTLOGOUT=?,", u"");
  else
    values.emplace_back(row.lastLogout);
  values.emplace_back(row.remark);
  values.emplace_back(row.userName);
  return ExecuteOnTable(statement, values);
}

int CSysUserTab::DeleteUser(const CString& userName) {
  CSysUserTabRow row;
  Select(userName, row);
  if (row.userName.IsEmpty()) return 0;
  // The access rows go before the user row: if they cannot be read, the user stays and the call
  // can be repeated. This step also drops the tables of accounts nobody else may use.
  if (!CSysUserAccessTab().DeleteAccessOfUser(userName)) return 0;
  return ExecuteOnTable(u"Delete From %s where F_USNAME=?", {userName});
}

}  // namespace Qn::AM::GL
