#pragma once
// The system's message text of an error code. Codes are errno values on this
// platform; the text is the C library's English description.
#include "platform/base/CString.h"
#include "platform/base/Types.h"

// Empty when the system has no text for the code.
CString GetSystemErrorText(DWORD code);
