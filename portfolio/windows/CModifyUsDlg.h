#pragma once
// The modify-user dialog: collects a user's new password, password
// protector and remark. The caller sets the user name before running it and
// reads the password, protector and remark after IDOK.
#include "platform/mfc/CDialog.h"
#include "portfolio/app/login/CUserInfo.h"

namespace Qn::AM::UI::DLG {

class CModifyUsDlg : public CDialog {
 public:
  enum : UINT {
    IDD = 22069,
    kConfirmationId = 22023,
    kNewPasswordId = 22024,
    kProtectorId = 22025,
    kRemarkId = 22026,
    kResetId = 22027,
    kConfirmId = 22028,
    kCancelId = 22029,
  };

  explicit CModifyUsDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;

  CUserInfo m_userInfo;

 protected:
  void OnReset();
  void OnConfirm();

 private:
  // The user's stored row into the seven texts; a missing row is told and
  // empties them.
  void LoadUser();
  // The control's text; false, with the message shown, when it is missing.
  bool ReadControl(UINT id, const WCHAR* missing, CString& text);
  // Empties the control and gives it the focus.
  void Refocus(UINT id, bool empty);

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI::DLG
