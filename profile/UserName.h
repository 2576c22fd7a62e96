#pragma once
// The check on a user name before it becomes part of a folder path.
#include "platform/base/CString.h"

namespace Qn::Core {

// True when the name stays inside the folder it is appended to: no '\', '/'
// or ':', no "..", no control characters. The empty name passes.
bool IsValidUserName(const CString& name);

}  // namespace Qn::Core
