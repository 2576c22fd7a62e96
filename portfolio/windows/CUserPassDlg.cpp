/*
 * Checks a typed password in steps, from the cheapest to the login itself, and then opens an
 * account for the user. OnInitDialog binds the password edit, which the other methods need; OnOK
 * logs the user in through the shared login session and only then lets an account be chosen. Each
 * refusal before the login leaves the dialog open with the focus back in the edit.
 * OnRecoverPassword only fills the edit, so its password still goes through OnOK.
 */
#include "portfolio/windows/CUserPassDlg.h"

#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/ChooseLoginAccount.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/db/CSysUserTab.h"
#include "portfolio/ledger/model/LedgerTextChecks.h"
#include "portfolio/windows/PasswordRecovery.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {

namespace userpass {

DialogTemplateBuilder UserPassDlgTemplate() {
  constexpr DWORD kChild = kPortfolioControlStyle;
  DialogTemplateBuilder b(kPortfolioDialogStyle, 186, 60, u"用户密码", 9, u"宋体");
  b.AddControl(kChild, 10, 12, 30, 10, kPortfolioStaticId, kStaticClassAtom, u"密  码");
  b.AddControl(kChild | WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, 44, 10, 132, 13,
               CUserPassDlg::kPasswordId, kEditClassAtom, u"");
  b.AddControl(kChild | WS_TABSTOP, 10, 36, 50, 14, CUserPassDlg::kRecoverPasswordId, kButtonClassAtom, u"取回密码");
  b.AddControl(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 36, 50, 14, IDOK, kButtonClassAtom, u"确定");
  b.AddControl(kChild | WS_TABSTOP, 126, 36, 50, 14, IDCANCEL, kButtonClassAtom, u"取消");
  return b;
}

// Registers the template during static initialisation, under the IDD that the constructor passes
// to CDialog.
const bool kUserPassDlgRegistered = RegisterPortfolioDialog(CUserPassDlg::IDD, UserPassDlgTemplate());

}  // namespace userpass

BEGIN_MESSAGE_MAP(CUserPassDlg, CDialog)
  ON_BN_CLICKED(CUserPassDlg::kRecoverPasswordId, &CUserPassDlg::OnRecoverPassword)
END_MESSAGE_MAP()

BOOL CUserPassDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CString caption;
  caption.Format(u"请输入用户 %s 的密码:", m_userName);
  SetWindowText(caption);
  if (!m_passwordEdit.SubclassDlgItem(kPasswordId, this)) return TRUE;
  m_passwordEdit.SetFocus();
  // FALSE tells the dialog manager that the focus is already set; TRUE would let it choose the
  // control itself.
  return FALSE;
}

// Needs the edit to be bound; OnOK makes sure of that before its first call.
void CUserPassDlg::Refocus(bool empty) {
  if (empty) m_passwordEdit.SetWindowText(u"");
  m_passwordEdit.SetFocus();
}

void CUserPassDlg::OnOK() {
  if (!m_passwordEdit.GetSafeHwnd()) {
    Portfolio::CQnAMModule::LogMsg(u"获取当前输入的登录信息前，获取控件指针失败.");
    return;
  }
  m_password = m_passwordEdit.GetWindowTextString();
  if (m_password.IsEmpty()) {
    AfxMessageBox(u"请填写密码.");
    Refocus(false);
    return;
  }
  // Text of the wrong form is turned away here and never reaches the login session.
  if (!IsValidNameOrPassword(m_password)) {
    AfxMessageBox(u"密码格式不正确(应为3-16位英文字母与数字的组合)");
    Refocus(true);
    return;
  }
  CLoginSession* session = CLoginSession::GetInstance();
  const int result = session->LoginUser(m_userName, m_password);
  // The typed password is kept for an unknown user, since the password was not what failed; a
  // wrong one is emptied below.
  if (result == kUnknownUser) {
    AfxMessageBox(u"找不到用户的信息, 请重新输入");
    Refocus(false);
    return;
  }
  if (result == kWrongPassword) {
    AfxMessageBox(u"密码不正确, 请重新输入.");
    Refocus(true);
    return;
  }
  CUserInfo user;
  // Read after LoginUser, so the copy is of the user who has just logged in and the accounts
  // offered are that user's.
  session->CopyCurrentUser(user);
  const CString account = ChooseLoginAccount(user);
  // An empty choice also stops the condition below before LoginAccount, which is thus not called
  // without an account name.
  if (account.IsEmpty()) AfxMessageBox(u"该用户无操作任何账户的权限！");
  // The user is logged in either way, so the dialog closes either way.
  if (account.IsEmpty() || !session->LoginAccount(user.userName, account)) AfxMessageBox(u"无法登入此账户！");
  EndDialog(IDOK);
}

void CUserPassDlg::OnRecoverPassword() {
  GL::CSysUserTabRow row;
  GL::CSysUserTab().Select(m_userName, row);
  if (row.userName.IsEmpty()) {
    AfxMessageBox(u"找不到用户的信息, 请重新输入");
    return;
  }
  CString password;
  // A recovery that fails or is given up leaves the edit as it was.
  if (!RecoverPassword(row, this, password)) return;
  if (m_passwordEdit.GetSafeHwnd())
    m_passwordEdit.SetWindowText(password);
  else
    Portfolio::CQnAMModule::LogMsg(u"获取密码输入框指针失败.");
}

}  // namespace Qn::AM::UI::DLG
