#pragma once
// The next-account choice: asked when the current account is being deleted,
// it offers the user's other accounts and ends with IDOK with the chosen
// name in m_accountName.
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CDialog.h"

namespace Qn::AM::UI::DLG {

class CAccountSelDlg : public CDialog {
 public:
  enum : UINT { IDD = 22136, kAccountListId = 1110 };

  explicit CAccountSelDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;

  CString m_accountName;

 protected:
  void OnOK() override;

 private:
  CComboBox m_accounts;
};

}  // namespace Qn::AM::UI::DLG
