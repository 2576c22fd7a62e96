/*
 * Offers the logged-in user's accounts in a combo box built from the shared choice template, and
 * copies the box's text to m_accountName on OK.
 */
#include "portfolio/windows/CAccountSelDlg.h"

#include <vector>

#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/windows/ChoiceDlgs.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {

namespace accountsel {

const bool kAccountSelDlgRegistered =
    RegisterPortfolioDialog(CAccountSelDlg::IDD, ChoiceDlgTemplate(u"账户选择", u"删除的是当前账户，请选择下一步要登陆的账户",
                                                                   u"账户名", CAccountSelDlg::kAccountListId));

}  // namespace accountsel

BOOL CAccountSelDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_accounts.SubclassDlgItem(kAccountListId, this)) {
    Portfolio::CQnAMModule::LogMsg(u"获取下拉框(用户列表)控件指针失败.");
    return TRUE;
  }
  CUserInfo user;
  std::vector<CString> accounts;
  if (CLoginSession::GetInstance()->CopyCurrentUser(user)) ListAccountsOfUser(user.userName, kLoginAccess, accounts);
  // Runs even when no user could be copied; the list and the current name are then empty.
  FillChoices(m_accounts, accounts, user.accountName);
  return TRUE;
}

void CAccountSelDlg::OnOK() {
  // The text is taken unchecked and may be empty. If subclassing failed, m_accountName keeps its
  // earlier value and the dialog still ends with IDOK.
  if (m_accounts.GetSafeHwnd()) m_accountName = m_accounts.GetWindowTextString();
  EndDialog(IDOK);
}

}  // namespace Qn::AM::UI::DLG
