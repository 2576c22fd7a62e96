// Painting the custom scroll bars: arrows, track parts and thumb in one of
// three styles, or each part handed to the parent (NM_SCROLLPARTDRAW).
#include <array>
#include <cstdint>

#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/gdi/FrameControl.h"
#include "platform/gui/gdi/Gdi.h"
#include "widgets/trees/CustomScrollState.h"

namespace customscroll {

namespace {

// One painting pass over one bar. Begin must run before the parts, because the parent's answer to
// it decides whether each part method draws or only notifies; End closes the pass. The part
// methods take rectangles in window coordinates, while positions along the bar go through PartRect
// first.
struct BarPainter {
  HWND hwnd;
  CustomScrollWindowState& st;
  int bar;
  HDC dc;
  bool custom = false;  // the parent draws every part

  CustomScrollBarState& State() const { return st.Bar(bar); }

  // The record lives on the stack, which is enough because SendMessage returns only after the
  // parent has handled it. Without a parent the answer is 0, so Begin leaves custom false and the
  // bar draws itself. The control's id goes in wParam for parts only; the pre- and post-paint
  // records pass 0 there.
  LRESULT Notify(DWORD stage, const RECT& rect, int part, UINT state, int barCode) const {
    HWND parent = GetParent(hwnd);
    if (!parent) return 0;
    NMCSBCUSTOMDRAW nm{};
    const UINT_PTR id = static_cast<UINT_PTR>(GetWindowLongPtr(hwnd, GWL_ID));
    nm.hdr = {hwnd, id, NM_SCROLLPARTDRAW};
    nm.dwDrawStage = stage;
    nm.hdc = dc;
    nm.rect = rect;
    nm.uPart = static_cast<DWORD>(part);
    nm.uState = state;
    nm.nBar = barCode;
    return SendMessage(parent, WM_NOTIFY, stage == CSB_PARTPAINT ? id : 0, reinterpret_cast<LPARAM>(&nm));
  }

  void Begin() { custom = Notify(CSB_PREPAINT, RECT{}, 0, 0, bar) == CDRF_SKIPDEFAULT; }
  void End() const { Notify(CSB_POSTPAINT, RECT{}, 0, 0, bar); }

  bool Tracked() const { return Interact().tracked == hwnd; }
  bool Hot(int part) const {
    const Interaction& in = Interact();
    return Tracked() && in.hotBar == bar && State().style == CSBS_HOTTRACKED && in.hotPart == part;
  }

  // A part along the bar, from a to b, across from c to d (window coordinates).
  RECT PartRect(int a, int b, const RECT& along) const { return Along(State(), RECT{a, along.top, b, along.bottom}); }

  // An arrow of a bar that cannot scroll is never hot. Where several states hold, the parent is
  // told the first of pressed, hot, disabled and normal.
  void Arrow(int part, const RECT& r, bool pressed, bool inactive) const {
    const bool hot = !inactive && Hot(part);
    if (custom) {
      Notify(CSB_PARTPAINT, r, part, pressed ? CSB_PRESSED : hot ? CSB_HOT : inactive ? CSB_DISABLED : CSB_NORMAL,
             bar);
      return;
    }
    const bool vertical = State().direction == SB_VERT;
    const UINT kind = part == CSB_LINEUP ? (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT)
                                         : (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT);
    const UINT inactiveFlag = inactive ? DFCS_INACTIVE : 0;
    RECT box = r;
    if (State().style == CSBS_NORMAL) {
      DrawFrameControl(dc, &box, DFC_SCROLL, kind | inactiveFlag | (pressed ? DFCS_FLAT | DFCS_PUSHED : 0));
      return;
    }
    // A background of -1 tells FlatArrow to keep the colours DrawFrameControl produced.
    FlatArrow(r, kind | inactiveFlag, pressed ? COLOR_3DDKSHADOW : hot ? COLOR_BTNSHADOW : -1);
  }

  // The flat arrow drawn aside; hot and pressed ones keep only its glyph,
  // in white on the given colour.
  void FlatArrow(const RECT& r, UINT flags, int background) const {
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // An empty part would have no usable bitmap to draw into, so it ends here before anything is
    // created.
    if (width <= 0 || height <= 0) return;
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT box{0, 0, width, height};
    DrawFrameControl(mem, &box, DFC_SCROLL, flags | DFCS_FLAT);
    if (background >= 0) {
      const COLORREF glyph = GetSysColor(COLOR_BTNTEXT);
      const COLORREF fill = GetSysColor(background);
      // The glyph is recognised by the button text colour: pixels of exactly that colour turn
      // white and all others, edges included, take the fill.
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetPixel(mem, x, y, GetPixel(mem, x, y) == glyph ? RGB(255, 255, 255) : fill);
    }
    BitBlt(dc, r.left, r.top, width, height, mem, 0, 0, SRCCOPY);
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back in
    // first.
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
  }

