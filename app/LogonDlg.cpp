/*
 * The dialog works on its own copy of the caller's input. Ask takes the copy and runs the modal
 * loop, _CreateControls fills the fields from it, and _BeforeOnOK checks what was typed and writes
 * it back to the copy. Only a confirmed dialog passes the copy on to the caller.
 */
#include "app/LogonDlg.h"

#include "platform/gui/controls/ControlMessages.h"

namespace Qn::App {

LogonDlg::LogonDlg()
    : m_userLabel(std::make_unique<CStatic>()),
      m_passwordLabel(std::make_unique<CStatic>()),
      m_messageText(std::make_unique<CStatic>()),
      m_user(std::make_unique<CEdit>()),
      m_password(std::make_unique<CEdit>()),
      m_remember(std::make_unique<CButton>()),
      m_ok(std::make_unique<CButton>()),
      m_cancel(std::make_unique<CButton>()) {}

LogonDlg::~LogonDlg() = default;

bool LogonDlg::Ask(LogonInput& input, const CString& message, CWnd* parent) {
  m_input = input;
  m_message = message;
  CRect rect(0, 0, 280, 170);
  // On any other result the caller's input stays exactly as it was.
  if (ShowModal(parent, u"用户登录", rect, true, true) != IDOK)
    return false;
  input = m_input;
  return true;
}

// The focus is the one _CreateControls chose: the dialog's default would put
// it on the first field, the user name.
BOOL LogonDlg::OnInitDialog() {
  DialogWithoutResource::OnInitDialog();
  return FALSE;
}

// The controls are created in tab order: user name, password, remember-me, then the two buttons.
void LogonDlg::_CreateControls() {
  const DWORD child = WS_CHILD | WS_VISIBLE;
  m_userLabel->Create(u"用户名:", child, CRect(12, 16, 72, 36), this, 0xFFFF);
  m_user->Create(child | WS_TABSTOP | ES_AUTOHSCROLL, CRect(76, 12, 268, 34), this, kUserId);
  m_passwordLabel->Create(u"密  码:", child, CRect(12, 48, 72, 68), this, 0xFFFF);
  m_password->Create(child | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD, CRect(76, 44, 268, 66), this, kPasswordId);
  m_remember->Create(u"记住我", child | WS_TABSTOP | BS_AUTOCHECKBOX, CRect(76, 74, 268, 94), this, kRememberId);
  m_messageText->Create(m_message, child, CRect(12, 98, 268, 130), this, kMessageId);
  m_ok->Create(u"登录", child | WS_TABSTOP | BS_DEFPUSHBUTTON, CRect(116, 136, 186, 162), this, IDOK);
  m_cancel->Create(u"取消", child | WS_TABSTOP | BS_PUSHBUTTON, CRect(196, 136, 266, 162), this, IDCANCEL);
  for (CWnd* edit : {static_cast<CWnd*>(m_user.get()), static_cast<CWnd*>(m_password.get())})
    edit->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  m_user->SetWindowText(m_input.user);
  // A remembered token ticks the box too, so confirming without touching it keeps remember-me on.
  m_remember->SetCheck(m_input.remember || !m_input.token.empty() ? BST_CHECKED : BST_UNCHECKED);
  (m_input.user.IsEmpty() ? static_cast<CWnd*>(m_user.get()) : m_password.get())->SetFocus();
}

// Setting cancel keeps the dialog open with a hint. The user name is trimmed, so trailing blanks
// do not make it a different user; the password is taken as typed.
void LogonDlg::_BeforeOnOK(bool& cancel) {
  CString user = m_user->GetWindowTextString();
  user.Trim();
  const CString password = m_password->GetWindowTextString();
  // A token stands for the password only for the user it was issued to.
  const bool sameUser = user == m_input.user;
  // With user "a1" and a token preset, an empty password passes. Changing the name to "b2" makes
  // sameUser false, and the password is then required.
  cancel = user.IsEmpty() || (password.IsEmpty() && (!sameUser || m_input.token.empty()));
  if (cancel) {
    m_messageText->SetWindowText(user.IsEmpty() ? u"请输入用户名。" : u"请输入密码。");
    return;
  }
  // The copy changes only after the check has passed, so a refused try still compares the next one
  // with the preset user. This line must run before the user is overwritten only in meaning, as
  // sameUser is already fixed; another user's name drops the token.
  m_input.token = sameUser ? m_input.token : std::string();
  m_input.user = user;
  m_input.password = password;
  m_input.remember = m_remember->GetCheck() == BST_CHECKED;
}

}  // namespace Qn::App
