/*
 * Lays out, hit-tests and paints the default window frame. LayoutFrame turns the style bits into
 * widths, and sizing, hit-testing and painting take their numbers from it, so they agree on where
 * the parts lie. From outside in these are the border, the caption, the client edge, the scroll
 * bars and the client area. GetWindowRect answers in screen coordinates, while painting and the
 * scroll bar rectangles use window coordinates, with (0, 0) at the window's top left corner.
 */
#include "platform/gui/NonClient.h"

#include <algorithm>

#include "platform/gui/CaptionButtons.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/Window.h"
#include "platform/gui/WindowData.h"

// The styles are tested from the heaviest border to the lightest and the first match wins, so a
// window with both WS_THICKFRAME and WS_BORDER gets the sizing frame. Parts the style does not ask
// for keep the width 0, which the rectangle code below can add or subtract without a test.
FrameLayout LayoutFrame(DWORD style, DWORD exStyle) {
  FrameLayout f;
  if (style & WS_THICKFRAME) {
    f.border = GetSystemMetrics(SM_CXFRAME);
    f.thick = true;
  } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
    f.border = GetSystemMetrics(SM_CXDLGFRAME);
  } else if (style & WS_BORDER) {
    f.border = GetSystemMetrics(SM_CXBORDER);
  }
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; a plain nonzero
  // test would give a caption to a window that has only a border.
  if ((style & WS_CAPTION) == WS_CAPTION)
    f.caption = GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  if (exStyle & WS_EX_CLIENTEDGE) f.edge = GetSystemMetrics(SM_CXEDGE);
  else if (exStyle & WS_EX_STATICEDGE) f.edge = GetSystemMetrics(SM_CXBORDER);
  if (style & WS_VSCROLL) f.vscroll = GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) f.hscroll = GetSystemMetrics(SM_CYHSCROLL);
  f.leftScroll = (exStyle & WS_EX_LEFTSCROLLBAR) != 0;
  return f;
}

namespace {

// The rectangle inside the borders, caption and client edge.
RECT InsideFrame(const FrameLayout& f, const RECT& window) {
  // The caption is taken off the top only. With border 4, edge 2 and caption 18, a window of {0,
  // 0, 100, 80} leaves {6, 24, 94, 74}.
  RECT r = window;
  const int ring = f.border + f.edge;
  r.left += ring;
  r.right -= ring;
  r.top += ring + f.caption;
  r.bottom -= ring;
  return r;
}

// A standard scroll bar's rectangle there; empty when the style has none.
RECT ScrollBarInFrame(const FrameLayout& f, const RECT& inside, int bar) {
  // Each bar stops short of the other by that bar's thickness, which leaves the corner square
  // free. Without the other bar its thickness is 0 and this one runs the full length.
  if (bar == SB_VERT && f.vscroll) {
    if (f.leftScroll) return {inside.left, inside.top, inside.left + f.vscroll, inside.bottom - f.hscroll};
    return {inside.right - f.vscroll, inside.top, inside.right, inside.bottom - f.hscroll};
  }
  if (bar == SB_HORZ && f.hscroll)
    return {inside.left + (f.leftScroll ? f.vscroll : 0), inside.bottom - f.hscroll,
            inside.right - (f.leftScroll ? 0 : f.vscroll), inside.bottom};
  return {};
}

// The square where both bars meet; empty unless there are both.
RECT CornerInFrame(const RECT& vbar, const RECT& hbar) { return {vbar.left, hbar.top, vbar.right, hbar.bottom}; }

}  // namespace

// Takes the room of the scroll bars off the inner rectangle, the vertical bar from the left or
// right side as the style says. With both bars 16 wide, {6, 24, 94, 74} becomes {6, 24, 78, 58}.
RECT ClientInside(const FrameLayout& f, const RECT& window) {
  RECT r = InsideFrame(f, window);
  if (f.leftScroll) r.left += f.vscroll;
  else r.right -= f.vscroll;
  r.bottom -= f.hscroll;
  // A window smaller than its frame would give a negative size, so the far sides are moved back to
  // the near ones and the client area becomes empty.
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}

