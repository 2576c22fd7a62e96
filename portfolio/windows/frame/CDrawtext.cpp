/*
 * Paints the `text` member over a solid background on WM_PAINT and leaves other messages to
 * CStatic; a changed member shows only at the next paint.
 */
#include "portfolio/windows/frame/CDrawtext.h"

#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"

namespace Qn::AM::UI {

LRESULT CDrawtext::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    Paint();
    return 0;
  }
  return CStatic::WindowProc(message, wParam, lParam);
}

void CDrawtext::Paint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // Declared after `dc`, so the state is restored before painting ends.
  DcStateSaver saved(&dc);
  dc.FillSolidRect(client, backColor);
  dc.SetTextColor(textColor);
  dc.SetBkMode(TRANSPARENT);
  if (font) dc.SelectObject(font);
  dc.DrawText(text, client, format | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace Qn::AM::UI
