#pragma once
// CXScrollBar: the toolkit's own scroll-bar class for lists and trees that
// keep a bar beside them. It behaves as the standard scroll-bar control:
// painting, mouse and timers all take the control's default handling.
#include "platform/mfc/CScrollBar.h"

class CXScrollBar : public CScrollBar {
  DECLARE_DYNAMIC(CXScrollBar)
};
