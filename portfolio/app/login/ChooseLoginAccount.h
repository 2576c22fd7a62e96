#pragma once
// Which account a portfolio user works in after logging in.
#include "platform/base/CString.h"
#include "portfolio/app/login/CUserInfo.h"

namespace Qn::AM {

// When the user may log in to some account (level 3 and above): the user's
// last account if it has one (the login then checks it), else the first of
// them. Without any, a new account "<user>_default"; empty when that cannot
// be made.
CString ChooseLoginAccount(const CUserInfo& user);

}  // namespace Qn::AM
