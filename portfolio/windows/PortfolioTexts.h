#pragma once
// Texts that more than one portfolio window shows the user.
#include "platform/base/Types.h"

namespace Qn::AM::UI {

// A chosen account that could not be logged in.
inline constexpr const WCHAR* kCannotOpenAccountText = u"无法登入此账户!";
// An account name that breaks the name rule.
inline constexpr const WCHAR* kBadAccountNameText = u"帐户名格式不正确,请重新输入.";
// A new account's name taken already.
inline constexpr const WCHAR* kAccountNameTakenText = u"帐户名已存在.";

}  // namespace Qn::AM::UI
