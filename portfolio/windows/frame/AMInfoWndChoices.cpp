// The strip's two lists: filling them, and switching user or account (or
// making a new one) from them.
#include <algorithm>
#include <vector>

#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/windows/CAddAcDlg.h"
#include "portfolio/windows/CAddUserDlg.h"
#include "portfolio/windows/CUserPassDlg.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/PortfolioTexts.h"
#include "portfolio/windows/frame/AMInfoWnd.h"

namespace Qn::AM::UI {

namespace {

using Portfolio::CQnAMModule;

// Emptying the box also drops its selection, so ReloadLists selects an entry again right after
// each refill.
void RefillList(CComboBox& list, const std::vector<CString>& entries, const WCHAR* lastEntry) {
  list.ResetContent();
  for (const CString& entry : entries) list.AddString(entry);
  list.AddString(lastEntry);
}

// The index of the entry equal to the text (case counts), or -1.
int FindListEntry(const CComboBox& list, const CString& text) {
  CString entry;
  for (int i = 0; i < list.GetCount(); ++i) {
    list.GetLBText(i, entry);
    if (entry == text) return i;
  }
  return -1;
}

}  // namespace

void AMInfoWnd::ReloadLists() {
  CUserInfo user;
  if (!CLoginSession::GetInstance()->CopyCurrentUser(user)) return;
  std::vector<CString> users;
  if (ListUsers(users)) {
    RefillList(m_userList, users, kNewUserEntry);
    SelectUser(user.userName);
  }
  std::vector<CString> accounts;
  if (ListAccountsOfUser(user.userName, kLoginAccess, accounts)) {
    RefillList(m_accountList, accounts, kNewAccountEntry);
    SelectAccount(user.accountName);
  }
}

void AMInfoWnd::SelectUser(const CString& userName) {
  // A missing name gives -1, which max turns into 0, the first entry.
  m_userList.SetCurSel(std::max(FindListEntry(m_userList, userName), 0));
}

void AMInfoWnd::SelectAccount(const CString& accountName) {
  // No entry rather than one that claims an account which is not open.
  m_accountList.SetCurSel(accountName.IsEmpty() ? -1 : FindListEntry(m_accountList, accountName));
}

void AMInfoWnd::OnUserSelChange() {
  CString chosen = m_userList.GetWindowTextString();
  CUserInfo user;
  // Choosing the current user again ends here, before a password is asked for.
  if (!CLoginSession::GetInstance()->CopyCurrentUser(user) || chosen == user.userName) return;
  if (chosen == kNewUserEntry) chosen = NewUser();
  // A newly made user passes through the same password dialog as an existing one. `user` is the
  // copy taken on entry, so a cancelled creation or switch puts the list back on the user who is
  // still logged in.
  if (chosen.IsEmpty() || !SwitchUser(chosen)) {
    SelectUser(user.userName);
    return;
  }
  // The lists go first because they read the new user from the session.
  ReloadLists();
  UpdateTotals();
  RefreshPage();
}

void AMInfoWnd::OnAccountSelChange() {
  CString chosen = m_accountList.GetWindowTextString();
  CUserInfo user;
  if (!CLoginSession::GetInstance()->CopyCurrentUser(user)) return;
  const bool wantsNew = chosen == kNewAccountEntry;
  if (wantsNew) {
    chosen = NewAccount();
    if (chosen.IsEmpty()) {
      SelectAccount(user.accountName);
      return;
    }
  }
  // The account already open skips the login but still gets fresh totals and a fresh page. After a
  // refusal the list can't return to the former account, since OpenAccount has already unloaded
  // it; the empty name gives selection -1 and the total fields go blank.
  if (chosen != user.accountName && !OpenAccount(user.userName, chosen)) {
    SelectAccount(CString());
    ShowTotals(false);
  }
  // Reads the session afresh, as `user` still names the account that was open on entry.
  if (wantsNew) ReloadLists();
  UpdateTotals();
  RefreshPage();
}

bool AMInfoWnd::OpenAccount(const CString& userName, const CString& accountName) {
  CLoginSession* session = CLoginSession::GetInstance();
  // Unloading comes before the login, so a refused login leaves no account open rather than the
  // old one.
  if (session->IsAccountLoaded()) session->UnloadAccount();
  if (session->LoginAccount(userName, accountName)) return true;
  CQnAMModule::ReportMsg(kCannotOpenAccountText, Portfolio::kReportBox);
  return false;
}

void AMInfoWnd::RefreshPage() {
  if (m_frame && ::IsWindow(m_frame->m_hWnd)) m_frame->SendMessage(WM_AM_REFRESH_PAGE);
}

CString AMInfoWnd::NewUser() {
  DLG::CAddUserDlg add(this);
  // A name already taken reopens the dialog; cancelling or any other failure ends the loop with an
  // empty name.
  while (add.DoModal() == IDOK) {
    // This search ignores case, unlike FindListEntry: with "bob" listed, "Bob" is refused. It also
    // finds the list's last entry, so that text can't become a user name.
    if (m_userList.FindStringExact(-1, add.m_user.userName) >= 0) {
      AfxMessageBox(u"用户已经存在");
      continue;
    }
    const int result = CreateUser(add.m_user);
    if (result == 0) return add.m_user.userName;
    // The name can be taken even though the list lacks it, so kUserExists asks again instead of
    // giving up.
    if (result != kUserExists) {
      AfxMessageBox(u"创建用户失败, 错误原因请查看日志文件.");
      return CString();
    }
    AfxMessageBox(u"用户已存在！");
  }
  return CString();
}

CString AMInfoWnd::NewAccount() {
  CUserInfo user;
  // The new account is made under the logged-in user, so without one no dialog opens.
  if (!CLoginSession::GetInstance()->CopyCurrentUser(user)) return CString();
  DLG::CAddAcDlg add(this);
  while (add.DoModal() == IDOK) {
    if (m_accountList.FindStringExact(-1, add.m_accountName) >= 0) {
      AfxMessageBox(kAccountNameTakenText);
      continue;
    }
    const int result = CreateAccount(add.m_accountName, user.userName);
    if (result == 0) return add.m_accountName;
    if (result != kAccountExists) {
      AfxMessageBox(u"创建新帐户失败！");
      return CString();
    }
    AfxMessageBox(u"帐户名已存在！");
  }
  return CString();
}

bool AMInfoWnd::SwitchUser(const CString& userName) { return DLG::CUserPassDlg(userName, this).DoModal() == IDOK; }

}  // namespace Qn::AM::UI
