// The user management dialog's deletions.
#include <vector>

#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/windows/CListCtrlWrapper.h"
#include "portfolio/windows/CUserPassDlg.h"
#include "portfolio/windows/CUserSelDlg.h"
#include "portfolio/windows/CUsManageDlg.h"

namespace Qn::AM::UI::DLG {

bool CUsManageDlg::DeleteWithPassword(const CString& userName) {
  GL::CSysUserTabRow user;
  GL::CSysUserTab().Select(userName, user);
  // A user that Select did not find leaves the row's name empty, which CheckPassword refuses
  // without asking.
  if (!CheckPassword(user, u"请输入待删除用户 %s 的密码:")) return false;
  // A failed deletion comes back to this question, so the loop ends with a deletion or with an
  // answer other than yes.
  while (AfxMessageBox(u"删除该用户后所有信息将全部丢失,是否确定删除？", MB_YESNO | MB_ICONQUESTION) == IDYES) {
    if (DeleteUser(userName) == 0) {
      m_listsChanged = true;
      return true;
    }
    AfxMessageBox(u"删除用户失败.");
  }
  return false;
}

void CUsManageDlg::OnDeleteUser() {
  CListCtrlWrapper list(&m_list);
  std::vector<int> rows;
  list.GetSelectedItems(rows);
  if (rows.empty()) {
    AfxMessageBox(u"请先选择要删除的用户.");
    return;
  }
  // At least one user has to remain: with 3 rows listed, selecting 3 is refused while selecting 2
  // goes on.
  if (static_cast<int>(rows.size()) == m_list.GetItemCount()) {
    AfxMessageBox(u"不能删除全部账户！");
    return;
  }
  CUserInfo loggedIn;
  // Copied before another user logs in, so that the name still means the departing user at the
  // last deletion.
  CLoginSession::GetInstance()->CopyCurrentUser(loggedIn);
  CUserInfo defaultUser;
  defaultUser.SetDefaultUser();
  bool loggedInAmong = false;
  CString nextUser;
  // Deletions in this loop leave the list untouched, which keeps the collected row indices right;
  // FillUsers runs only afterwards.
  for (const int row : rows) {
    const CString name = m_list.GetItemText(row, kNameColumn);
    // The default user is refused first, so that it never goes, even when
    // it is the one logged in.
    if (name.CompareNoCase(defaultUser.userName) == 0) {
      AfxMessageBox(u"不能删除系统默认用户.");
    } else if (name.CompareNoCase(loggedIn.userName) == 0) {
      loggedInAmong = true;
      CUserSelDlg next(this);
      if (next.DoModal() == IDOK) nextUser = next.m_userName;
    } else {
      DeleteWithPassword(name);
    }
  }
  // A cancelled choice leaves nextUser empty, which spares the logged-in user and goes on to the
  // refill.
  if (loggedInAmong && !nextUser.IsEmpty()) {
    CUserPassDlg password(nextUser, this);
    if (password.DoModal() == IDOK) {
      DeleteWithPassword(loggedIn.userName);
      // The password dialog has switched the login by now, so both marks are set even when the
      // deletion was declined.
      m_listsChanged = m_currentChanged = true;
    }
    EndDialog(IDOK);
    return;
  }
  FillUsers();
  m_listsChanged = true;
}

}  // namespace Qn::AM::UI::DLG
