#pragma once
// The portfolio's login dialog: the user picks a name, types the password,
// and the user and one of the user's accounts are logged in. From it a new
// user can be made and a forgotten password replaced with the protector's
// help.
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CEdit.h"

namespace Qn::AM::UI::DLG {

class CLoginDlg : public CDialog {
 public:
  enum : UINT {
    IDD = 22016,
    kGreetingLine1Id = 1069,
    kGreetingLine2Id = 1070,
    kUserListId = 22018,
    kPasswordId = 22019,
    kNewUserId = 22011,
    kRecoverPasswordId = 22012,
  };
  explicit CLoginDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;

 protected:
  void OnOK() override;
  void OnNewUser();
  void OnRecoverPassword();

 private:
  void FillUsers();
  // The trimmed name and the password, each valid; otherwise a message, the
  // focus on the field at fault, and false.
  bool ReadInput(CString& name, CString& password);

  CComboBox m_users;
  CEdit m_password;

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI::DLG
