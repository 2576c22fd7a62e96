#include "widgets/layout/Tracker.h"

#include "platform/gui/Paint.h"
#include "platform/gui/gdi/Gdi.h"
#include "platform/gui/gdi/GdiDraw.h"

namespace Qn::UI {

namespace {

// A 50% checker; one 16-bit word per row of the monochrome bitmap.
HBRUSH CreateHalftoneBrush() {
  static const WORD kRows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
  HBITMAP pattern = ::CreateBitmap(8, 8, 1, 1, kRows);
  HBRUSH brush = ::CreatePatternBrush(pattern);
  ::DeleteObject(pattern);
  return brush;
}

}  // namespace

void InvertTracker(CWnd* wnd, const CRect& rect) {
  if (!wnd || !::IsWindow(wnd->m_hWnd)) return;
  CRect client;
  wnd->GetClientRect(&client);
  CRect area;
  if (!area.IntersectRect(&rect, &client)) return;
  // The screen DC's origin is the desktop's top-left corner.
  wnd->ClientToScreen(&area);
  CRect desktop;
  ::GetWindowRect(::GetDesktopWindow(), &desktop);
  area.OffsetRect(-desktop.left, -desktop.top);
  HDC dc = ::GetDC(nullptr);
  if (!dc) return;
  // Clipped first, so that the screen is composed only where the tracker goes.
  ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  InvertHalftone(dc, area);
  ::ReleaseDC(nullptr, dc);
}

void InvertHalftone(HDC dc, const CRect& rect) {
  HBRUSH brush = CreateHalftoneBrush();
  HGDIOBJ old = ::SelectObject(dc, brush);
  ::PatBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
  ::SelectObject(dc, old);
  ::DeleteObject(brush);
}

bool TrackerDrag::Follow(CPoint screen, bool vert) {
  const int at = vert ? screen.x : screen.y;
  if (vert ? (at <= limit.left || at >= limit.right) : (at <= limit.top || at >= limit.bottom)) return false;
  const int delta = at - (vert ? lastPoint.x : lastPoint.y);
  tracker.OffsetRect(vert ? delta : 0, vert ? 0 : delta);
  lastPoint = screen;
  return true;
}

}  // namespace Qn::UI