  // The checkerboard of the light and dark colours, aligned to the part.
  void Track(int part, const RECT& r, bool pressed) const {
    if (custom) {
      Notify(CSB_PARTPAINT, r, part, pressed ? CSB_PRESSED : Hot(part) ? CSB_HOT : CSB_NORMAL, bar);
      return;
    }
    if (r.right <= r.left || r.bottom <= r.top) return;
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    // The highlight colour serves unless it is a non-white colour equal to the window background,
    // where the track would blend in; the button face replaces it then.
    COLORREF light = highlight == RGB(255, 255, 255) || highlight != GetSysColor(COLOR_WINDOW)
                         ? highlight
                         : GetSysColor(COLOR_BTNFACE);
    COLORREF dark = GetSysColor(COLOR_SCROLLBAR);
    if (pressed) {
      // Flipping every colour bit shows the press as a negative: 0xC0C0C0 becomes 0x3F3F3F.
      light ^= 0xFFFFFF;
      dark ^= 0xFFFFFF;
    }
    std::array<uint32_t, 64> pixels{};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const COLORREF c = (x + y) % 2 == 0 ? dark : light;
        // A COLORREF keeps red in its lowest byte, but a 32-bit bitmap pixel keeps blue there, so
        // the channels change places: RGB(255, 128, 0), stored as 0x0080FF, becomes 0xFF8000.
        pixels[static_cast<size_t>(y * 8 + x)] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
      }
    HBITMAP pattern = CreateBitmap(8, 8, 1, 32, pixels.data());
    HBRUSH brush = CreatePatternBrush(pattern);
    POINT oldOrigin{};
    // The origin belongs to the caller's device context, so it is saved here and put back after
    // the fill.
    SetBrushOrgEx(dc, r.left, r.top, &oldOrigin);
    FillRect(dc, &r, brush);
    SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    DeleteObject(brush);
    DeleteObject(pattern);
  }

  // Pressing shows only in the flat styles, as a solid shadow colour; the normal style keeps its
  // raised edge. Tracked is asked again here because PaintDraggedThumb passes the thumb as pressed
  // without the check PaintBar makes. The system colour brushes are shared and must not be
  // deleted.
  void ThumbPart(const RECT& r, bool pressed) const {
    const bool hot = Hot(CSB_THUMB);
    if (custom) {
      Notify(CSB_PARTPAINT, r, CSB_THUMB, pressed ? CSB_PRESSED : hot ? CSB_HOT : CSB_NORMAL, bar);
      return;
    }
    const int style = State().style;
    RECT box = r;
    if (style != CSBS_NORMAL && ((pressed && Tracked()) || (style == CSBS_HOTTRACKED && hot))) {
      FillRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
      return;
    }
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &box, EDGE_RAISED, BF_RECT | (style == CSBS_NORMAL ? 0 : BF_FLAT));
  }

  // Track before the thumb, after it, then the thumb, along the bar.
  void TrackAndThumb(const RECT& along, int thumbStart, int thumbLength, int pressedPart) const {
    const int arrow = ArrowLength(State());
    Track(CSB_PAGEUP, PartRect(along.left + arrow, thumbStart, along), pressedPart == CSB_PAGEUP);
    Track(CSB_PAGEDOWN, PartRect(thumbStart + thumbLength, along.right - arrow, along), pressedPart == CSB_PAGEDOWN);
    ThumbPart(PartRect(thumbStart, thumbStart + thumbLength, along), pressedPart == CSB_THUMB);
  }
};

}  // namespace

