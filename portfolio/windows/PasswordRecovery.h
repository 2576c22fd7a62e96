#pragma once
// Getting a forgotten portfolio password back. The ledger keeps only hashes,
// so a protector answer that verifies lets the user set a new password
// instead of being shown the old one.
#include "platform/base/CString.h"
#include "portfolio/ledger/db/CSysUserTab.h"

class CWnd;

namespace Qn::AM::UI::DLG {

// Wrong protector answers that end a recovery.
inline constexpr int kRecoveryAttempts = 5;

// Asks for the user's protector ("请输入密码保护伞.") until it verifies, at
// most kRecoveryAttempts times, telling each wrong answer ("输入的密码保护伞错误!");
// then the modify-user dialog takes the new password, protector and remark,
// which are stored. True with the new password; false when the user gave up
// or the store failed ("修改用户信息失败.").
bool RecoverPassword(const GL::CSysUserTabRow& user, CWnd* parent, CString& password);

}  // namespace Qn::AM::UI::DLG
