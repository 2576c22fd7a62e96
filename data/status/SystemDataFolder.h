#pragma once
// The System data folder and the files in it.
#include "platform/base/CString.h"
#include "profile/SystemPath.h"

namespace Qn::Data {

inline CString SystemFolder() { return Core::SystemPath::GetInstance()->GetSystemDataPath(); }
// `name` begins with its separator.
inline CString SystemFile(const char16_t* name) { return SystemFolder() + name; }

}  // namespace Qn::Data
