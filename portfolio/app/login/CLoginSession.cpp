#include "portfolio/app/login/CLoginSession.h"

#include "portfolio/app/login/PasswordHash.h"
#include "portfolio/ledger/db/CSysUserTab.h"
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
    if (hash.IsEmpty()) return;
    *text = hash;
    changed = true;
  }
  if (changed) GL::CSysUserTab().Update(row);
}

}  // namespace

CLoginSession* CLoginSession::GetInstance() {
  static CLoginSession session;
  return &session;
}

CUserInfo* CLoginSession::GetCurrentUser() {
  const auto hold = Hold();
  return m_user.userName.IsEmpty() ? nullptr : &m_user;
}

int CLoginSession::LoginUser(const CString& userName, const CString& password) {
  GL::CSysUserTabRow row;
  GL::CSysUserTab().Select(userName, row);
  if (row.userName.IsEmpty()) return kUnknownUser;
  if (!VerifyPassword(row.password, password)) return kWrongPassword;
  HashClearTexts(row);
  const auto hold = Hold();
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
  table.Select(m_user.userName, row);
  if (!row.userName.IsEmpty()) {
    row.lastLogout = GetServerNowText();
    row.lastLogin = m_user.loginTime;
    row.lastAccount = m_user.accountName;
    table.Update(row);
  }
  // A user deleted while logged in is logged out all the same.
  m_user.Clear();
}

}  // namespace Qn::AM
