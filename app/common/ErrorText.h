#pragma once
// The user's text of a result the program's file and network work gives.
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::App {

// The message of a Win32 error number or an HRESULT, without a line end;
// "HRESULT 0x%8.8x" with the code when there is none.
CString GetErrorText(uint32_t code);

}  // namespace Qn::App
