/*
 * Paints a title band and its sunken line into a window's non-client area, where PaintHeaderBand
 * sets up the place and the caller's drawHeader, for instance with DrawHeaderTitle, fills it.
 */
#include "parampanel/common/HeaderBand.h"

#include "parampanel/common/CalcGDI.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"
#include "widgets/draw/DcStateSaver.h"

namespace {

// The client area in window coordinates.
CRect HeaderBandClientInWindow(const CWnd& wnd) {
  CRect window;
  wnd.GetWindowRect(&window);
  CRect client;
  wnd.GetClientRect(&client);
  wnd.ClientToScreen(&client);
  // A window at (100, 50) whose client area starts at screen (103, 73) gets a client origin of (3,
  // 23).
  client.OffsetRect(-window.left, -window.top);
  return client;
}

}  // namespace

void PaintHeaderBand(CWnd& wnd, COLORREF panel, const std::function<void(CDC*, const CRect&)>& drawHeader) {
  CRect window;
  wnd.GetWindowRect(&window);
  const CRect client = HeaderBandClientInWindow(wnd);
  CDC* dc = wnd.GetWindowDC();
  if (!dc) return;
  {
    DcStateSaver saved(dc);
    // The window DC also covers the client area, which must keep its contents.
    dc->ExcludeClipRect(&client);
    // For width 200 and client top 23 the line takes rows 21 and 22. Each fill leaves part of the
    // one before: column 199 keeps the window colour, and the panel pixel lands at x = 198 in row
    // 22.
    CRect line(0, client.top - 2, window.Width(), client.top);
    dc->FillSolidRect(&line, GetSysColor(COLOR_WINDOW));
    line.right -= 1;
    dc->FillSolidRect(&line, GetSysColor(COLOR_BTNSHADOW));
    line.left += 1;
    line.top += 1;
    dc->FillSolidRect(&line, GetSysColor(COLOR_3DDKSHADOW));
    dc->FillSolidRect(line.right - 1, line.top, 1, line.Height(), panel);
    drawHeader(dc, CRect(0, 0, window.Width(), client.top - 2));
  }
  wnd.ReleaseDC(dc);
}

void DrawHeaderTitle(CDC* dc, const CRect& rect, COLORREF fill, const CString& title, UINT extraFormat) {
  DcStateSaver saved(dc);
  dc->FillSolidRect(&rect, fill);
  dc->SelectObject(CalcGDI::Font());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  CRect text = rect;
  text.DeflateRect(4, 0);
  dc->DrawText(title, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | extraFormat);
}
