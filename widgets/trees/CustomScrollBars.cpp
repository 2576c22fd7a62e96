// The custom scroll bars' functions and the window procedure they install:
// frame calculation, painting, hit testing, pressing, auto-repeat, thumb
// dragging and hover tracking.
#include "widgets/trees/CustomScrollBars.h"

#include <algorithm>
#include <memory>

#include "platform/base/MulDiv.h"
#include "platform/base/SystemVersion.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/StyleChange.h"
#include "platform/gui/Timer.h"
#include "widgets/trees/CustomScrollState.h"

namespace customscroll {

namespace {

// Replaces a window's procedure with CustomScrollProc and keeps a CustomScrollWindowState on the
// window as a property. WM_NCCALCSIZE reserves room for the bars, WM_NCPAINT draws them, and
// WM_NCHITTEST names them so that presses arrive as non-client messages. A press takes the
// capture; drags, repeats and the release then come as client mouse messages and timers and go out
// as WM_HSCROLL or WM_VSCROLL. The press and the hover live in one Interaction shared by all
// windows. Sent messages can end the window, so code that goes on afterwards looks the state up
// again.
constexpr LPCTSTR kProperty = u"CoolSBSubclassPtr";
// These two bits tell which bars are wanted, and WithoutScrollStyles hides them from the previous
// procedure for one call at a time.
constexpr DWORD kScrollStyles = WS_HSCROLL | WS_VSCROLL;
// How far a dragged thumb may stray from its bar before it snaps back.
constexpr int kSnapAlong = 48;
constexpr int kSnapAcross = 24;

// The high bit of GetVersion marks the Windows 9x line. That line and NT before 5 get 8 pixels,
// later systems 6.
int DefaultMinThumb() {
  const DWORD version = GetVersion();
  return (version & 0x80000000u) || LOBYTE(LOWORD(version)) < 5 ? 8 : 6;
}

// Positive sizes are pixels and negative ones multiples of the system's size, so 0 has no meaning
// and is refused.
bool ValidSize(int value) { return value != 0 && value >= -8 && value <= 256; }

// SWP_FRAMECHANGED forces a WM_NCCALCSIZE although the window keeps its size, and that message is
// what settles which bars are visible.
void RecalcFrame(HWND hwnd) {
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}

// A wParam of 1 stands for the whole frame in place of an update region.
void RepaintFrame(HWND hwnd) { SendMessage(hwnd, WM_NCPAINT, 1, 0); }

// Calls the previous procedure with the scroll styles taken off the window,
// so that it neither makes room for nor draws the platform's bars.
LRESULT WithoutScrollStyles(HWND hwnd, CustomScrollWindowState& st, UINT message, WPARAM wParam, LPARAM lParam) {
  const LONG_PTR style = GetWindowLongPtr(hwnd, GWL_STYLE);
  // SetWindowLongPtr sends WM_STYLECHANGED before it returns; the flag makes CustomScrollProc
  // swallow it for both the removal and the restoring of the bits.
  st.styleChangePending = true;
  SetWindowLongPtr(hwnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(kScrollStyles));
  const LRESULT result = CallWindowProc(st.previous, hwnd, message, wParam, lParam);
  // The previous procedure may have removed us; the style goes back regardless.
  SetWindowLongPtr(hwnd, GWL_STYLE, (GetWindowLongPtr(hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(kScrollStyles)) |
                                        (style & static_cast<LONG_PTR>(kScrollStyles)));
  // The state is looked up again because st is dangling if the bars were removed during the call.
  if (CustomScrollWindowState* now = StateOf(hwnd)) now->styleChangePending = false;
  return result;
}

// Lets the previous procedure work out the borders, then cuts the bars out of what is left. With a
// proposed width of 0 to 300 and an answer of 2 to 298, both side insets are 2, and a vertical bar
// 16 thick on the right moves the edge to 282.
LRESULT OnNcCalcSize(HWND hwnd, CustomScrollWindowState& st, WPARAM wParam, LPARAM lParam) {
  auto* rect = reinterpret_cast<RECT*>(lParam);  // rgrc[0] of NCCALCSIZE_PARAMS too
  if (!rect) return CallWindowProc(st.previous, hwnd, WM_NCCALCSIZE, wParam, lParam);
  const RECT proposed = *rect;
  const LRESULT result = WithoutScrollStyles(hwnd, st, WM_NCCALCSIZE, wParam, lParam);
  // The insets are taken before the bars are cut off, so they measure the borders alone.
  st.insetLeft = rect->left - proposed.left;
  st.insetTop = rect->top - proposed.top;
  st.insetRight = proposed.right - rect->right;
  st.insetBottom = proposed.bottom - rect->bottom;
  const int hThick = Thickness(st.horz);
  // show is what was asked for, visible is whether it also fits. The horizontal bar needs more
  // height than its thickness, while the vertical one may use up the whole width.
  st.horz.visible = st.horz.show && hThick < rect->bottom - rect->top;
  if (st.horz.visible) rect->bottom -= hThick;
  const int vThick = Thickness(st.vert);
  st.vert.visible = st.vert.show && rect->right - rect->left >= vThick;
  if (st.vert.visible) {
    if (st.leftScrollBar)
      rect->left += vThick;
    else
      rect->right -= vThick;
  }
  return result;
}

// Turns screen coordinates into those of GetWindowDC, whose origin is the window's top left corner
// and not that of its client area.
RECT InWindow(HWND hwnd, RECT r) {
  RECT window{};
  GetWindowRect(hwnd, &window);
  OffsetRect(&r, -window.left, -window.top);
  return r;
}

LRESULT OnNcPaint(HWND hwnd, CustomScrollWindowState& st, WPARAM wParam, LPARAM lParam) {
  const Interaction& in = Interact();
  HDC dc = GetWindowDC(hwnd);
  bool custom = false;
  for (const int bar : {SB_HORZ, SB_VERT})
    if (st.Bar(bar).visible)
      custom |= PaintBar(hwnd, st, bar, dc, InWindow(hwnd, BarRect(hwnd, st, bar)),
                         in.pressedBar == bar ? in.shownPressedPart : CSB_NONE);
  ReleaseDC(hwnd, dc);
  const LRESULT result = WithoutScrollStyles(hwnd, st, WM_NCPAINT, wParam, lParam);
  // The previous procedure may have removed the bars, so the corner is painted only from a state
  // looked up afresh.
  CustomScrollWindowState* now = StateOf(hwnd);
  if (now && now->horz.visible && now->vert.visible) {
    dc = GetWindowDC(hwnd);
    PaintCorner(hwnd, *now, dc, custom);
    ReleaseDC(hwnd, dc);
  }
  return result;
}

// Takes a screen point and answers -1 when it lies on neither bar. A bar that is hidden or has no
// room is not hit.
int BarAt(HWND hwnd, CustomScrollWindowState& st, POINT screen) {
  for (const int bar : {SB_HORZ, SB_VERT}) {
    const RECT r = BarRect(hwnd, st, bar);
    if (st.Bar(bar).visible && PtInRect(&r, screen)) return bar;
  }
  return -1;
}

// Along turns the rectangle and the point into the bar's own direction, so one hit test serves
// both bars.
int HitTestAt(HWND hwnd, CustomScrollWindowState& st, int bar, POINT screen) {
  const CustomScrollBarState& b = st.Bar(bar);
  return HitTestBar(b, Along(b, BarRect(hwnd, st, bar)), Along(b, screen));
}

// The message carries the position in 16 bits, so 70000 would arrive as 4464. The lParam of 0
// marks the window's own bar, as opposed to a scroll bar control.
void SendScroll(HWND hwnd, UINT message, int code, int pos = 0) {
  SendMessage(hwnd, message, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), 0);
}

// Starts either a thumb drag, which OnThumbDrag continues, or a first step followed by the repeat
// timer. The window must still have its state on entry. Whatever was hit, the capture is taken so
// that the button's release comes back here.
void OnPress(HWND hwnd, int hit, POINT screen) {
  Interaction& in = Interact();
  CustomScrollWindowState* st = StateOf(hwnd);
  const int bar = hit == HTHSCROLL ? SB_HORZ : SB_VERT;
  in.tracked = hwnd;
  in.scrollMessage = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
  in.pressedBar = bar;
  in.pressedPart = HitTestAt(hwnd, *st, bar, screen);
  CustomScrollBarState& b = st->Bar(bar);
  if (in.pressedPart == CSB_THUMB) {
    if (!CanScroll(b)) {
      // Ignored, but the release still ends the scroll.
      SetCapture(hwnd);
      return;
    }
    const RECT along = Along(b, BarRect(hwnd, *st, bar));
    const Thumb thumb = ThumbOf(b, along.left, along.right);
    in.thumbSize = thumb.length;
    in.thumbStart = thumb.start;
    // The bar's rectangle and the thumb's start and size are kept from the moment of the press,
    // and the whole drag is reckoned from them.
    in.barRect = along;
    st->thumbTracking = true;
    b.info.nTrackPos = b.info.nPos;
    in.lastTrackedPos = b.info.nPos;
    // Keeps the grabbed spot under the mouse: a thumb at 40 gripped at 47 gives 7, so a mouse at
    // 60 later puts the thumb at 53.
    in.grabOffset = Along(b, screen).x - thumb.start;
    RepaintBar(hwnd, *st, bar, CSB_THUMB);
    SetCapture(hwnd);
    return;
  }
  if (CanScroll(b)) {
    // The part that was hit doubles as the scroll code, and the first step goes out at once
    // without waiting for the timer.
    SendScroll(hwnd, in.scrollMessage, in.pressedPart);
    // The owner may have destroyed the window while scrolling.
    st = StateOf(hwnd);
    if (!st) return;
    // After a page step the thumb may already lie under the mouse.
    RepaintBar(hwnd, *st, bar, HitTestAt(hwnd, *st, bar, screen));
    in.shownPressedPart = in.pressedPart;
    in.repeatTimer = SetTimer(hwnd, kRepeatFirstTimer, kRepeatFirstDelay, nullptr);
  }
  SetCapture(hwnd);
}

// The pressed part under the mouse shows pressed, anywhere else not.
void OnPressedMove(HWND hwnd, CustomScrollWindowState& st, POINT screen) {
  Interaction& in = Interact();
  const int part = HitTestAt(hwnd, st, in.pressedBar, screen);
  // OnRepeatTick reads this too, so the repeat pauses while the mouse is off the pressed part and
  // resumes when it returns.
  in.shownPressedPart = part == in.pressedPart ? in.pressedPart : CSB_NONE;
  if (part != in.lastHitPart) RepaintBar(hwnd, st, in.pressedBar, in.shownPressedPart);
  in.lastHitPart = part;
}

// Works in the bar's own direction throughout: finds where the thumb should start, paints it
// there, then converts that pixel to a scroll position and reports it if it changed.
void OnThumbDrag(HWND hwnd, CustomScrollWindowState& st, POINT screen) {
  Interaction& in = Interact();
  const int bar = in.pressedBar;
  CustomScrollBarState& b = st.Bar(bar);
  const POINT pt = Along(b, screen);
  const int arrow = ArrowLength(b);
  const int trackStart = in.barRect.left + arrow;
  const int trackLength = in.barRect.right - in.barRect.left - 2 * arrow;
  RECT snap = in.barRect;
  InflateRect(&snap, kSnapAlong, kSnapAcross);
  // The inner max keeps the upper bound from falling below the lower one when the thumb is longer
  // than the track, which std::clamp does not allow. Outside the snap rectangle the thumb returns
  // to where the drag began.
  const int start = PtInRect(&snap, pt)
                        ? std::clamp(pt.x - in.grabOffset, trackStart, std::max(trackStart, trackStart + trackLength - in.thumbSize))
                        : in.thumbStart;
  HDC dc = GetWindowDC(hwnd);
  RECT window{};
  GetWindowRect(hwnd, &window);
  const POINT origin = Along(b, POINT{window.left, window.top});
  RECT along = in.barRect;
  OffsetRect(&along, -origin.x, -origin.y);
  // Applying Along a second time turns the rectangle back for painting. This happens before the
  // position is compared, so the thumb follows the mouse even between two scroll positions.
  PaintDraggedThumb(hwnd, st, bar, dc, Along(b, along), start - origin.x, in.thumbSize);
  ReleaseDC(hwnd, dc);
  // Subtracted as unsigned because a wide range with a negative minimum would overflow int.
  const int range = static_cast<int>(static_cast<unsigned>(b.info.nMax) - static_cast<unsigned>(b.info.nMin));
  // With a range of 0 to 99 and a page of 10 there are 90 steps. On a track of 200 with a thumb of
  // 20, a thumb 90 pixels in gives 90 * 90 / 180 = 45.
  const int pos = b.info.nMin + MulDiv(start - trackStart, range - static_cast<int>(b.info.nPage) + 1,
                                       trackLength - in.thumbSize);
  if (pos == in.lastTrackedPos) return;
  b.info.nTrackPos = pos;
  in.lastTrackedPos = pos;
  SendScroll(hwnd, in.scrollMessage, SB_THUMBTRACK, pos);
}

// Ends the press in a fixed order: capture, timer, final thumb position, SB_ENDSCROLL, then the
// shared fields. Part, bar and message are copied first because removing the bars during a sent
// message resets the Interaction.
void OnRelease(HWND hwnd) {
  Interaction& in = Interact();
  const int part = in.pressedPart;
  const int bar = in.pressedBar;
  const UINT message = in.scrollMessage;
  ReleaseCapture();
  if (part != CSB_THUMB && in.repeatTimer) KillTimer(hwnd, in.repeatTimer);
  CustomScrollWindowState* st = StateOf(hwnd);
  if (st && st->thumbTracking) {
    // Cleared before the message goes out, because SetCustomScrollInfo does not repaint while a
    // thumb is tracked, and the owner is likely to call it in reply.
    st->thumbTracking = false;
    SendScroll(hwnd, message, SB_THUMBPOSITION, in.lastTrackedPos);
  }
  SendScroll(hwnd, message, SB_ENDSCROLL);
  in.pressedBar = -1;
  in.pressedPart = CSB_NONE;
  in.shownPressedPart = CSB_NONE;
  in.repeatTimer = 0;
  in.scrollMessage = 0;
  if ((st = StateOf(hwnd))) RepaintBar(hwnd, *st, bar, CSB_NONE);
}

// Starts the hover once for each bar entered; further moves on the same bar change nothing here.
// Leaving is noticed by OnHoverTick, which polls the cursor.
void OnHover(HWND hwnd, int hit) {
  Interaction& in = Interact();
  CustomScrollWindowState* st = StateOf(hwnd);
  in.tracked = hwnd;
  const int bar = hit == HTHSCROLL ? SB_HORZ : hit == HTVSCROLL ? SB_VERT : -1;
  if (bar < 0 || in.hotBar == bar) return;
  in.hotPart = CSB_NONE;
  in.lastHotPart = CSB_NONE;
  // Kept in screen coordinates, so the tick can compare it directly with the cursor.
  in.hotBarRect = BarRect(hwnd, *st, bar);
  in.hotBar = bar;
  in.hoverTimer = SetTimer(hwnd, kHoverTimer, kHoverDelay, nullptr);
  RepaintFrame(hwnd);
}

void OnHoverTick(HWND hwnd, CustomScrollWindowState& st) {
  Interaction& in = Interact();
  // During a drag the hover is left as it is, even when the mouse strays off the bar.
  if (st.thumbTracking) return;
  const POINT pt = CursorPosition();
  if (!PtInRect(&in.hotBarRect, pt)) {
    KillTimer(hwnd, in.hoverTimer);
    in.hoverTimer = 0;
    in.hotBar = -1;
    in.hotPart = CSB_NONE;
    in.lastHotPart = CSB_NONE;
    RepaintFrame(hwnd);
    return;
  }
  const CustomScrollBarState& b = st.Bar(in.hotBar);
  in.hotPart = HitTestBar(b, Along(b, in.hotBarRect), Along(b, pt));
  // Repaints only when the mouse has reached another part, not on every tick.
  if (in.hotPart != in.lastHotPart) RepaintBar(hwnd, st, in.hotBar, CSB_NONE);
  in.lastHotPart = in.hotPart;
}

void OnRepeatTick(HWND hwnd, CustomScrollWindowState& st, UINT_PTR id) {
  Interaction& in = Interact();
  if (id == kRepeatFirstTimer) {
    // Windows timers keep firing, so the one for the first delay is stopped by hand and replaced
    // by the repeating one.
    KillTimer(hwnd, kRepeatFirstTimer);
    in.repeatTimer = SetTimer(hwnd, kRepeatTimer, kRepeatDelay, nullptr);
    return;
  }
  // The thumb can move under a still mouse without any mouse message. Testing the cursor's
  // position again stops a page scroll once the thumb has reached it.
  OnPressedMove(hwnd, st, CursorPosition());
  if (in.shownPressedPart != CSB_NONE) SendScroll(hwnd, in.scrollMessage, in.shownPressedPart);
}

// The macros keep the sign, which matters under capture, when the mouse may be left of or above
// the client area.
POINT ScreenPoint(HWND hwnd, LPARAM lParam) {
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(hwnd, &pt);
  return pt;
}

LRESULT CALLBACK CustomScrollProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CustomScrollWindowState* st = StateOf(hwnd);
  // Without a state the previous procedure is unknown, so only the default handling remains.
  if (!st) return DefWindowProc(hwnd, message, wParam, lParam);
  Interaction& in = Interact();
  // A screen point only for the non-client messages; the client mouse cases use ScreenPoint
  // instead.
  const POINT ncPoint{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const bool onBar = wParam == HTHSCROLL || wParam == HTVSCROLL;
  switch (message) {
    case WM_NCDESTROY: {
      // Copied first because removing the bars frees the state that holds it.
      const WNDPROC previous = st->previous;
      RemoveCustomScrollBars(hwnd);
      return CallWindowProc(previous, hwnd, message, wParam, lParam);
    }
    case WM_NCCALCSIZE:
      return OnNcCalcSize(hwnd, *st, wParam, lParam);
    case WM_NCPAINT:
      return OnNcPaint(hwnd, *st, wParam, lParam);
    case WM_NCHITTEST:
      switch (BarAt(hwnd, *st, ncPoint)) {
        case SB_HORZ: return HTHSCROLL;
        case SB_VERT: return HTVSCROLL;
        default: break;
      }
      break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (!onBar) {
        // Forgets an earlier press, so that later moves and the release go to the previous
        // procedure.
        in.pressedPart = CSB_NONE;
        break;
      }
      OnPress(hwnd, static_cast<int>(wParam), ncPoint);
      // Nowhere on the bar: the previous procedure, which sees no platform bar there.
      if ((st = StateOf(hwnd)) && in.pressedPart == CSB_NONE)
        return WithoutScrollStyles(hwnd, *st, message, wParam, lParam);
      return 0;
    case WM_TIMER:
      // A running timer is required as well as the id; otherwise the message goes on to the
      // previous procedure.
      if ((wParam == kRepeatFirstTimer || wParam == kRepeatTimer) && in.repeatTimer) {
        OnRepeatTick(hwnd, *st, wParam);
        return 0;
      }
      if (wParam == kHoverTimer && in.hoverTimer) {
        OnHoverTick(hwnd, *st);
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
      if (st->thumbTracking) {
        OnThumbDrag(hwnd, *st, ScreenPoint(hwnd, lParam));
        return 0;
      }
      // The shared press may belong to another window, so the tracked handle is compared as well.
      if (in.pressedPart == CSB_NONE || in.tracked != hwnd) break;
      OnPressedMove(hwnd, *st, ScreenPoint(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP:
      if (in.pressedPart == CSB_NONE || in.tracked != hwnd) break;
      OnRelease(hwnd);
      return 0;
    case WM_NCMOUSEMOVE:
      OnHover(hwnd, static_cast<int>(wParam));
      if (!(st = StateOf(hwnd))) return 0;
      break;
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
      // The bars have no context menu.
      if (onBar) return 0;
      break;
    case WM_STYLECHANGED:
      // The bars' own temporary style changes stay hidden from the previous procedure too.
      if (st->styleChangePending) return 0;
      if (wParam == static_cast<WPARAM>(GWL_EXSTYLE))
        st->leftScrollBar = (reinterpret_cast<const STYLESTRUCT*>(lParam)->styleNew & WS_EX_LEFTSCROLLBAR) != 0;
      break;
    default:
      break;
  }
  return CallWindowProc(st->previous, hwnd, message, wParam, lParam);
}

}  // namespace

// One object serves all windows, since there is only one mouse to press or hover with.
Interaction& Interact() {
  static Interaction interaction;
  return interaction;
}

// Doubles as the test of whether the bars are still there: RemoveCustomScrollBars takes the
// property away, and from then on this answers null.
CustomScrollWindowState* StateOf(HWND hwnd) {
  return hwnd ? static_cast<CustomScrollWindowState*>(GetProp(hwnd, kProperty)) : nullptr;
}

}  // namespace customscroll

BOOL InstallCustomScrollBars(HWND hwnd) {
  using namespace customscroll;
  // A second install is refused because CustomScrollProc would then be saved as its own previous
  // procedure and call itself without end.
  if (!IsWindow(hwnd) || StateOf(hwnd)) return FALSE;
  auto st = std::make_unique<CustomScrollWindowState>();
  for (const int bar : {SB_HORZ, SB_VERT}) {
    CustomScrollBarState& b = st->Bar(bar);
    b.info.cbSize = sizeof(SCROLLINFO);
    b.info.fMask = SIF_ALL;
    // The bars start from the scroll state the window already has.
    GetScrollInfo(hwnd, bar, &b.info);
    b.direction = bar;
    b.style = CSBS_NORMAL;
    // -1 is one times the system's size, for the arrows and for the thickness.
    b.arrowLength = -1;
    b.thickness = -1;
    b.minThumb = DefaultMinThumb();
  }
  const LONG_PTR style = GetWindowLongPtr(hwnd, GWL_STYLE);
  st->leftScrollBar = (GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
  st->horz.show = (style & WS_HSCROLL) != 0;
  st->vert.show = (style & WS_VSCROLL) != 0;
  // From here the window property owns the state, until RemoveCustomScrollBars takes it back and
  // frees it.
  CustomScrollWindowState* raw = st.release();
  // The property must be in place before the procedure is swapped, since CustomScrollProc looks it
  // up with every message.
  SetProp(hwnd, kProperty, raw);
  raw->previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(customscroll::CustomScrollProc)));
  RecalcFrame(hwnd);
  return TRUE;
}

// Takes ownership of the state, which is freed on return, so pointers from StateOf are invalid
// afterwards. A window without custom bars answers E_FAIL.
HRESULT RemoveCustomScrollBars(HWND hwnd) {
  using namespace customscroll;
  std::unique_ptr<CustomScrollWindowState> st(StateOf(hwnd));
  if (!st) return E_FAIL;
  SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(st->previous));
  RemoveProp(hwnd, kProperty);
  // The interaction state must not outlive the window it speaks of.
  Interaction& in = Interact();
  if (in.tracked == hwnd) {
    if (in.repeatTimer) KillTimer(hwnd, in.repeatTimer);
    if (in.hoverTimer) KillTimer(hwnd, in.hoverTimer);
    // Only a capture that goes with a press on a bar is released; one the window took for itself
    // stays.
    if (GetCapture() == hwnd && in.pressedPart != CSB_NONE) ReleaseCapture();
    in = Interaction{};
  }
  return S_OK;
}

int SetCustomScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info) {
  using namespace customscroll;
  if (!info) return 0;
  CustomScrollWindowState* st = StateOf(hwnd);
  // Without custom bars, or for another bar value, the call goes to the platform's own function.
  if (!st || (bar != SB_HORZ && bar != SB_VERT)) return SetScrollInfo(hwnd, bar, info, TRUE);
  SCROLLINFO& si = st->Bar(bar).info;
  // The range is stored first because page and position are limited by it. For 0 to 99 a page of
  // 200 becomes 100, and with a page of 10 a position of 95 becomes 90.
  if (info->fMask & SIF_RANGE) {
    si.nMin = info->nMin;
    si.nMax = info->nMax;
  }
  if (info->fMask & SIF_PAGE)
    si.nPage = std::min(info->nPage, static_cast<UINT>(si.nMax) - static_cast<UINT>(si.nMin) + 1);
  if (info->fMask & SIF_POS)
    si.nPos = std::min(std::max(info->nPos, si.nMin), si.nMax - static_cast<int>(si.nPage) + 1);
  // A page that covers everything hides the bar: with a maximum of 99, a page of 100 hides it and
  // one of 99 shows it. SIF_DISABLENOSCROLL keeps it shown regardless.
  const bool show = (info->fMask & SIF_DISABLENOSCROLL) ||
                    (static_cast<UINT>(si.nMax) >= si.nPage && si.nMin < si.nMax && !(si.nPage == 0 && si.nMax == 0));
  const bool changed = show != st->Bar(bar).visible;
  if (changed) ShowCustomScrollBar(hwnd, bar, show);
  // While a thumb is dragged OnThumbDrag does the painting, so nothing is redrawn here. Showing
  // the bar sends messages, hence the new lookup.
  if ((st = StateOf(hwnd)) && !st->thumbTracking) {
    if (changed)
      RecalcFrame(hwnd);
    else
      RepaintFrame(hwnd);
  }
  // Answers the position after limiting, which may differ from the one passed in, or 0 if the
  // state is gone.
  return st ? st->Bar(bar).info.nPos : 0;
}

