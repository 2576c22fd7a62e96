/*
 * Fills a window's client area with the panel colour.
 */
#include "screener/frames/CalcPanel.h"

#include "parampanel/common/CalcGDI.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"

namespace Qn::Screener {

void PaintCalcPanel(CWnd& wnd) {
  // CPaintDC validates the update region, so call this only for WM_PAINT.
  CPaintDC dc(&wnd);
  CRect client;
  wnd.GetClientRect(&client);
  dc.FillSolidRect(&client, kCalcPanelColor);
}

}  // namespace Qn::Screener
