/*
 * Asks for one line of text: the constructor keeps the prompt and mask character until the window
 * exists, OnInitDialog applies them, and OnOK copies the answer out for the caller.
 */
#include "portfolio/windows/CInputDlg.h"

#include "platform/gui/controls/ControlMessages.h"
#include "portfolio/windows/DialogControls.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {
namespace {

// The caption is the caller's prompt, set when the dialog opens.
DialogTemplateBuilder InputDlgTemplate() {
  DialogTemplateBuilder builder(kPortfolioDialogStyle, 186, 52, u"", 9, u"宋体");
  // OK is the default button, so Enter in the single-line edit confirms the entry.
  builder
      .AddControl(kPortfolioControlStyle | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 7, 8, 172, 13,
                  CInputDlg::kEditId, kEditClassAtom, u"")
      .AddControl(kPortfolioControlStyle | WS_TABSTOP | BS_DEFPUSHBUTTON, 75, 31, 50, 14, IDOK, kButtonClassAtom,
                  u"确定")
      .AddControl(kPortfolioControlStyle | WS_TABSTOP | BS_PUSHBUTTON, 129, 31, 50, 14, IDCANCEL, kButtonClassAtom,
                  u"取消");
  return builder;
}

const bool kInputDlgRegistered = RegisterPortfolioDialog(CInputDlg::IDD, InputDlgTemplate());

}  // namespace

CInputDlg::CInputDlg(const CString& prompt, WCHAR passwordChar, CWnd* parent)
    : CDialog(IDD, parent), m_prompt(prompt), m_passwordChar(passwordChar) {}

BOOL CInputDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_prompt);
  HWND edit = FindDialogControl(m_hWnd, kEditId);
  if (!edit) return TRUE;
  ::SendMessage(edit, EM_SETPASSWORDCHAR, m_passwordChar, 0);
  ::SetFocus(edit);
  // FALSE tells Windows that the focus has been set here; TRUE would let the dialog manager choose
  // it.
  return FALSE;
}

void CInputDlg::OnOK() {
  HWND edit = FindDialogControl(m_hWnd, kEditId);
  if (!edit) {
    m_text.Empty();
    return;
  }
  // The text is copied before the dialog ends, because the edit is gone by the time the caller
  // asks for it.
  m_text = ::GetWindowTextString(edit);
  EndDialog(IDOK);
}

}  // namespace Qn::AM::UI::DLG
