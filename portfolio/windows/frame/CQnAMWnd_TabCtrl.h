#pragma once
// The tab control of the holdings chart panel. Its charts are children of
// the control but are laid out and backed by the panel, so the control tells
// its parent of every resize (WM_SIZE, SIZE_RESTORED, no size: the parent
// takes its own) and of every repaint (WM_PAINT, after its own painting).
#include "platform/mfc/CTabCtrl.h"

namespace Qn::AM::UI {

class CQnAMWnd_TabCtrl : public CTabCtrl {
 protected:
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI
