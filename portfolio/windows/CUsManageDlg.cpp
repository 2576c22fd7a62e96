/*
 * Shows the portfolio users in a report list and runs the dialogs that add and modify them.
 * OnInitDialog binds the list control and adds its columns, then FillUsers loads the rows from the
 * user table; adding a user loads them again, while a modification changes its one cell in place.
 * CheckPassword stands before modifying and deleting alike. The handlers work on m_list, so the
 * binding has to come first.
 */
#include "portfolio/windows/CUsManageDlg.h"

#include <vector>

#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/PasswordHash.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CQnAMRecordSet.h"
#include "portfolio/windows/CAddUserDlg.h"
#include "portfolio/windows/CInputDlg.h"
#include "portfolio/windows/CListCtrlWrapper.h"
#include "portfolio/windows/CModifyUsDlg.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {

namespace usmanage {

// Positions and sizes are in dialog units; the control ids are those the message map and
// OnInitDialog look for.
DialogTemplateBuilder UsManageDlgTemplate() {
  constexpr DWORD kChild = kPortfolioControlStyle;
  constexpr DWORD kButton = kChild | WS_TABSTOP;
  DialogTemplateBuilder b(kPortfolioDialogStyle, 360, 180, u"用户管理", 9, u"宋体");
  b.AddControl(kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 7, 7, 346, 144,
               CUsManageDlg::kListId, u"SysListView32", u"");
  b.AddControl(kButton, 7, 159, 56, 14, CUsManageDlg::kAddId, kButtonClassAtom, u"添加用户");
  b.AddControl(kButton, 69, 159, 56, 14, CUsManageDlg::kDeleteId, kButtonClassAtom, u"删除用户");
  b.AddControl(kButton, 131, 159, 56, 14, CUsManageDlg::kModifyId, kButtonClassAtom, u"修改用户");
  b.AddControl(kButton, 297, 159, 56, 14, IDCANCEL, kButtonClassAtom, u"返回");
  return b;
}

// The initialiser is what registers the template, as the program's statics are set up; the
// constant only gives the call a place to run.
const bool kUsManageDlgRegistered = RegisterPortfolioDialog(CUsManageDlg::IDD, UsManageDlgTemplate());

// The titles become columns in this order, so they have to follow the Column enum, whose values
// address the cells in FillUsers. A title too many does not compile, but one too few leaves a null
// pointer at the end.
constexpr const WCHAR* kColumnTitles[CUsManageDlg::kColumnCount] = {
    u"用户名", u"帐户数", u"登入日期", u"上次登入帐户", u"上一次登入日期", u"上一次登出日期", u"备注"};

}  // namespace usmanage

// The return button has no entry here: IDCANCEL is handled by CDialog itself.
BEGIN_MESSAGE_MAP(CUsManageDlg, CDialog)
  ON_BN_CLICKED(CUsManageDlg::kAddId, &CUsManageDlg::OnAddUser)
  ON_BN_CLICKED(CUsManageDlg::kDeleteId, &CUsManageDlg::OnDeleteUser)
  ON_BN_CLICKED(CUsManageDlg::kModifyId, &CUsManageDlg::OnModifyUser)
END_MESSAGE_MAP()

BOOL CUsManageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Without the list the dialog still opens, only empty; FillUsers checks the handle again for its
  // other callers.
  if (!GetDlgItem(kListId) || !m_list.SubclassDlgItem(kListId, this)) {
    Portfolio::CQnAMModule::LogMsg(u"获取用户列表框件指针失败。");
    return TRUE;
  }
  CListCtrlWrapper list(&m_list);
  for (const WCHAR* title : usmanage::kColumnTitles) list.AddColumn(title);
  FillUsers();
  return TRUE;
}

