/*
 * Lets a user who knows the protector answer replace the password, running the input dialog in a
 * loop and then the modify dialog once.
 */
#include "portfolio/windows/PasswordRecovery.h"

#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/PasswordHash.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/windows/CInputDlg.h"
#include "portfolio/windows/CModifyUsDlg.h"

namespace Qn::AM::UI::DLG {

bool RecoverPassword(const GL::CSysUserTabRow& user, CWnd* parent, CString& password) {
  for (int attempt = 0; attempt < kRecoveryAttempts; ++attempt) {
    CInputDlg input(u"请输入密码保护伞.", 0, parent);
    if (input.DoModal() != IDOK) return false;
    if (!VerifyPassword(user.secondPassword, input.GetText())) {
      AfxMessageBox(u"输入的密码保护伞错误!");
      // Only a wrong answer uses up an attempt and asks again; cancelling either dialog ends the
      // recovery at once.
      continue;
    }
    CModifyUsDlg modify(parent);
    modify.m_userInfo.userName = user.userName;
    if (modify.DoModal() != IDOK) return false;
    if (UpdateUser(modify.m_userInfo) != 0) {
      AfxMessageBox(u"修改用户信息失败.");
      return false;
    }
    // Written only after the store succeeded, so the caller's string is unchanged whenever the
    // result is false.
    password = modify.m_userInfo.password;
    return true;
  }
  return false;
}

}  // namespace Qn::AM::UI::DLG
