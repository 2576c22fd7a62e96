#pragma once
// A portfolio user: the seven texts of its SysUser row, then two working
// texts that the login session fills.
#include "platform/base/CString.h"
#include "portfolio/ledger/db/CSysUserTab.h"

namespace Qn::AM {

// The default user's password and protector: "config.ini" [Portfolio]
// DefaultUserPassword in the program folder, "580294" when not set.
CString GetDefaultUserPassword();

class CUserInfo : public GL::CSysUserTabRow {
 public:
  // Clear() (of the row) empties the seven row texts and keeps these two.
  CString accountName;  // in the session: the current account
  CString loginTime;    // in the session: "yyyy-mm-dd hh:mm:ss" of the login

  // Copies the seven row texts.
  void CopyUserFields(const GL::CSysUserTabRow& other) { static_cast<GL::CSysUserTabRow&>(*this) = other; }
  // The built-in user "QnUser" with the default password as password and
  // protector; the times and the last account empty.
  void SetDefaultUser();
};

}  // namespace Qn::AM
