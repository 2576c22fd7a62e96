/*
 * Fills the whole client area first and then lays the title band and its text over it, in one pass
 * of WM_PAINT.
 */
#include "parampanel/picker/PickerPanel.h"

#include "parampanel/common/CalcGDI.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"
#include "widgets/draw/DcStateSaver.h"

void PaintPickerPanel(CWnd& panel, const char16_t* title) {
  CPaintDC dc(&panel);
  // Declared after dc and so destroyed before it, while the DC still exists.
  DcStateSaver saved(&dc);
  CRect client;
  panel.GetClientRect(&client);
  dc.FillSolidRect(&client, kCalcPanelColor);
  CRect band(client.left, client.top, client.right, client.top + kPickerTitleHeight);
  dc.FillSolidRect(&band, GetSysColor(COLOR_BTNSHADOW));
  dc.SelectObject(CalcGDI::Font());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 255, 255));
  band.DeflateRect(4, 0);
  dc.DrawText(title, &band, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
