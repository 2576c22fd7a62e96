/*
 * Collects a new user's details in m_user and checks them one after another before closing with
 * IDOK. Two small helpers read and write controls by id and tolerate a missing one, so most of the
 * code needs no pointer checks. OK rebuilds m_user from the controls on each attempt, which means
 * that after a refusal it holds the rejected entries; a caller should read it only after IDOK.
 */
#include "portfolio/windows/CAddUserDlg.h"

#include "platform/gui/controls/ControlMessages.h"
#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/ledger/model/LedgerTextChecks.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {

namespace adduserdlg {

DialogTemplateBuilder AddUserDlgTemplate() {
  constexpr DWORD kChild = kPortfolioControlStyle;
  constexpr DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  DialogTemplateBuilder b(kPortfolioDialogStyle, 160, 250, u"增加用户", 10, u"宋体");
  b.AddControl(kChild | BS_GROUPBOX, 7, 5, 146, 212, CAddUserDlg::kGroupId, kButtonClassAtom, u"请输入用户信息");
  b.AddControl(kChild, 14, 22, 50, 10, kPortfolioStaticId, kStaticClassAtom, u"用 户 名:");
  b.AddControl(kEdit, 66, 20, 80, 13, CAddUserDlg::kUserNameId, kEditClassAtom, u"");
  b.AddControl(kChild, 14, 40, 50, 10, kPortfolioStaticId, kStaticClassAtom, u"用户密码:");
  b.AddControl(kEdit | ES_PASSWORD, 66, 38, 80, 13, CAddUserDlg::kPasswordId, kEditClassAtom, u"");
  b.AddControl(kChild, 14, 58, 50, 10, kPortfolioStaticId, kStaticClassAtom, u"确认密码:");
  b.AddControl(kEdit | ES_PASSWORD, 66, 56, 80, 13, CAddUserDlg::kConfirmationId, kEditClassAtom, u"");
  b.AddControl(kChild, 14, 76, 50, 10, kPortfolioStaticId, kStaticClassAtom, u"密码保护伞:");
  b.AddControl(kEdit | ES_PASSWORD, 66, 74, 80, 13, CAddUserDlg::kProtectorId, kEditClassAtom, u"");
  b.AddControl(kChild, 14, 94, 132, 10, kPortfolioStaticId, kStaticClassAtom, u"备注(0 - 250个字符)");
  // ES_WANTRETURN makes Enter start a new line in the remark instead of pressing the default
  // button. The rich edit window class has to be registered before the dialog is created.
  b.AddControl(kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 14, 106,
               132, 60, CAddUserDlg::kRemarkId, RICHEDIT_CLASS, u"");
  b.AddControl(kChild, 14, 172, 132, 20, kPortfolioStaticId, kStaticClassAtom,
               u"注1: 用户名,密码格式为3-16位      字母和数字的组合。");
  b.AddControl(kChild, 14, 196, 132, 10, kPortfolioStaticId, kStaticClassAtom, u"注2: 密码保护伞用于取回密码。");
  b.AddControl(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 7, 226, 44, 14, IDOK, kButtonClassAtom, u"确定");
  b.AddControl(kChild | WS_TABSTOP, 58, 226, 44, 14, CAddUserDlg::kResetId, kButtonClassAtom, u"重置");
  b.AddControl(kChild | WS_TABSTOP, 109, 226, 44, 14, IDCANCEL, kButtonClassAtom, u"取消");
  return b;
}

const bool kAddUserDlgRegistered = RegisterPortfolioDialog(CAddUserDlg::IDD, AddUserDlgTemplate());

// A missing control gives an empty string, just as a blank box does; a caller that must tell the
// two apart has to look for the control itself.
CString TrimmedItemText(const CWnd& dialog, UINT id) {
  CString text;
  if (CWnd* control = dialog.GetDlgItem(id)) text = control->GetWindowTextString();
  text.Trim();
  return text;
}

void SetItemText(const CWnd& dialog, UINT id, const CString& text) {
  if (CWnd* control = dialog.GetDlgItem(id)) control->SetWindowText(text);
}

}  // namespace adduserdlg

BEGIN_MESSAGE_MAP(CAddUserDlg, CDialog)
  ON_BN_CLICKED(CAddUserDlg::kResetId, &CAddUserDlg::OnReset)
END_MESSAGE_MAP()

BOOL CAddUserDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The user name decides whether there is anything to preset: with an empty name, other fields
  // filled in by the caller are not shown.
  if (!m_user.userName.IsEmpty()) {
    using adduserdlg::SetItemText;
    SetItemText(*this, kUserNameId, m_user.userName);
    SetItemText(*this, kPasswordId, m_user.password);
    SetItemText(*this, kProtectorId, m_user.secondPassword);
    SetItemText(*this, kRemarkId, m_user.remark);
  }
  return TRUE;
}

void CAddUserDlg::Refocus(UINT id) {
  if (CWnd* control = GetDlgItem(id)) control->SetFocus();
}

void CAddUserDlg::OnOK() {
  using adduserdlg::TrimmedItemText;
  // Starts from a blank record, so fields the caller had set that have no control here are dropped
  // too.
  m_user = CUserInfo();
  m_user.userName = TrimmedItemText(*this, kUserNameId);
  m_user.password = TrimmedItemText(*this, kPasswordId);
  m_user.secondPassword = TrimmedItemText(*this, kProtectorId);
  m_user.remark = TrimmedItemText(*this, kRemarkId);
  if (!IsValidNameOrPassword(m_user.userName)) {
    AfxMessageBox(u"用户名格式不正确, 请重新输入.");
    Refocus(kUserNameId);
    return;
  }
  if (!IsValidNameOrPassword(m_user.password)) {
    AfxMessageBox(u"密码格式不正确, 请重新输入.");
    Refocus(kPasswordId);
    return;
  }
  // Checked separately because a missing box would read as empty and be reported as a mismatch
  // with the password.
  if (!GetDlgItem(kConfirmationId)) {
    AfxMessageBox(u"获取确认密码失败(控件指针为空).");
    return;
  }
  // Both sides are trimmed, so "abc123 " confirms "abc123".
  if (TrimmedItemText(*this, kConfirmationId) != m_user.password) {
    AfxMessageBox(u"两次输入的密码格式不正确, 请重新输入.");
    Refocus(kConfirmationId);
    return;
  }
  if (!IsValidRemark(m_user.remark)) {
    AfxMessageBox(u"备注格式不正确, 请重新输入.");
    Refocus(kRemarkId);
    return;
  }
  EndDialog(IDOK);
}

void CAddUserDlg::OnReset() {
  // Anything but a yes, closing the box included, leaves the controls and m_user untouched.
  if (AfxMessageBox(u"确定要清空所有输入项?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  m_user = CUserInfo();
  for (const UINT id : {kUserNameId, kPasswordId, kConfirmationId, kProtectorId, kRemarkId}) adduserdlg::SetItemText(*this, id, u"");
  Refocus(kUserNameId);
}

}  // namespace Qn::AM::UI::DLG
