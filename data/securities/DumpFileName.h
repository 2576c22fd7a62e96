#pragma once
// The path of a diagnostic dump named after a security's code: the folder, a
// backslash, the code with only its letters, digits, "." and "_", and the
// suffix. A code can hold no path separator this way.
#include "platform/base/CString.h"

namespace Qn::Data {

CString DumpFileName(const CString& folder, const CString& code, const char16_t* suffix);

}  // namespace Qn::Data
