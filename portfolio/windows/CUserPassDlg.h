#pragma once
// The user password dialog: asks for the password of m_userName, logs that
// user in and then one of the user's accounts (ChooseLoginAccount). It ends
// with IDOK once the user is logged in, whether an account could be opened
// or not; a forgotten password is replaced through the protector.
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CEdit.h"

namespace Qn::AM::UI::DLG {

class CUserPassDlg : public CDialog {
 public:
  enum : UINT { IDD = 22135, kPasswordId = 22019, kRecoverPasswordId = 22012 };

  explicit CUserPassDlg(const CString& userName, CWnd* parent = nullptr)
      : CDialog(IDD, parent), m_userName(userName) {}

  BOOL OnInitDialog() override;

  CString m_userName;
  CString m_password;

 protected:
  void OnOK() override;
  void OnRecoverPassword();

 private:
  // Empties the password edit (when asked) and gives it the focus.
  void Refocus(bool empty);

  CEdit m_passwordEdit;

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI::DLG
