#pragma once
// Texts that more than one portfolio window shows the user.
#include "platform/base/Types.h"

namespace Qn::AM::UI {

// A chosen account that could not be logged in.
inline constexpr const WCHAR* kCannotOpenAccountText = u"无法登入此账户!";

}  // namespace Qn::AM::UI
