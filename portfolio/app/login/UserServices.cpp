/*
 * Creates, changes, deletes and lists portfolio users and their accounts through the ledger's
 * system tables, turning the tables' answers into result codes. CreateUser makes the default
 * account through CreateAccount, and DeleteUser removes it through DeleteAccount, each under a
 * transaction of its own that is final only at Commit. Passwords arrive in clear and are hashed
 * before a row is written.
 */
#include "portfolio/app/login/UserServices.h"

#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/PasswordHash.h"
#include "portfolio/ledger/db/CCommonTab.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CSysAccountTab.h"
#include "portfolio/ledger/db/CSysUserAccessTab.h"
#include "portfolio/ledger/db/CSysUserTab.h"
#include "portfolio/ledger/db/SysTableSupport.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerTextChecks.h"

namespace Qn::AM {

namespace {

// The names an account is made under: those the dialogs accept, and the
// "<user>_default" that the system makes for a user of an accepted name. An
// account name becomes a folder name in backups, so nothing else is taken.
bool IsAccountNameAllowed(const CString& accountName, const CString& userName) {
  if (IsValidNameOrPassword(accountName)) return true;
  // For user "u1" this admits "u1_default" even where the check above refuses that name; another
  // user's default name gets no such exception.
  return accountName == userName + u"_default" && IsValidNameOrPassword(userName);
}

bool UserExists(const CString& userName) {
  GL::CSysUserTabRow row;
  GL::CSysUserTab().Select(userName, row);
  // A missing row shows by the name staying empty; Select's own answer is not looked at.
  return !row.userName.IsEmpty();
}

}  // namespace

int CheckUserAccess(const CString& userName, const CString& accountName) {
  // An access row alone is not enough: one whose user has no row counts as no access.
  if (!UserExists(userName)) return 0;
  return GL::CSysUserAccessTab().Exists(userName, accountName);
}

int EnsureAccountTables(const CString& userName, const CString& accountName) {
  // LoginAccount comes through here at each account login, so the call has to accept an account
  // that already has its tables.
  if (GL::CSysAccountTab().CreateAccountTables(accountName, userName, u"2008-07-14 14:00:00")) return 1;
  GL::WriteLedgerLog(u"新增用户账户的相关数据表失败.");
  return 0;
}

int CreateDefaultUser() {
  CUserInfo user;
  user.SetDefaultUser();
  const int result = CreateUser(user);
  // An existing user counts as success, so the call can be repeated.
  return result == 0 || result == kUserExists ? 1 : 0;
}

int CreateUser(const CUserInfo& user) {
  if (UserExists(user.userName)) return kUserExists;
  // The last account and the times stay empty in the new row, as this user has not logged in yet.
  GL::CSysUserTabRow row;
  row.userName = user.userName;
  row.password = HashPassword(user.password);
  row.secondPassword = HashPassword(user.secondPassword);
  row.remark = user.remark;
  // Tested before the transaction starts, so a failed hash leaves nothing written.
  if (row.password.IsEmpty() || row.secondPassword.IsEmpty()) return kLedgerFailure;
  // A user without its default account would be refused by every caller.
  CDBConnection::CTransaction transaction;
  if (!GL::CSysUserTab().Insert(row)) return kLedgerFailure;
  // CreateAccount opens its own CTransaction within this one; the user and the account are kept
  // together only by the Commit below.
  if (const int result = CreateAccount(user.userName + u"_default", user.userName); result != 0) return result;
  return transaction.Commit() ? 0 : kLedgerFailure;
}

int CreateAccount(const CString& accountName, const CString& userName) {
  if (!IsAccountNameAllowed(accountName, userName)) return kBadArguments;
  GL::CSysAccountTab accounts;
  GL::CSysAccountTabRec existing;
  accounts.Select(accountName, existing);
  // CreateAccountTables also accepts an existing account, as EnsureAccountTables relies on.
  // Without this test a second user asking for a taken name would be given creator access to that
  // account.
  if (!existing.IsEmpty()) return kAccountExists;
  // An account without its creator's access row could never be opened or
  // deleted, and a retry would find the name taken.
  CDBConnection::CTransaction transaction;
  if (!accounts.CreateAccountTables(accountName, userName, GetServerNowText())) return kLedgerFailure;
  GL::CSysUserAccessTabRow access;
  access.userName = userName;
  access.accountName = accountName;
  access.access = kCreatorAccess;
  if (!GL::CSysUserAccessTab().Insert(access)) return kLedgerFailure;
  return transaction.Commit() ? 0 : kLedgerFailure;
}

int DeleteAccount(const CString& accountName, const CString& userName) {
  GL::CSysUserAccessTab accessTable;
  GL::CSysUserAccessTabRow access;
  // No access row and too low a level get the same answer. Level 3, enough to log in, is refused
  // here, while a creator's 7 passes.
  if (!accessTable.Select(userName, accountName, access) || access.access < kDeleteAccess) return kNoAccountRight;
  if (!GL::CSysAccountTab().DeleteAccount(accountName)) return kLedgerFailure;
  return accessTable.DeleteAccessOfAccount(accountName) ? 0 : kLedgerFailure;
}

int UpdateUser(const CUserInfo& user) {
  GL::CSysUserTab table;
  GL::CSysUserTabRow row;
  // Update is given the stored row with three texts replaced, which is how the last account and
  // times survive.
  table.Select(user.userName, row);
  if (row.userName.IsEmpty()) return kUnknownUser;
  // The text must be in clear: a hash, such as the session's record holds after a login, would be
  // hashed again and the password would no longer match.
  row.password = HashPassword(user.password);
  row.secondPassword = HashPassword(user.secondPassword);
  row.remark = user.remark;
  if (row.password.IsEmpty() || row.secondPassword.IsEmpty()) return kLedgerFailure;
  return table.Update(row) ? 0 : kLedgerFailure;
}

int DeleteUser(const CString& userName) {
  if (!UserExists(userName)) return kUnknownUser;
  // A user half deleted could neither log in nor be made again.
  CDBConnection::CTransaction transaction;
  const CString defaultAccount = userName + u"_default";
  GL::CSysAccountTabRec account;
  GL::CSysAccountTab().Select(defaultAccount, account);
  if (!account.IsEmpty()) {
    // The user's own level decides here too: below kDeleteAccess on the default account, the whole
    // deletion is refused and the user stays. A default account already gone is no obstacle.
    if (const int result = DeleteAccount(defaultAccount, userName); result != 0) return result;
  }
  if (!GL::CSysUserTab().DeleteUser(userName)) return kLedgerFailure;
  return transaction.Commit() ? 0 : kLedgerFailure;
}

int ListUsers(std::vector<CString>& names) {
  CQnAMRecordSet result;
  const CString sql =
      GL::TableStatement(u"Select F_USNAME from %s order by F_LASTLOGOUT desc", GL::CSysUserTab::kTableName);
  if (!CDBConnection::Query(sql, result)) {
    GL::WriteLedgerLog(u"获取系统用户表记录失败.");
    return 0;
  }
  // Names are added behind whatever the caller's list already holds.
  for (int row = 0; row < result.GetRowCount(); ++row) names.push_back(result.GetValue(u"F_USNAME", row));
  return 1;
}

bool ListAccountsOfUser(const CString& userName, int minimumAccess, std::vector<CString>& accounts) {
  std::vector<GL::CSysUserAccessTabRow> rows;
  // The user name and the level fill the two `?` marks in that order. A count of 0 or less leaves
  // `accounts` as it was.
  if (GL::CSysUserAccessTab().SelectAccountsOfUser(u"Select * from %s Where F_USNAME=? and F_Access>=?", rows,
                                                   {userName, int32_t{minimumAccess}}) <= 0)
    return false;
  for (const GL::CSysUserAccessTabRow& row : rows) accounts.push_back(row.accountName);
  return true;
}

}  // namespace Qn::AM
