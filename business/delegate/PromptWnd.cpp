// The delegate dialog's painted panels.
#include "business/delegate/ExeDelegate.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

namespace Qn::Business {

ExeDelegate::PromptWnd::~PromptWnd() = default;

LRESULT ExeDelegate::PromptWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Answering 1 tells Windows that the background is done. WM_PAINT fills the whole client area
  // anyway, and a separate erase would flicker.
  if (message == WM_ERASEBKGND)
    return 1;
  if (message == WM_PAINT) {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    UI::MemDC dc(&paint, client, ::GetSysColor(COLOR_BTNFACE));
    Paint(dc, client);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void ExeDelegate::PromptWnd::Paint(CDC& dc, const CRect& client) {
  const DcStateSaver saver(&dc);
  dc.SetBkMode(TRANSPARENT);
  CRect r = client;
  if (m_kind == 1) {
    dc.FillSolidRect(&r, ::GetSysColor(COLOR_APPWORKSPACE));
    r.DeflateRect(2, 2);
    dc.SelectObject(GDIResource::Font(0, 0, true));
    dc.SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc.DrawText(m_text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  // The blue fill stays visible only as a frame 2 pixels wide, because the next fill covers a
  // rectangle 2 smaller on each side.
  dc.FillSolidRect(&r, RGB(0, 0, 255));
  r.DeflateRect(2, 2);
  dc.FillSolidRect(&r, ::GetSysColor(COLOR_INFOBK));
  dc.SelectObject(GDIResource::Font(0, 0, false));
  dc.SetTextColor(RGB(0, 0, 255));
  r.DeflateRect(5, 0);
  constexpr int kLine = 16;
  CRect line(r.left, r.top, r.right, r.top + kLine);
  // Moves the one line rectangle down by its height plus a gap. Starting at top 2, next(2) gives
  // 20, next(0) then 36 and next(3) then 55.
  auto next = [&line](int gap) { line.OffsetRect(0, kLine + gap); };
  dc.DrawText(u"青禾委托说明", &line, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  next(2);
  dc.DrawText(u"添加: 将委托加入列表", &line, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  // An 8 by 8 square centred on the current line, so it must be computed before the next call of
  // next. With a right edge of 200 and a centre at 50 it covers 162 to 170 across and 46 to 54
  // down.
  const CRect square(line.right - 30 - 8, line.CenterPoint().y - 4, line.right - 30, line.CenterPoint().y + 4);
  dc.FillSolidRect(&square, RGB(0, 128, 0));
  next(0);
  dc.DrawText(u"{}", &line, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
  next(3);
  dc.DrawText(u"删除: 删除委托", &line, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  next(0);
  dc.DrawText(u"{}", &line, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
  next(3);
  dc.DrawText(u"{}", &line, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace Qn::Business
