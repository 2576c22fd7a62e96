#pragma once
// The add-user dialog: collects a new portfolio user's name, password,
// protector and remark. It ends with IDOK only with a valid user in m_user;
// the caller creates the user. A caller may fill m_user first: the dialog
// then opens with those entries (the confirmation stays empty).
#include "platform/mfc/CDialog.h"
#include "portfolio/app/login/CUserInfo.h"

namespace Qn::AM::UI::DLG {

class CAddUserDlg : public CDialog {
 public:
  enum : UINT {
    IDD = 22050,
    kGroupId = 22037,
    kUserNameId = 22055,
    kPasswordId = 22056,
    kConfirmationId = 22057,
    kRemarkId = 22058,
    kResetId = 22059,
    kProtectorId = 22060,
  };

  explicit CAddUserDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;

  CUserInfo m_user;

 protected:
  // Checks name, password, confirmation and remark in turn; the first that
  // fails is told and focused, and the dialog stays open.
  void OnOK() override;
  // After a yes to "确定要清空所有输入项?", empties the entries and m_user.
  void OnReset();

 private:
  void Refocus(UINT id);

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI::DLG