// The reverse of InsideFrame: grows a client rectangle by the border, edge and caption. Scroll
// bars are not added, so a caller with WS_VSCROLL or WS_HSCROLL must add their room itself. The
// menu argument is ignored.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle) {
  if (!rect) return FALSE;
  const FrameLayout f = LayoutFrame(style, exStyle);
  const int ring = f.border + f.edge;
  rect->left -= ring;
  rect->right += ring;
  rect->top -= ring + f.caption;
  rect->bottom += ring;
  return TRUE;
}

namespace {

FrameLayout LayoutOf(HWND hwnd) {
  return LayoutFrame(static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)),
                     static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_EXSTYLE)));
}

// The window's rectangle moved to (0, 0): window coordinates.
RECT WindowBox(HWND hwnd) {
  RECT window{};
  GetWindowRect(hwnd, &window);
  return {0, 0, window.right - window.left, window.bottom - window.top};
}

void PaintScrollBar(HWND hwnd, HDC hdc, const RECT& box, int bar) {
  if (IsRectEmpty(&box)) return;
  DrawScrollBar(hdc, WindowScrollValues(hwnd, bar), box, bar == SB_VERT);
}

}  // namespace

RECT CaptionRect(HWND hwnd) {
  const FrameLayout f = LayoutOf(hwnd);
  const RECT box = WindowBox(hwnd);
  if (!f.caption) return {};
  return {box.left + f.border, box.top + f.border, box.right - f.border, box.top + f.border + f.caption};
}

// Both forms of the message hand over the window rectangle and expect the client rectangle in the
// same place: the first of rgrc when calcValidRects is set, otherwise the RECT that lParam points
// to. Either is shrunk in place.
LRESULT DefNcCalcSize(HWND hwnd, WPARAM calcValidRects, LPARAM lParam) {
  const FrameLayout f = LayoutOf(hwnd);
  RECT* r = calcValidRects ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
  *r = ClientInside(f, *r);
  return 0;
}

LRESULT DefNcHitTest(HWND hwnd, POINT pt) {
  RECT window;
  if (!GetWindowRect(hwnd, &window) || !PtInRect(&window, pt)) return HTNOWHERE;
  POINT c = pt;
  ScreenToClient(hwnd, &c);
  RECT client;
  GetClientRect(hwnd, &client);
  // The window's actual client rectangle is asked before the style layout, so a client area set
  // differently from the default still wins over the frame parts below.
  if (PtInRect(&client, c)) return HTCLIENT;
  const FrameLayout f = LayoutOf(hwnd);
  const int x = pt.x - window.left;
  const int y = pt.y - window.top;
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  if (x < f.border || y < f.border || x >= width - f.border || y >= height - f.border) {
    if (!f.thick) return HTBORDER;
    // The corner zones reach further along the sides than the border is thick, which makes them
    // easier to grab. With border 4 and caption 18 they are at least 22 long, so a point on the
    // left border at y = 10 gives HTTOPLEFT.
    const int corner = std::max(f.border + f.caption, GetSystemMetrics(SM_CXSIZE));
    const bool left = x < corner;
    const bool right = x >= width - corner;
    const bool top = y < corner;
    const bool bottom = y >= height - corner;
    if (y < f.border) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (y >= height - f.border) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (x < f.border) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
  }
  // The border has been ruled out by now, so what is left above this height is the caption strip.
  // Buttons come first because they lie on the caption.
  if (y < f.border + f.caption) {
    const RECT caption = {f.border, f.border, width - f.border, f.border + f.caption};
    const POINT at = {x, y};
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_EXSTYLE));
    for (const CaptionButton& button : LayoutCaptionButtons(style, exStyle, caption))
      if (PtInRect(&button.rect, at)) return button.hit;
    return HTCAPTION;
  }
  const RECT inside = InsideFrame(f, {0, 0, width, height});
  const POINT at = {x, y};
  const RECT vbar = ScrollBarInFrame(f, inside, SB_VERT);
  const RECT hbar = ScrollBarInFrame(f, inside, SB_HORZ);
  if (PtInRect(&vbar, at)) return HTVSCROLL;
  if (PtInRect(&hbar, at)) return HTHSCROLL;
  const RECT corner = CornerInFrame(vbar, hbar);
  // The square between the bars resizes only a window with a sizing frame. With one bar or none
  // the square is empty and the test fails.
  if (PtInRect(&corner, at)) return f.thick ? HTGROWBOX : HTNOWHERE;
  // What remains is mostly the client edge ring, which counts as border.
  return HTBORDER;
}

