/*
 * Edits one user's password, protector and remark and leaves the result in m_userInfo; storing it
 * is up to the caller. The user name steers everything: LoadUser uses it to fetch the stored row,
 * and clears it when there is none, after which OnReset does nothing and OnConfirm refuses. The
 * loaded values are not put into the fields, so the user starts from blank ones. OnConfirm reads
 * and checks the fields in turn, stops at the first problem and closes with IDOK only at its end.
 */
#include "portfolio/windows/CModifyUsDlg.h"

#include "platform/gui/controls/ControlMessages.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/db/CSysUserTab.h"
#include "portfolio/ledger/model/LedgerTextChecks.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {

namespace {

void TellUser(const WCHAR* text) { Portfolio::CQnAMModule::ReportMsg(text, Portfolio::kReportBox); }

DialogTemplateBuilder ModifyUsDlgTemplate() {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  constexpr DWORD kPassword = kChild | WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL;
  DialogTemplateBuilder b(kPortfolioDialogStyle, 147, 234, u"修改用户信息", 10, u"宋体");
  b.AddControl(kChild | BS_GROUPBOX, 7, 5, 133, 195, 0xFFFF, kButtonClassAtom, u"请输入用户信息");
  b.AddControl(kChild, 14, 22, 46, 10, 0xFFFF, kStaticClassAtom, u"新 密 码:");
  b.AddControl(kPassword, 62, 20, 70, 13, CModifyUsDlg::kNewPasswordId, kEditClassAtom, u"");
  b.AddControl(kChild, 14, 40, 46, 10, 0xFFFF, kStaticClassAtom, u"确认密码:");
  b.AddControl(kPassword, 62, 38, 70, 13, CModifyUsDlg::kConfirmationId, kEditClassAtom, u"");
  b.AddControl(kChild, 14, 58, 48, 10, 0xFFFF, kStaticClassAtom, u"密码保护伞:");
  b.AddControl(kPassword, 62, 56, 70, 13, CModifyUsDlg::kProtectorId, kEditClassAtom, u"");
  b.AddControl(kChild, 14, 76, 118, 10, 0xFFFF, kStaticClassAtom, u"备注(0 - 250个字符)");
  // ES_WANTRETURN makes Enter start a new line in the remark instead of pressing the default
  // button. The rich edit class must be registered before the dialog is created, or its creation
  // fails.
  b.AddControl(kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 14, 88,
               118, 60, CModifyUsDlg::kRemarkId, RICHEDIT_CLASS, u"");
  b.AddControl(kChild, 14, 154, 118, 20, 0xFFFF, kStaticClassAtom,
               u"注1: 用户名,密码格式为3-16位      字母和数字的组合。");
  b.AddControl(kChild, 14, 178, 118, 10, 0xFFFF, kStaticClassAtom, u"注2: 密码保护伞用于取回密码。");
  b.AddControl(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 7, 210, 40, 14, CModifyUsDlg::kConfirmId, kButtonClassAtom,
               u"确定");
  b.AddControl(kChild | WS_TABSTOP, 53, 210, 40, 14, CModifyUsDlg::kResetId, kButtonClassAtom, u"重置");
  b.AddControl(kChild | WS_TABSTOP, 100, 210, 40, 14, CModifyUsDlg::kCancelId, kButtonClassAtom, u"取消");
  return b;
}

const bool kModifyUsDlgRegistered = RegisterPortfolioDialog(CModifyUsDlg::IDD, ModifyUsDlgTemplate());

}  // namespace

BEGIN_MESSAGE_MAP(CModifyUsDlg, CDialog)
  ON_BN_CLICKED(CModifyUsDlg::kResetId, &CModifyUsDlg::OnReset)
  ON_BN_CLICKED(CModifyUsDlg::kConfirmId, &CModifyUsDlg::OnConfirm)
  ON_BN_CLICKED(CModifyUsDlg::kCancelId, &CModifyUsDlg::OnCancel)
END_MESSAGE_MAP()

BOOL CModifyUsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  LoadUser();
  // Tested after LoadUser, which empties the name when the row is missing; the template's caption
  // then stays.
  if (!m_userInfo.userName.IsEmpty()) {
    CString caption;
    caption.Format(u"修改用户 %s 的信息.", m_userInfo.userName);
    SetWindowText(caption);
  }
  return TRUE;
}

// An empty name is passed over silently; only a name without a stored row brings the message.
void CModifyUsDlg::LoadUser() {
  if (m_userInfo.userName.IsEmpty()) return;
  GL::CSysUserTabRow row;
  GL::CSysUserTab().Select(m_userInfo.userName, row);
  if (row.userName.IsEmpty()) {
    TellUser(u"查找用户信息失败.");
    m_userInfo.Clear();
    return;
  }
  m_userInfo.CopyUserFields(row);
}

// Clears the texts and their controls together but keeps the user name, without which OnConfirm
// would refuse.
void CModifyUsDlg::OnReset() {
  if (m_userInfo.userName.IsEmpty()) return;
  m_userInfo.password.Empty();
  m_userInfo.secondPassword.Empty();
  m_userInfo.remark.Empty();
  for (const UINT id : {kNewPasswordId, kConfirmationId, kProtectorId, kRemarkId})
    if (CWnd* control = GetDlgItem(id)) control->SetWindowText(u"");
}

// The message is for a control that does not exist. An empty field counts as read and is left to
// the caller's checks.
bool CModifyUsDlg::ReadControl(UINT id, const WCHAR* missing, CString& text) {
  CWnd* control = GetDlgItem(id);
  if (!control) {
    TellUser(missing);
    return false;
  }
  text = control->GetWindowTextString();
  return true;
}

// With empty false the text stays, so a refused remark can be corrected rather than typed again.
void CModifyUsDlg::Refocus(UINT id, bool empty) {
  CWnd* control = GetDlgItem(id);
  if (!control) return;
  if (empty) control->SetWindowText(u"");
  control->SetFocus();
}

void CModifyUsDlg::OnConfirm() {
  if (m_userInfo.userName.IsEmpty()) {
    TellUser(u"当前用户名为空.");
    return;
  }
  // Fields are read straight into m_userInfo before they are checked, so after a refusal it can
  // hold a rejected value; it is meaningful only after IDOK.
  if (!ReadControl(kNewPasswordId, u"获取新密码失败.", m_userInfo.password)) return;
  if (!IsValidNameOrPassword(m_userInfo.password)) {
    TellUser(u"密码格式不正确.");
    Refocus(kNewPasswordId, true);
    return;
  }
  CString confirmation;
  if (!ReadControl(kConfirmationId, u"获取确认密码失败.", confirmation)) return;
  // With ab12 and then ab21, only the confirmation is emptied and focused; the new password stays
  // in its field.
  if (confirmation != m_userInfo.password) {
    TellUser(u"两次输入的密码不一致,请重新输入.");
    Refocus(kConfirmationId, true);
    return;
  }
  if (!ReadControl(kProtectorId, u"获取密码保护伞失败.", m_userInfo.secondPassword)) return;
  if (!ReadControl(kRemarkId, u"获取备注失败.", m_userInfo.remark)) return;
  if (!IsValidRemark(m_userInfo.remark)) {
    TellUser(u"备注格式不正确.");
    Refocus(kRemarkId, false);
    return;
  }
  EndDialog(IDOK);
}

}  // namespace Qn::AM::UI::DLG
