#pragma once
// The portfolio's one-line input dialog: the prompt is its caption, the
// answer is typed into one edit, in clear or masked by a password character.
//
//   CInputDlg ask(u"请输入密码保护伞.");
//   if (ask.DoModal() == IDOK) Use(ask.GetText());
#include "platform/mfc/CDialog.h"

namespace Qn::AM::UI::DLG {

class CInputDlg : public CDialog {
 public:
  static constexpr UINT IDD = 22017;
  static constexpr UINT kEditId = 22022;

  // A password character of 0 shows the entry in clear; u'*' masks it.
  explicit CInputDlg(const CString& prompt, WCHAR passwordChar = 0, CWnd* parent = nullptr);

  // What was typed, once the dialog ended with IDOK; empty before.
  const CString& GetText() const { return m_text; }

  BOOL OnInitDialog() override;

 protected:
  // Takes the edit's text and ends with IDOK; without the edit the text is
  // emptied and the dialog stays open.
  void OnOK() override;

 private:
  CString m_prompt;
  WCHAR m_passwordChar;
  CString m_text;
};

}  // namespace Qn::AM::UI::DLG
