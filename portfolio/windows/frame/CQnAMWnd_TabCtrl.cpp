/*
 * Lets the tab control handle a resize or repaint first, then sends the message on to its parent,
 * if it has one.
 */
#include "portfolio/windows/frame/CQnAMWnd_TabCtrl.h"

namespace Qn::AM::UI {

BEGIN_MESSAGE_MAP(CQnAMWnd_TabCtrl, CTabCtrl)
  ON_WM_SIZE()
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CQnAMWnd_TabCtrl::OnSize(UINT type, int cx, int cy) {
  CTabCtrl::OnSize(type, cx, cy);
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_SIZE, SIZE_RESTORED, 0);
}

void CQnAMWnd_TabCtrl::OnPaint() {
  CTabCtrl::OnPaint();
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_PAINT);
}

}  // namespace Qn::AM::UI
