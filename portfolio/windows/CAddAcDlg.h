#pragma once
// The new-account dialog: asks for the name of a new account and ends with
// IDOK only with a valid name (trimmed) in m_accountName; the caller creates
// the account.
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CEdit.h"

namespace Qn::AM::UI::DLG {

class CAddAcDlg : public CDialog {
 public:
  enum : UINT { IDD = 22051, kNameId = 22053, kResetId = 22054 };

  explicit CAddAcDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;

  CString m_accountName;

 protected:
  // An invalid name is told ("帐户名格式不正确,请重新输入."), emptied and focused.
  void OnOK() override;
  void OnReset();

 private:
  CEdit m_name;

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI::DLG
