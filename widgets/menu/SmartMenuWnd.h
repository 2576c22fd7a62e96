#pragma once
// SmartMenuWnd: the 7 x 7 marker a grid shows at the corner of the cell under
// the mouse; a click on it posts WM_SMARTMENU_CLICKED to the parent window.
#include "platform/mfc/CWnd.h"

constexpr UINT WM_SMARTMENU_CLICKED = 1036;

class SmartMenuWnd : public CWnd {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
