/*
 * Keeps the process's logged-in user and open account behind one re-entrant lock and moves them
 * through login, account load, unload and logout. LoginUser checks the given password against the
 * user's row and fills the user record; LoginAccount then checks access and tables and loads the
 * account object. An empty user name in the record stands for nobody logged in. Methods take the
 * lock themselves and call one another while holding it.
 */
#include "portfolio/app/login/CLoginSession.h"

#include "portfolio/app/login/PasswordHash.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/ledger/db/SysTableSupport.h"
#include "portfolio/ledger/db/CSysUserTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM {

namespace {

// Replaces a clear-text password or protector left by an older ledger with
// its hash; the row is written only when something changed. A failed write
// leaves the clear text for the next login.
void HashClearTexts(GL::CSysUserTabRow& row) {
  bool changed = false;
  for (CString* text : {&row.password, &row.secondPassword}) {
    if (IsPasswordHash(*text)) continue;
    const CString hash = HashPassword(*text);
    // An empty result means that hashing failed. Returning here skips the update, so a first text
    // already replaced in `row` is not written either.
    if (hash.IsEmpty()) return;
    *text = hash;
    changed = true;
  }
  if (changed) GL::CSysUserTab().Update(row);
}

}  // namespace

CLoginSession::CLoginSession() = default;

CLoginSession::~CLoginSession() = default;

CLoginSession* CLoginSession::GetInstance() {
  static CLoginSession session;
  return &session;
}

CUserInfo* CLoginSession::GetCurrentUser() {
  const auto hold = Hold();
  // The pointer leads to the live record, which Logout empties, so a caller needs Hold() around
  // its whole use; CopyCurrentUser's copy outlives the lock.
  return m_user.userName.IsEmpty() ? nullptr : &m_user;
}

bool CLoginSession::CopyCurrentUser(CUserInfo& user) {
  const auto hold = Hold();
  if (m_user.userName.IsEmpty()) return false;
  user = m_user;
  return true;
}

int CLoginSession::LoginUser(const CString& userName, const CString& password) {
  GL::CSysUserTabRow row;
  GL::CSysUserTab().Select(userName, row);
  if (row.userName.IsEmpty()) return kUnknownUser;
  if (!VerifyPassword(row.password, password)) return kWrongPassword;
  HashClearTexts(row);
  const auto hold = Hold();
  // This has to come before the copy below, since Logout writes back and then clears the same
  // record that the copy fills.
  if (!m_user.userName.IsEmpty()) Logout();
  m_user.CopyUserFields(row);
  m_user.loginTime = GetServerNowText();
  return 0;
}

void CLoginSession::Logout() {
  const auto hold = Hold();
  if (m_user.userName.IsEmpty()) return;
  GL::CSysUserTab table;
  GL::CSysUserTabRow row;
  // Reading the row afresh means that the update changes just three texts and keeps the rest as
  // stored, such as a password changed since the login.
  table.Select(m_user.userName, row);
  if (!row.userName.IsEmpty()) {
    row.lastLogout = GetServerNowText();
    row.lastLogin = m_user.loginTime;
    // Has to be taken before UnloadAccount, which empties the name.
    row.lastAccount = m_user.accountName;
    table.Update(row);
  }
  UnloadAccount();
  // A user deleted while logged in is logged out all the same.
  m_user.Clear();
}

void CLoginSession::CancelLogin() {
  const auto hold = Hold();
  UnloadAccount();
  m_user.Clear();
}

int CLoginSession::LoginAccount(const CString& userName, const CString& accountName) {
  CString text;
  if (!CheckUserAccess(userName, accountName)) {
    text.Format(u"(登入时)检查账户信息失败(UsName=%s, UaName=%s).", static_cast<const WCHAR*>(userName),
                static_cast<const WCHAR*>(accountName));
    GL::WriteLedgerLog(text);
    return 0;
  }
  if (!EnsureAccountTables(userName, accountName)) {
    text.Format(u"(登入时)检查账户数据表失败(UsName=%s, UaName=%s).", static_cast<const WCHAR*>(userName),
                static_cast<const WCHAR*>(accountName));
    GL::WriteLedgerLog(text);
    return 0;
  }
  const auto hold = Hold();
  // LoadAccount replaces the object without calling Unload on it, so the account current until now
  // is unloaded first to store its state.
  if (m_account) UnloadAccount();
  const int loaded = LoadAccount(accountName, userName);
  // The name is set here and not in LoadAccount; IsAccountLoaded asks for both the object and the
  // name.
  if (loaded) m_user.accountName = accountName;
  return loaded;
}

int CLoginSession::LoadAccount(const CString& accountName, const CString& userName) {
  const auto hold = Hold();
  m_account = std::make_unique<LC::CAssetAccount>(accountName);
  // A load that failed is not an account to work in; what it loaded is
  // dropped without being stored.
  if (m_account->LoginLoad(userName)) return 1;
  m_account.reset();
  return 0;
}

int CLoginSession::UnloadAccount() {
  const auto hold = Hold();
  // With no account open there is nothing to store, and that counts as success.
  int stored = 1;
  if (m_account) {
    stored = m_account->Unload() ? 1 : 0;
    m_account.reset();
  }
  m_user.accountName.Empty();
  return stored;
}

bool CLoginSession::IsAccountLoaded() {
  const auto hold = Hold();
  return m_account && !m_user.accountName.IsEmpty();
}

LC::CAssetAccount* CLoginSession::GetCurrentAccount() {
  const auto hold = Hold();
  return m_account.get();
}

}  // namespace Qn::AM