void CUsManageDlg::FillUsers() {
  if (!m_list.GetSafeHwnd()) {
    Portfolio::CQnAMModule::LogMsg(u"获取用户列表控件指针失败.");
    return;
  }
  CQnAMRecordSet users;
  const CString sql = GL::TableStatement(u"Select * from %s order by F_LASTLOGOUT desc", GL::CSysUserTab::kTableName);
  // Returning before DeleteAllItems keeps the old rows on display when the query fails or finds
  // nobody.
  if (!CDBConnection::Query(sql, users) || users.GetRowCount() == 0) return;
  CUserInfo loggedIn;
  CLoginSession::GetInstance()->CopyCurrentUser(loggedIn);
  CListCtrlWrapper list(&m_list);
  m_list.DeleteAllItems();
  for (int i = 0; i < users.GetRowCount(); ++i) {
    const CString name = users.GetValue(u"F_USNAME", i);
    std::vector<CString> accounts;
    ListAccountsOfUser(name, kLoginAccess, accounts);
    CString count;
    count.Format(u"%d", static_cast<int>(accounts.size()));
    // The cells are written to the row AddRow returns, not to i, so they stay with their name
    // wherever the list puts it.
    const int row = list.AddRow(name);
    m_list.SetItemText(row, kAccountsColumn, count);
    // Only the logged-in user has a current login time; the other rows keep this cell empty. The
    // comparison is exact in letter case.
    if (name == loggedIn.userName) m_list.SetItemText(row, kLoginColumn, loggedIn.loginTime);
    m_list.SetItemText(row, kLastAccountColumn, users.GetValue(u"F_LASTACCOUNT", i));
    m_list.SetItemText(row, kLastLoginColumn, users.GetValue(u"F_LASTLOGIN", i));
    m_list.SetItemText(row, kLastLogoutColumn, users.GetValue(u"F_LASTLOGOUT", i));
    m_list.SetItemText(row, kRemarkColumn, users.GetValue(u"F_REMARK", i));
  }
  list.AutoSizeColumns();
}

void CUsManageDlg::OnAddUser() {
  CListCtrlWrapper list(&m_list);
  CAddUserDlg add(this);
  while (add.DoModal() == IDOK) {
    // Only a name already listed loops back to the same dialog object, with its row selected
    // behind it. Once CreateUser has been called, its result ends the method, whether the user was
    // created or not.
    if (const int row = list.FindItem(add.m_user.userName); row >= 0) {
      AfxMessageBox(u"用户已经存在");
      list.ClearSelection();
      list.SelectItem(row);
      continue;
    }
    const int result = CreateUser(add.m_user);
    if (result == kUserExists) {
      AfxMessageBox(u"用户已存在！");
    } else if (result != 0) {
      AfxMessageBox(u"创建用户失败, 错误原因请查看日志文件.");
    } else {
      FillUsers();
      m_listsChanged = true;
    }
    return;
  }
}

bool CUsManageDlg::CheckPassword(const GL::CSysUserTabRow& user, const WCHAR* captionFormat) {
  if (user.userName.IsEmpty()) return false;
  CString caption;
  caption.Format(captionFormat, user.userName);
  while (true) {
    // Each try gets a new input box, so a wrong password is not carried into the next one; '*'
    // masks the typing.
    CInputDlg input(caption, u'*', this);
    if (input.DoModal() != IDOK) return false;
    if (VerifyPassword(user.password, input.GetText())) return true;
    AfxMessageBox(u"密码错误，请重新输入.");
  }
}

void CUsManageDlg::OnModifyUser() {
  CListCtrlWrapper list(&m_list);
  int row = list.GetFirstSelected();
  if (row < 0) {
    // With no row selected, an empty list returns silently, a list of one takes that row, and a
    // longer one asks for a selection.
    if (m_list.GetItemCount() > 1) AfxMessageBox(u"请先选择要修改的用户.");
    if (m_list.GetItemCount() != 1) return;
    row = 0;
    list.SelectItem(row);
  }
  GL::CSysUserTabRow user;
  GL::CSysUserTab().Select(m_list.GetItemText(row, kNameColumn), user);
  if (!CheckPassword(user, u"请输入用户 %s 的密码:")) return;
  CModifyUsDlg modify(this);
  // Only the name is handed to the dialog; the changed data is read back from the same m_userInfo.
  modify.m_userInfo.userName = user.userName;
  if (modify.DoModal() != IDOK) return;
  if (modify.m_userInfo.userName.IsEmpty()) {
    AfxMessageBox(u"获取用户信息失败.");
    return;
  }
  if (UpdateUser(modify.m_userInfo) != 0) {
    AfxMessageBox(u"修改用户信息失败.");
    return;
  }
  // The remark is the one column rewritten here, so the rows are not refilled and the selection
  // stays.
  m_list.SetItemText(row, kRemarkColumn, modify.m_userInfo.remark);
}

}  // namespace Qn::AM::UI::DLG