BOOL ShowCustomScrollBar(HWND hwnd, int bar, BOOL show) {
  using namespace customscroll;
  CustomScrollWindowState* st = StateOf(hwnd);
  if (!st) return ShowScrollBar(hwnd, bar, show);
  LONG_PTR style = GetWindowLongPtr(hwnd, GWL_STYLE);
  // The flag and the window's style bit change together, so code that reads the style sees the
  // same bars as the layout does.
  const auto apply = [&](CustomScrollBarState& b, LONG_PTR bit) {
    b.show = show == 1;
    style = b.show ? style | bit : style & ~bit;
  };
  if (bar == SB_HORZ || bar == SB_BOTH) apply(st->horz, WS_HSCROLL);
  if (bar == SB_VERT || bar == SB_BOTH) apply(st->vert, WS_VSCROLL);
  SetWindowLongPtr(hwnd, GWL_STYLE, style);
  // Only the new frame calculation updates visible, since a wanted bar may still lack room.
  RecalcFrame(hwnd);
  return TRUE;
}

BOOL SetCustomScrollBarSize(HWND hwnd, int bar, int arrowLength, int thickness) {
  using namespace customscroll;
  CustomScrollWindowState* st = StateOf(hwnd);
  // Both sizes must be valid, or neither is changed.
  if (!ValidSize(arrowLength) || !ValidSize(thickness) || !st) return FALSE;
  // A bar value other than SB_HORZ means the vertical one, SB_BOTH included.
  CustomScrollBarState& b = st->Bar(bar == SB_HORZ ? SB_HORZ : SB_VERT);
  b.arrowLength = arrowLength;
  b.thickness = thickness;
  RecalcFrame(hwnd);
  return TRUE;
}

BOOL SetCustomScrollBarStyle(HWND hwnd, int style) {
  using namespace customscroll;
  CustomScrollWindowState* st = StateOf(hwnd);
  if (!st) return FALSE;
  st->horz.style = style;
  st->vert.style = style;
  // The style does not enter the frame calculation, so a repaint is enough.
  RepaintFrame(hwnd);
  return TRUE;
}

BOOL SetCustomScrollMinThumb(HWND hwnd, int size) {
  using namespace customscroll;
  CustomScrollWindowState* st = StateOf(hwnd);
  if (!st) return FALSE;
  // -1 brings back the system-dependent default. Nothing is repainted here, so the new minimum
  // shows with the next painting.
  const int value = size == -1 ? DefaultMinThumb() : size;
  st->horz.minThumb = value;
  st->vert.minThumb = value;
  return TRUE;
}
