/*
 * Registers the merge dialog's template at static initialization, then runs the dialog in two
 * steps. Opening it subclasses the list and fills it with the logged-in user's accounts. OK checks
 * the new name first and the selection second, then hands the selected names to MergeAccounts on
 * the shared login session. Merging changes which account that session has loaded, so a failed run
 * has to restore it before the user can try again.
 */
#include "portfolio/windows/CAccountMergeDlg.h"

#include <vector>

#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/model/LedgerTextChecks.h"
#include "portfolio/windows/AccountList.h"
#include "portfolio/windows/CListCtrlWrapper.h"
#include "portfolio/windows/PortfolioResource.h"
#include "portfolio/windows/PortfolioTexts.h"

namespace Qn::AM::UI::DLG {

namespace accountmerge {

DialogTemplateBuilder AccountMergeDlgTemplate() {
  constexpr DWORD kChild = kPortfolioControlStyle;
  DialogTemplateBuilder b(kPortfolioDialogStyle, 190, 220, u"账户合并", 9, u"宋体");
  b.AddControl(kChild, 7, 7, 176, 10, kPortfolioStaticId, kStaticClassAtom, u"请按住ctrl键选择两个以上账户进行合并");
  // LVS_SHOWSELALWAYS keeps the chosen rows visible while the focus is in the name box;
  // LVS_SINGLESEL must stay off, or Ctrl could not add a second row.
  b.AddControl(kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 7, 20, 176, 120,
               CAccountMergeDlg::kListId, u"SysListView32", u"");
  b.AddControl(kChild, 7, 150, 40, 10, kPortfolioStaticId, kStaticClassAtom, u"新账户名");
  b.AddControl(kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, 148, 133, 13, CAccountMergeDlg::kNewNameId,
               kEditClassAtom, u"");
  b.AddControl(kChild, 7, 166, 176, 20, kPortfolioStaticId, kStaticClassAtom,
               u"注: 只能由3-16个英文字母，数字和下划线组成。");
  b.AddControl(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 77, 198, 50, 14, IDOK, kButtonClassAtom, u"确定");
  b.AddControl(kChild | WS_TABSTOP, 133, 198, 50, 14, IDCANCEL, kButtonClassAtom, u"取消");
  return b;
}

const bool kAccountMergeDlgRegistered = RegisterPortfolioDialog(CAccountMergeDlg::IDD, AccountMergeDlgTemplate());

constexpr const WCHAR* kNoUserText = u"帐户列表对话框初始化时获取用户信息失败.";

}  // namespace accountmerge

BOOL CAccountMergeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The result is kept because OnOK reads the list: without a subclassed list the dialog still
  // opens, but OK just logs and returns.
  m_hasList = GetDlgItem(kListId) && m_list.SubclassDlgItem(kListId, this);
  if (!m_hasList) {
    Portfolio::CQnAMModule::LogMsg(u"获取帐户列表框指针失败.");
    return TRUE;
  }
  SetUpAccountList(m_list);
  CUserInfo user;
  if (!CLoginSession::GetInstance()->CopyCurrentUser(user)) {
    Portfolio::CQnAMModule::LogMsg(accountmerge::kNoUserText);
    return TRUE;
  }
  m_userName = user.userName;
  FillAccountList(m_list, m_userName);
  if (CWnd* name = GetDlgItem(kNewNameId)) name->SetWindowText(kDefaultNewName);
  return TRUE;
}

void CAccountMergeDlg::OnOK() {
  CWnd* nameEdit = GetDlgItem(kNewNameId);
  if (!m_hasList || !nameEdit) {
    Portfolio::CQnAMModule::LogMsg(m_hasList ? u"合并后帐户名失败." : u"获取帐户列表框指针失败.");
    return;
  }
  const CString newName = nameEdit->GetWindowTextString();
  if (!IsValidNameOrPassword(newName)) {
    AfxMessageBox(kBadAccountNameText);
    nameEdit->SetWindowText(u"");
    nameEdit->SetFocus();
    return;
  }
  CListCtrlWrapper list(&m_list);
  std::vector<int> rows;
  list.GetSelectedItems(rows);
  // Merging needs two sources: with one row selected the dialog stays open and the typed name is
  // kept.
  if (rows.size() < 2) {
    AfxMessageBox(u"请选择两个以上帐户进行合并!");
    return;
  }
  std::vector<CString> accounts;
  for (const int row : rows) accounts.push_back(m_list.GetItemText(row, 0));
  CLoginSession* session = CLoginSession::GetInstance();
  CUserInfo user;
  // Copied before the merge, since user.accountName is the record of which account to log in again
  // if it fails.
  if (!session->CopyCurrentUser(user)) {
    Portfolio::CQnAMModule::LogMsg(accountmerge::kNoUserText);
    return;
  }
  m_userName = user.userName;
  bool created = false;
  const int result = MergeAccounts(*session, accounts, newName, created);
  if (result == 0) {
    EndDialog(IDOK);
    return;
  }
  // Every source was logged in and released in turn, whatever the failure.
  if (session->IsAccountLoaded()) session->UnloadAccount();
  // Deletes only what this run created. When the name was already taken, created must be false, or
  // the existing account of that name would be lost.
  if (created) DeleteAccount(newName, user.userName);
  if (!user.accountName.IsEmpty()) session->LoginAccount(user.userName, user.accountName);
  if (result == kAccountExists) {
    AfxMessageBox(kAccountNameTakenText);
    // Leaves just the first row selected, so the sources have to be picked again before the next
    // OK.
    list.ClearSelection();
    list.SelectItem(0);
    return;
  }
  FillAccountList(m_list, m_userName);
  AfxMessageBox(u"帐户合并失败");
}

}  // namespace Qn::AM::UI::DLG
