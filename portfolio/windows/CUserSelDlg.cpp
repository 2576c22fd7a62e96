/*
 * Offers the users who can take over from the logged-in one in a drop-down list and hands back the
 * chosen name. The template and the filling come from the shared choice helpers.
 */
#include "portfolio/windows/CUserSelDlg.h"

#include <vector>

#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/windows/ChoiceDlgs.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {

namespace usersel {

const bool kUserSelDlgRegistered = RegisterPortfolioDialog(
    CUserSelDlg::IDD,
    ChoiceDlgTemplate(u"用户选择", u"删除的是当前用户，请选择下一步要登陆的用户", u"用户名", CUserSelDlg::kUserListId));

}  // namespace usersel

BOOL CUserSelDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_users.SubclassDlgItem(kUserListId, this)) {
    Portfolio::CQnAMModule::LogMsg(u"获取下拉框(用户列表)控件指针失败.");
    return TRUE;
  }
  CUserInfo user;
  std::vector<CString> names;
  // With nobody logged in no names are fetched, and the list stays empty.
  if (CLoginSession::GetInstance()->CopyCurrentUser(user)) ListUsers(names);
  FillChoices(m_users, names, user.userName);
  return TRUE;
}

void CUserSelDlg::OnOK() {
  // The list allows no free text, so this is one of its entries, or empty when it has none;
  // OnDeleteUser takes an empty name as no choice.
  if (m_users.GetSafeHwnd()) m_userName = m_users.GetWindowTextString();
  EndDialog(IDOK);
}

}  // namespace Qn::AM::UI::DLG