// Paints from outside in, shrinking r past each part once it is drawn, so each step finds its
// outer bounds in r. The order of the steps must match InsideFrame.
void DefNcPaint(HWND hwnd) {
  RECT window;
  if (!GetWindowRect(hwnd, &window) || !IsWindowVisible(hwnd)) return;
  const FrameLayout f = LayoutOf(hwnd);
  bool active;
  {
    // The lock covers only the read of the active state; the drawing and the calls to other window
    // functions run after it is released.
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    const WindowData* w = FindWindowData(hwnd);
    active = w && w->ncActive;
  }
  HDC hdc = GetWindowDC(hwnd);
  RECT r = {0, 0, window.right - window.left, window.bottom - window.top};
  // The outer line of every border is the window frame colour; a sizing
  // frame is filled inside with the border colour, a dialog frame with the
  // button face.
  const int ring = f.thick ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER) : COLOR_BTNFACE;
  // Draws the border as nested one-pixel rings, moving r inward with each.
  for (int i = 0; i < f.border; ++i) {
    FrameRect(hdc, &r, GetSysColorBrush(i == 0 ? COLOR_WINDOWFRAME : ring));
    InflateRect(&r, -1, -1);
  }
  if (f.caption) {
    RECT caption = {r.left, r.top, r.right, r.top + f.caption};
    FillRect(hdc, &caption, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    // The buttons are drawn first because their result limits the title: the text ends 2 pixels
    // before it and is cut with an ellipsis.
    caption.right = DrawCaptionButtons(hwnd, hdc, caption) - 2;
    const CString title = GetWindowTextString(hwnd);
    HFONT font = CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体");
    HGDIOBJ old = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    caption.left += 4;
    DrawText(hdc, title, title.GetLength(), &caption, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The old font goes back before the deletion, since a GDI object must not be deleted while it
    // is selected into a device context.
    SelectObject(hdc, old);
    DeleteObject(font);
    r.top += f.caption;
  }
  if (f.edge) {
    DrawEdge(hdc, &r, f.edge > 1 ? EDGE_SUNKEN : BDR_SUNKENOUTER, BF_RECT);
    InflateRect(&r, -f.edge, -f.edge);
  }
  // With the border, caption and edge taken off, r now equals InsideFrame's result for this
  // window, so the bars are painted where DefNcHitTest looks for them.
  const RECT vbar = ScrollBarInFrame(f, r, SB_VERT);
  const RECT hbar = ScrollBarInFrame(f, r, SB_HORZ);
  PaintScrollBar(hwnd, hdc, vbar, SB_VERT);
  PaintScrollBar(hwnd, hdc, hbar, SB_HORZ);
  const RECT corner = CornerInFrame(vbar, hbar);
  FillRect(hdc, &corner, GetSysColorBrush(COLOR_BTNFACE));
  ReleaseDC(hwnd, hdc);
}

RECT WindowScrollBarRect(HWND hwnd, int bar) {
  const FrameLayout f = LayoutOf(hwnd);
  return ScrollBarInFrame(f, InsideFrame(f, WindowBox(hwnd)), bar);
}

// Redraws one bar without the rest of the frame. A bar the style lacks has an empty box, and
// PaintScrollBar then draws nothing.
void DrawWindowScrollBar(HWND hwnd, int bar) {
  if (!IsWindowVisible(hwnd)) return;
  const RECT box = WindowScrollBarRect(hwnd, bar);
  HDC hdc = GetWindowDC(hwnd);
  PaintScrollBar(hwnd, hdc, box, bar);
  ReleaseDC(hwnd, hdc);
}
