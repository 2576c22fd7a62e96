#pragma once
// Messages registered by name, for windows that agree on a message without
// sharing a header: the same name (in any letter case) gives the same number
// for the whole process, numbers 0xC000 to 0xFFFF; 0 for an empty name or
// when the range is used up.
#include "platform/base/Types.h"

UINT RegisterWindowMessage(LPCTSTR name);
