/*
 * Makes, places, hides and paints parts of a progress window for callers that own the window
 * object, the fonts and the items; no state is kept here between calls. CreateProgressWindow
 * leaves the window hidden, and painting puts the picture down first, then the bar's filled part,
 * with the percent on top.
 */
#include "core/ui/ProgressFrame.h"

#include "core/ui/CoreResource.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Monitor.h"
#include "platform/gui/Resource.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CWinThread.h"

namespace Qn::Core {

void CreateProgressFont(CFont& font, bool bold) {
  font.CreateFont(-12, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, u"宋体");
}

BOOL CreateProgressWindow(CWnd& wnd, SIZE picture) {
  LPCTSTR windowClass =
      AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
  if (!wnd.CreateEx(WS_EX_LAYERED, windowClass, u"青禾投资分析系统", WS_POPUP | WS_CLIPSIBLINGS | WS_THICKFRAME, 0, 0,
                    picture.cx + 5, picture.cy + 5, nullptr, nullptr))
    return FALSE;
  // A layered window stays undrawn until its attributes are set, so even full opacity (255) must
  // be set here.
  wnd.SetLayeredWindowAttributes(0, 255, LWA_ALPHA);
  return TRUE;
}

void StopAndHide(CWnd& wnd) {
  if (!wnd.m_hWnd) return;
  wnd.KillTimer(kAutoHideTimer);
  wnd.KillTimer(kRepaintTimer);
  wnd.ShowWindow(SW_HIDE);
}

void RepaintNow(CWnd& wnd) {
  if (!wnd.m_hWnd) return;
  wnd.Invalidate(TRUE);
  wnd.UpdateWindow();
}

void CentreInMainWorkArea(CWnd& wnd) {
  CWnd* main = AfxGetMainWnd();
  // A monitor need not start at (0, 0), hence the added work.left and work.top: a 400 by 300
  // window in a 1920 by 1040 area from x 1920 goes to (2680, 370).
  const CRect work = ::GetMonitorWorkArea(main ? main->m_hWnd : nullptr);
  CRect r;
  wnd.GetWindowRect(&r);
  ::SetWindowPos(wnd.m_hWnd, nullptr, work.left + (work.Width() - r.Width()) / 2,
                 work.top + (work.Height() - r.Height()) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE CoreBitmapSize(UINT id) {
  CBitmap bitmap;
  if (!bitmap.Attach(::LoadBitmap(CoreResourceHandle(), MAKEINTRESOURCE(id)))) return {0, 0};
  BITMAP info{};
  bitmap.GetBitmap(&info);
  return {info.bmWidth, info.bmHeight};
}

void FillWithPicture(CDC& dc, const CRect& client, HBITMAP picture) {
  CBrush pattern;
  pattern.CreatePatternBrush(CBitmap::FromHandle(picture));
  dc.FillRect(&client, &pattern);
}

// Does not clamp, so it expects 0 to 1. A width of 198 at 0.43 gives 85.14, so 85.
int FilledWidth(const CRect& inner, double fraction) { return static_cast<int>(inner.Width() * fraction); }

void DrawPercent(CDC& dc, const CRect& inner, double fraction, CFont& bold, COLORREF color) {
  CString percent;
  // Rounds where FilledWidth truncates: 0.996 reads "100%" while a 198-pixel bar is filled to 197.
  percent.Format(u"%.0f%%", fraction * 100);
  CFont* old = dc.SelectObject(&bold);
  // This colour stays set in dc; the callers put their own saved one back.
  dc.SetTextColor(color);
  CRect r = inner;
  dc.DrawText(percent, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.SelectObject(old);
}

}  // namespace Qn::Core
