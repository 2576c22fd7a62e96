#pragma once
// The visual-styles (theme) queries. This platform draws every control in the
// classic look, so no theme is ever active and callers take their classic
// drawing path (frame controls, edges).
#include "platform/base/Types.h"

BOOL IsThemeActive();
BOOL IsAppThemed();
