#pragma once
// lParam of WM_STYLECHANGING (which may change styleNew) and WM_STYLECHANGED;
// wParam is GWL_STYLE or GWL_EXSTYLE.
#include "platform/base/Types.h"

struct STYLESTRUCT {
  DWORD styleOld;
  DWORD styleNew;
};
