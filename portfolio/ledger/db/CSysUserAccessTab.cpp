/*
 * Stores who may use which account and deletes an account once its last user is gone. Query
 * results are turned into plain rows by AccessRowsOf, which the deleting loops walk while each
 * Delete runs its own statements. Removing a user goes through DeleteAccessOfUser, Delete and
 * DeleteAccountIfNoUsers down to CSysAccountTab::DeleteAccount; removing an account's access rows
 * stops at Delete.
 */
#include "portfolio/ledger/db/CSysUserAccessTab.h"

#include "platform/base/NumberParse.h"
#include "portfolio/ledger/db/CSysAccountTab.h"
#include "portfolio/ledger/db/SysTableSupport.h"

namespace Qn::AM::GL {
namespace {

// The (user, account) pairs of a result, read before any of them is deleted.
std::vector<CSysUserAccessTabRow> AccessRowsOf(const CQnAMRecordSet& result) {
  std::vector<CSysUserAccessTabRow> rows;
  for (int row = 0; row < result.GetRowCount(); ++row)
    rows.push_back({result.GetValue(u"F_USNAME", row), result.GetValue(u"F_ACCOUNT", row),
                    ParseDecimalLong(result.GetValue(u"F_ACCESS", row).View())});
  return rows;
}

}  // namespace

void CSysUserAccessTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(3);
  def.columns[0].Set(u"F_USNAME", kColVarChar, 32);
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_ACCOUNT", kColVarChar, 32);
  def.columns[1].primaryKey = 1;
  def.columns[2].Set(u"F_ACCESS", kColSmallInt, 2);
}

int CSysUserAccessTab::Select(const CString& userName, const CString& accountName, CSysUserAccessTabRow& row) const {
  CQnAMRecordSet result;
  QueryAnswer(u"Select * from %s Where F_USNAME=? and F_ACCOUNT=?", {userName, accountName}, result);
  const int rows = result.GetRowCount();
  if (rows > 1) WriteLedgerLog(u"记录不唯一.( %s)", accountName);
  if (rows != 1) return 0;
  // The count is exactly 1 here, so front() is valid; on the earlier return the caller's row is
  // untouched.
  row = AccessRowsOf(result).front();
  return 1;
}

int CSysUserAccessTab::Exists(const CString& userName, const CString& accountName) const {
  CSysUserAccessTabRow row;
  return Select(userName, accountName, row);
}

int CSysUserAccessTab::Insert(const CSysUserAccessTabRow& row) {
  if (row.userName.IsEmpty() || row.accountName.IsEmpty()) return 0;
  return ExecuteOnTable(
      u"Insert Into %s (\t\t\t\t\t F_USNAME,\t\t\t\t\t F_ACCOUNT,\t\t\t\t\t F_ACCESS\t\t\t\t\t ) Values (?,?,?)",
      {row.userName, row.accountName, int32_t{row.access}});
}

// The account comes first here, while Select and Exists take the user first; both are CString, so
// swapped arguments would still compile.
int CSysUserAccessTab::Delete(const CString& accountName, const CString& userName) {
  if (!Exists(userName, accountName)) return 1;
  return ExecuteOnTable(u"Delete From %s where F_USNAME=? and F_ACCOUNT=?", {userName, accountName});
}

int CSysUserAccessTab::AccountHasUsers(const CString& accountName) const {
  CQnAMRecordSet result;
  return QueryAnswer(u"Select * from %s Where F_ACCOUNT=?", {accountName}, result) && result.GetRowCount() > 0;
}

int CSysUserAccessTab::DeleteAccountIfNoUsers(const CString& accountName) {
  if (AccountHasUsers(accountName)) return 1;
  return CSysAccountTab().DeleteAccount(accountName);
}

int CSysUserAccessTab::DeleteAccessOfAccount(const CString& accountName) {
  CQnAMRecordSet result;
  if (!QueryAnswer(u"Select * from %s Where F_ACCOUNT=?", {accountName}, result)) return 0;
  // Only access rows go here; the account and its tables stay, unlike in DeleteAccessOfUser.
  for (const CSysUserAccessTabRow& row : AccessRowsOf(result)) Delete(row.accountName, row.userName);
  return 1;
}

int CSysUserAccessTab::DeleteAccessOfUser(const CString& userName) {
  CQnAMRecordSet result;
  if (!QueryAnswer(u"Select * from %s Where F_USNAME=?", {userName}, result)) return 0;
  for (const CSysUserAccessTabRow& row : AccessRowsOf(result)) {
    // The access row must go first, or AccountHasUsers would still count it and the account would
    // stay. For a user with accounts A and B where B is shared, A is deleted with its tables and B
    // is kept.
    if (Delete(row.accountName, row.userName)) DeleteAccountIfNoUsers(row.accountName);
  }
  return 1;
}

int CSysUserAccessTab::SelectAccountsOfUser(const CString& sql, std::vector<CSysUserAccessTabRow>& rows,
                                            const std::vector<_variant_t>& values) const {
  CQnAMRecordSet result;
  if (!QueryAnswer(sql, values, result)) return -1;
  const std::vector<CSysUserAccessTabRow> found = AccessRowsOf(result);
  rows.insert(rows.end(), found.begin(), found.end());
  // Counts only this query's rows: with 2 rows passed in and 3 found, the vector ends with 5 and
  // the answer is 3. No match gives 0, distinct from the -1 of a failed query.
  return static_cast<int>(found.size());
}

}  // namespace Qn::AM::GL
