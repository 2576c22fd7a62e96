/*
 * Supplies the built-in user's texts; both passwords are left in clear here, and CreateUser hashes
 * them.
 */
#include "portfolio/app/login/CUserInfo.h"

#include "platform/base/PrivateProfile.h"
#include "platform/base/ProgramFolder.h"

namespace Qn::AM {

CString GetDefaultUserPassword() {
  CString value;
  const CString file = GetProgramFolder() + u"config.ini";
  GetPrivateProfileString(u"Portfolio", u"DefaultUserPassword", u"580294", value.GetBuffer(64), 64, file);
  // Sets the string's length from the terminator, as the text was written straight into its
  // buffer.
  value.ReleaseBuffer();
  return value;
}

void CUserInfo::SetDefaultUser() {
  Clear();
  userName = u"QnUser";
  password = GetDefaultUserPassword();
  secondPassword = password;
  remark = u"默认的用户账户";
}

}  // namespace Qn::AM
