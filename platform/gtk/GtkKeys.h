#pragma once
// GDK key values to the window system's virtual keys.
#include "platform/gui/WinDef.h"

// 0 for keys without a virtual key.
UINT VirtualKeyOf(unsigned int keyval);
