/*
 * Logs a user in, in two stages: first the user by name and password, then one of that user's
 * accounts. OnInitDialog attaches the two input controls before FillUsers fills the list and the
 * greeting. OnOK closes the dialog only when both stages succeed; a failure in the second stage
 * also withdraws the first through CancelLogin. Creating a user or recovering a password merely
 * prepares the same two fields, so the login itself still has to be confirmed with OK.
 */
#include "portfolio/windows/CLoginDlg.h"

#include <vector>

#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/ChooseLoginAccount.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/db/CSysUserTab.h"
#include "portfolio/ledger/model/LedgerTextChecks.h"
#include "portfolio/windows/CAddUserDlg.h"
#include "portfolio/windows/PasswordRecovery.h"
#include "portfolio/windows/PortfolioResource.h"
#include "portfolio/windows/PortfolioTexts.h"

namespace Qn::AM::UI::DLG {

namespace {

using Portfolio::CQnAMModule;

void Tell(const WCHAR* text) { CQnAMModule::ReportMsg(text, Portfolio::kReportBox); }

DialogTemplateBuilder LoginDlgTemplate() {
  constexpr DWORD kChild = kPortfolioControlStyle;
  DialogTemplateBuilder b(kPortfolioDialogStyle, 198, 100, u"资产管理->用户登录", 8, u"MS Shell Dlg");
  b.AddControl(kChild | ES_READONLY | ES_AUTOHSCROLL, 7, 6, 184, 10, CLoginDlg::kGreetingLine1Id, kEditClassAtom,
               u"");
  b.AddControl(kChild | ES_READONLY | ES_AUTOHSCROLL, 7, 18, 184, 10, CLoginDlg::kGreetingLine2Id, kEditClassAtom,
               u"");
  b.AddControl(kChild, 22, 38, 30, 10, kPortfolioStaticId, kStaticClassAtom, u"用户名");
  // The height of 80 includes the dropped-down list. CBS_DROPDOWNLIST allows only listed names to
  // be picked, and without CBS_SORT the entries stay in the order FillUsers adds them.
  b.AddControl(kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 56, 36, 120, 80, CLoginDlg::kUserListId,
               kComboBoxClassAtom, u"");
  b.AddControl(kChild, 22, 56, 30, 10, kPortfolioStaticId, kStaticClassAtom, u"密  码");
  b.AddControl(kChild | WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, 56, 54, 120, 13,
               CLoginDlg::kPasswordId, kEditClassAtom, u"");
  b.AddControl(kChild | WS_TABSTOP, 7, 78, 42, 14, CLoginDlg::kNewUserId, kButtonClassAtom, u"新用户");
  b.AddControl(kChild | WS_TABSTOP, 53, 78, 42, 14, CLoginDlg::kRecoverPasswordId, kButtonClassAtom, u"取回密码");
  b.AddControl(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 103, 78, 42, 14, IDOK, kButtonClassAtom, u"确定");
  b.AddControl(kChild | WS_TABSTOP, 149, 78, 42, 14, IDCANCEL, kButtonClassAtom, u"取消");
  return b;
}

// The constant exists for its initializer: the template is registered under the dialog's id during
// static initialization, ahead of the first time the dialog is run.
const bool kLoginDlgRegistered = RegisterPortfolioDialog(CLoginDlg::IDD, LoginDlgTemplate());

// Used for names only; ReadInput takes the password exactly as typed, blanks included.
CString TrimmedText(const CWnd& control) {
  CString text = control.GetWindowTextString();
  text.Trim();
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CLoginDlg, CDialog)
  ON_BN_CLICKED(CLoginDlg::kNewUserId, &CLoginDlg::OnNewUser)
  ON_BN_CLICKED(CLoginDlg::kRecoverPasswordId, &CLoginDlg::OnRecoverPassword)
END_MESSAGE_MAP()

BOOL CLoginDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_users.SubclassDlgItem(kUserListId, this);
  m_password.SubclassDlgItem(kPasswordId, this);
  FillUsers();
  // A name is chosen already: the password is what is left to type.
  if (m_password.GetSafeHwnd()) {
    m_password.SetFocus();
    // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the
    // first control with a tab stop.
    return FALSE;
  }
  return TRUE;
}

// When the users cannot be listed, the list and both greeting lines stay empty. The greeting
// depends on the selection, so it is written last.
void CLoginDlg::FillUsers() {
  std::vector<CString> names;
  if (!ListUsers(names)) return;
  CUserInfo defaultUser;
  defaultUser.SetDefaultUser();
  bool firstUse = false;
  // First use means that the default user is the only one listed and has no recorded logout. With
  // a second user in the list the ordinary welcome is shown, whatever the logout field says.
  if (names.size() == 1 && names.front() == defaultUser.userName) {
    GL::CSysUserTabRow row;
    GL::CSysUserTab().Select(defaultUser.userName, row);
    firstUse = row.lastLogout.IsEmpty();
  }
  if (!m_users.GetSafeHwnd()) {
    Portfolio::CQnAMModule::LogMsg(u"获取下拉框(用户列表)控件指针失败.");
    return;
  }
  m_users.ResetContent();
  // The default user is skipped here and added after the loop, so it appears exactly once and
  // last, even when the listing lacks it. Default, abc1 and abc2 become abc1, abc2, default, with
  // abc1 selected; the list has at least one entry to select.
  for (const CString& name : names)
    if (!name.IsEmpty() && name != defaultUser.userName) m_users.AddString(name);
  m_users.AddString(defaultUser.userName);
  m_users.SetCurSel(0);

  CWnd* line1 = GetDlgItem(kGreetingLine1Id);
  CWnd* line2 = GetDlgItem(kGreetingLine2Id);
  if (!line1 || !line2) return;
  CString text;
  if (firstUse) {
    line1->SetWindowText(u"    您还没有建立自己的用户, 请创建用户! 您也可以");
    text.Format(u"使用系统预设的用户QnUser, 默认密码为%s。", defaultUser.password);
    line2->SetWindowText(text);
  } else {
    // Reads the name just selected, so SetCurSel must come before this.
    text.Format(u"欢迎您 %s", m_users.GetWindowTextString());
    line1->SetWindowText(text);
    line2->SetWindowText(u"请输入您的用户密码进入或建立新用户。");
  }
}

bool CLoginDlg::ReadInput(CString& name, CString& password) {
  if (!m_users.GetSafeHwnd() || !m_password.GetSafeHwnd()) {
    Portfolio::CQnAMModule::LogMsg(u"获取当前输入的登录信息前，获取控件指针失败.");
    return false;
  }
  // The name is settled before the password is looked at, so one press of OK reports one problem
  // at most.
  name = TrimmedText(m_users);
  if (name.IsEmpty() || !IsValidNameOrPassword(name)) {
    Tell(name.IsEmpty() ? u"请填写或选择用户名." : u"用户名格式不正确(应为3-16位英文字母与数字的组合)。");
    m_users.SetFocus();
    return false;
  }
  password = m_password.GetWindowTextString();
  if (password.IsEmpty()) {
    Tell(u"请填写密码。");
    m_password.SetFocus();
    return false;
  }
  if (!IsValidNameOrPassword(password)) {
    Tell(u"密码格式不正确(应为3-16位英文字母与数字的组合)。");
    m_password.SetWindowText(u"");
    m_password.SetFocus();
    return false;
  }
  return true;
}

// ReadInput has already told the user about bad input, so its refusal needs no message here. Every
// failure path returns without EndDialog, which keeps the dialog open for another try.
void CLoginDlg::OnOK() {
  CString name;
  CString password;
  if (!ReadInput(name, password)) return;
  CLoginSession* session = CLoginSession::GetInstance();
  const int result = session->LoginUser(name, password);
  if (result == kUnknownUser) {
    Tell(u"找不到用户的信息, 请重新输入。");
    return;
  }
  if (result == kWrongPassword) {
    Tell(u"密码不正确, 请重新输入。");
    m_password.SetWindowText(u"");
    m_password.SetFocus();
    return;
  }
  // Results other than the two above are not told apart. If the copied user has no name, the
  // account stays empty and the next branch cancels the login.
  CUserInfo user;
  session->CopyCurrentUser(user);
  const CString account = user.userName.IsEmpty() ? CString() : ChooseLoginAccount(user);
  // A user without an account is no login: it is taken back before the
  // message, so that a cancel leaves nobody logged in and another try
  // starts from the same user row.
  if (account.IsEmpty()) {
    session->CancelLogin();
    Tell(u"该用户无操作任何账户的权限!");
    return;
  }
  // The user is already logged in at this point, so a refused account must take the user back as
  // well before the dialog waits for new input.
  if (!session->LoginAccount(user.userName, account)) {
    session->CancelLogin();
    Tell(kCannotOpenAccountText);
    return;
  }
  EndDialog(IDOK);
}

void CLoginDlg::OnNewUser() {
  CAddUserDlg add(this);
  if (add.DoModal() != IDOK) return;
  const int result = CreateUser(add.m_user);
  if (result == kUserExists) {
    Tell(u"用户已存在！");
    return;
  }
  if (result != 0) {
    Tell(u"创建用户失败, 错误原因请查看日志文件.");
    return;
  }
  if (!m_users.GetSafeHwnd()) {
    Portfolio::CQnAMModule::LogMsg(u"获取下拉框(用户列表)控件指针失败.");
    return;
  }
  // AddString returns the new entry's index, which selects it straight away; the entry stands
  // after the default user because the list is unsorted.
  m_users.SetCurSel(m_users.AddString(add.m_user.userName));
  if (m_password.GetSafeHwnd())
    m_password.SetWindowText(add.m_user.password);
  else
    Portfolio::CQnAMModule::LogMsg(u"获取密码输入框指针失败.");
}

void CLoginDlg::OnRecoverPassword() {
  if (!m_users.GetSafeHwnd()) {
    Portfolio::CQnAMModule::LogMsg(u"获取用户下拉框指针失败。");
    return;
  }
  const CString name = TrimmedText(m_users);
  if (name.IsEmpty()) {
    Portfolio::CQnAMModule::LogMsg(u"请填入用户名.");
    m_users.SetFocus();
    return;
  }
  // A name that is not found is recognized by the row's user name still being empty after Select.
  GL::CSysUserTabRow row;
  GL::CSysUserTab().Select(name, row);
  if (row.userName.IsEmpty()) {
    Tell(u"找不到用户的信息, 请重新输入!");
    m_users.SetFocus();
    return;
  }
  CString password;
  // On false nothing is written, so the password field keeps what was typed.
  if (!RecoverPassword(row, this, password)) return;
  if (m_password.GetSafeHwnd())
    m_password.SetWindowText(password);
  else
    Portfolio::CQnAMModule::LogMsg(u"获取密码输入框指针失败.");
}

}  // namespace Qn::AM::UI::DLG
