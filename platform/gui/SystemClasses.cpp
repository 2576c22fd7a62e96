/*
 * Registers the button window class in the given window system.
 */
#include "platform/gui/Controls.h"
#include "platform/gui/WindowData.h"

void RegisterSystemClasses(WindowSystem& ws) { RegisterClassInto(ws, ButtonClass()); }