// Returns whether the parent drew the parts, the value PaintCorner takes as its custom argument. A
// bar without length returns before Begin, so the parent hears nothing about it.
bool PaintBar(HWND hwnd, CustomScrollWindowState& st, int bar, HDC dc, const RECT& windowRect, int pressedPart) {
  BarPainter p{hwnd, st, bar, dc};
  const CustomScrollBarState& b = st.Bar(bar);
  const RECT along = Along(b, windowRect);
  const int length = along.right - along.left;
  if (length <= 0) return false;
  // The pressed part is process-wide state, so it is dropped for bars of a window that is not the
  // tracked one.
  if (!p.Tracked()) pressedPart = CSB_NONE;
  const bool inactive = !CanScroll(b);
  const int arrow = ArrowLength(b);
  p.Begin();
  if (2 * arrow < length) {
    p.Arrow(CSB_LINEUP, p.PartRect(along.left, along.left + arrow, along), pressedPart == CSB_LINEUP, inactive);
    const Thumb thumb = ThumbOf(b, along.left, along.right);
    const int track = length - 2 * arrow;
    // The whole track is drawn as one page-down part when the bar cannot scroll, when the range is
    // too wide and ThumbOf gave length 0, or when the minimum thumb is longer than the track.
    if (thumb.length > 0 && thumb.length <= track && !inactive)
      p.TrackAndThumb(along, thumb.start, thumb.length, pressedPart);
    else
      p.Track(CSB_PAGEDOWN, p.PartRect(along.left + arrow, along.right - arrow, along), pressedPart == CSB_PAGEDOWN);
    p.Arrow(CSB_LINEDOWN, p.PartRect(along.right - arrow, along.right, along), pressedPart == CSB_LINEDOWN, inactive);
  } else {
    // Too short for full arrows, the bar gives each one half. An odd length such as 31 makes two
    // arrows of 15 and leaves one pixel, painted as track so that no gap shows.
    const int half = length / 2;
    p.Arrow(CSB_LINEUP, p.PartRect(along.left, along.left + half, along), pressedPart == CSB_LINEUP, inactive);
    if (length % 2)
      p.Track(CSB_PAGEDOWN, p.PartRect(along.left + half, along.right - half, along), pressedPart == CSB_PAGEDOWN);
    p.Arrow(CSB_LINEDOWN, p.PartRect(along.right - half, along.right, along), pressedPart == CSB_LINEDOWN, inactive);
  }
  p.End();
  return p.custom;
}

// Start and length come from the caller instead of ThumbOf, so the thumb can be drawn at a place
// that does not match nPos. The arrows are left as they are on screen.
void PaintDraggedThumb(HWND hwnd, CustomScrollWindowState& st, int bar, HDC dc, const RECT& windowRect,
                       int thumbStart, int thumbLength) {
  BarPainter p{hwnd, st, bar, dc};
  p.Begin();
  p.TrackAndThumb(Along(st.Bar(bar), windowRect), thumbStart, thumbLength, CSB_THUMB);
  p.End();
}

void PaintCorner(HWND hwnd, CustomScrollWindowState& st, HDC dc, bool custom) {
  RECT window{};
  GetWindowRect(hwnd, &window);
  const RECT v = BarRect(hwnd, st, SB_VERT);
  const RECT h = BarRect(hwnd, st, SB_HORZ);
  // The square takes its width from the vertical bar and its height from the horizontal one;
  // subtracting the window's origin turns screen into window coordinates.
  RECT corner{v.left - window.left, h.top - window.top, v.right - window.left, h.bottom - window.top};
  if (custom) {
    BarPainter{hwnd, st, SB_HORZ, dc}.Notify(CSB_PARTPAINT, corner, CSB_CORNER, CSB_NORMAL, SB_BOTH);
    return;
  }
  // A size grip only where the window's outer corner meets its parent's client corner.
  HWND parent = GetParent(hwnd);
  RECT client{};
  if (parent) {
    GetClientRect(parent, &client);
    // Mapping to the null window gives screen coordinates, the same as those of the window
    // rectangle compared below.
    MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
  }
  const bool gripAt = parent && window.bottom == client.bottom &&
                      (st.leftScrollBar ? window.left == client.left : window.right == client.right);
  if (gripAt)
    DrawFrameControl(dc, &corner, DFC_SCROLL, st.leftScrollBar ? DFCS_SCROLLSIZEGRIPRIGHT : DFCS_SCROLLSIZEGRIP);
  else
    FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
}

void RepaintBar(HWND hwnd, CustomScrollWindowState& st, int bar, int pressedPart) {
  if (!st.Bar(bar).visible) return;
  RECT window{};
  GetWindowRect(hwnd, &window);
  RECT r = BarRect(hwnd, st, bar);
  // BarRect answers in screen coordinates, but the window's device context has its origin at the
  // corner of the frame.
  OffsetRect(&r, -window.left, -window.top);
  HDC dc = GetWindowDC(hwnd);
  PaintBar(hwnd, st, bar, dc, r, pressedPart);
  ReleaseDC(hwnd, dc);
}

}  // namespace customscroll
