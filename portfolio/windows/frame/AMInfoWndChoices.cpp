// The strip's two lists: filling them, and switching user or account (or
// making a new one) from them.
#include <algorithm>
#include <vector>

#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/PortfolioTexts.h"
#include "portfolio/windows/frame/AMInfoWnd.h"

namespace Qn::AM::UI {

namespace {

using Portfolio::CQnAMModule;

// A copy of the logged-in user's record; false when nobody is logged in.
bool CopyLoggedInUser(CUserInfo& user) {
  CLoginSession* session = CLoginSession::GetInstance();
  const auto hold = session->Hold();
  const CUserInfo* current = session->GetCurrentUser();
  if (!current) return false;
  user = *current;
  return true;
}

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
  if (!CopyLoggedInUser(user)) return;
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
  m_userList.SetCurSel(std::max(FindListEntry(m_userList, userName), 0));
}

void AMInfoWnd::SelectAccount(const CString& accountName) {
  // No entry rather than one that claims an account which is not open.
  m_accountList.SetCurSel(accountName.IsEmpty() ? -1 : FindListEntry(m_accountList, accountName));
}

void AMInfoWnd::OnUserSelChange() {
  CString chosen = m_userList.GetWindowTextString();
  CUserInfo user;
  if (!CopyLoggedInUser(user) || chosen == user.userName) return;
  if (chosen == kNewUserEntry) chosen = NewUser();
  if (chosen.IsEmpty() || !SwitchUser(chosen)) {
    SelectUser(user.userName);
    return;
  }
  ReloadLists();
  UpdateTotals();
  RefreshPage();
}

void AMInfoWnd::OnAccountSelChange() {
  CString chosen = m_accountList.GetWindowTextString();
  CUserInfo user;
  if (!CopyLoggedInUser(user)) return;
  const bool wantsNew = chosen == kNewAccountEntry;
  if (wantsNew) {
    chosen = NewAccount();
    if (chosen.IsEmpty()) {
      SelectAccount(user.accountName);
      return;
    }
  }
  if (chosen != user.accountName && !OpenAccount(user.userName, chosen)) {
    SelectAccount(CString());
    ShowTotals(false);
  }
  if (wantsNew) ReloadLists();
  UpdateTotals();
  RefreshPage();
}

bool AMInfoWnd::OpenAccount(const CString& userName, const CString& accountName) {
  CLoginSession* session = CLoginSession::GetInstance();
  if (session->IsAccountLoaded()) session->UnloadAccount();
  if (session->LoginAccount(userName, accountName)) return true;
  CQnAMModule::ReportMsg(kCannotOpenAccountText, Portfolio::kReportBox);
  return false;
}

void AMInfoWnd::RefreshPage() {
  if (m_frame && ::IsWindow(m_frame->m_hWnd)) m_frame->SendMessage(WM_AM_REFRESH_PAGE);
}

// Until the add-user, create-account and user password dialogs come, the
// three actions only say so in the log and choose nothing.
CString AMInfoWnd::NewUser() {
  CQnAMModule::ReportMsg(u"新建用户: 增加用户的对话框尚未提供.", Portfolio::kReportLog);
  return CString();
}

CString AMInfoWnd::NewAccount() {
  CQnAMModule::ReportMsg(u"新建账户: 创建账户的对话框尚未提供.", Portfolio::kReportLog);
  return CString();
}

bool AMInfoWnd::SwitchUser(const CString& /*userName*/) {
  CQnAMModule::ReportMsg(u"切换用户: 用户密码对话框尚未提供.", Portfolio::kReportLog);
  return false;
}

}  // namespace Qn::AM::UI
