#pragma once
// The logon dialog: user name (the last one preset), password and
// remember-me. With a remembered token and an empty password the token logs
// on. The text of a refused logon shows under the fields.
#include <memory>
#include <string>

#include "app/BootWorker.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CStatic.h"
#include "widgets/controls/DialogWithoutResource.h"

namespace Qn::App {

class LogonDlg : public DialogWithoutResource {
 public:
  static constexpr int kUserId = 1001;
  static constexpr int kPasswordId = 1002;
  static constexpr int kRememberId = 1003;
  static constexpr int kMessageId = 1004;

  LogonDlg();
  ~LogonDlg() override;

  // Shows the dialog modally over the parent (the boot window at the start),
  // with the caret in the password when a user name is preset; false when
  // the user cancels.
  bool Ask(LogonInput& input, const CString& message, CWnd* parent);

 protected:
  BOOL OnInitDialog() override;
  void _CreateControls() override;
  void _BeforeOnOK(bool& cancel) override;

 private:
  LogonInput m_input;
  CString m_message;
  std::unique_ptr<CStatic> m_userLabel, m_passwordLabel, m_messageText;
  std::unique_ptr<CEdit> m_user, m_password;
  std::unique_ptr<CButton> m_remember, m_ok, m_cancel;
};

}  // namespace Qn::App
