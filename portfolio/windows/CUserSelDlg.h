#pragma once
// The next-user choice: asked when the logged-in user is being deleted, it
// offers every other user and ends with IDOK with the chosen name in
// m_userName.
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CDialog.h"

namespace Qn::AM::UI::DLG {

class CUserSelDlg : public CDialog {
 public:
  enum : UINT { IDD = 22137, kUserListId = 1111 };

  explicit CUserSelDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;

  CString m_userName;

 protected:
  void OnOK() override;

 private:
  CComboBox m_users;
};

}  // namespace Qn::AM::UI::DLG
