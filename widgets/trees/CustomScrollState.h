#pragma once
// Inside the custom scroll bars: the state kept per installed window and per
// bar, the process-wide interaction state, and the geometry and painting the
// window procedure (CustomScrollBars.cpp) builds on.
#include "platform/gui/Rect.h"
#include "platform/gui/Window.h"
#include "platform/gui/controls/CustomDraw.h"
#include "widgets/trees/CustomScrollBars.h"

namespace customscroll {

struct CustomScrollBarState {
  bool show;     // the owner wants the bar shown
  bool visible;  // it was wanted and fitted at the last frame calculation
  SCROLLINFO info;
  int arrowLength;  // pixels, or a negative multiple of the system's
  int thickness;    // likewise
  int direction;    // SB_HORZ or SB_VERT
  int style;        // CSBS_*
  int minThumb;
};

struct CustomScrollWindowState {
  WNDPROC previous;
  CustomScrollBarState horz;
  CustomScrollBarState vert;
  bool thumbTracking;
  bool leftScrollBar;  // WS_EX_LEFTSCROLLBAR: the vertical bar on the left
  int insetLeft, insetRight, insetTop, insetBottom;  // the window's own border
  bool styleChangePending;  // the scroll styles are removed for a call of the previous procedure
  CustomScrollBarState& Bar(int bar) { return bar == SB_HORZ ? horz : vert; }
};

// One pressed or hovered bar at a time for the whole process.
struct Interaction {
  HWND tracked = nullptr;  // only its bars show hot and pressed parts
  UINT scrollMessage = 0;
  int pressedBar = -1;
  int pressedPart = CSB_NONE;
  int shownPressedPart = CSB_NONE;
  int lastHitPart = CSB_NONE;
  UINT_PTR repeatTimer = 0;
  int hotBar = -1;
  int hotPart = CSB_NONE;
  int lastHotPart = CSB_NONE;
  RECT hotBarRect{};  // screen
  UINT_PTR hoverTimer = 0;
  int thumbSize = 0;
  int thumbStart = 0;
  RECT barRect{};  // screen, along the bar's own direction
  int grabOffset = 0;
  int lastTrackedPos = 0;
};
Interaction& Interact();

constexpr UINT_PTR kRepeatFirstTimer = 0xFFFD;
constexpr UINT_PTR kRepeatTimer = 0xFFFE;
constexpr UINT_PTR kHoverTimer = 0xFFFFFFF2;
constexpr UINT kRepeatFirstDelay = 300;
constexpr UINT kRepeatDelay = 55;
constexpr UINT kHoverDelay = 20;

// The installed state of a window, or null.
CustomScrollWindowState* StateOf(HWND hwnd);

// Sizes resolved to pixels (negative values are multiples of the system's).
int ArrowLength(const CustomScrollBarState& bar);
int Thickness(const CustomScrollBarState& bar);
// A vertical bar is handled as a horizontal one with x and y exchanged.
RECT Along(const CustomScrollBarState& bar, RECT r);
POINT Along(const CustomScrollBarState& bar, POINT p);

// The bar's rectangle in screen coordinates (zero thickness when not visible).
RECT BarRect(HWND hwnd, CustomScrollWindowState& st, int bar);
struct Thumb {
  int length;
  int start;  // along the bar, in the coordinates of x0
};
// The thumb of a bar from x0 to x1 along its direction.
Thumb ThumbOf(const CustomScrollBarState& bar, int x0, int x1);
// The part at a point, both along the bar's direction; CSB_NONE when none.
int HitTestBar(const CustomScrollBarState& bar, const RECT& along, POINT pt);
bool CanScroll(const CustomScrollBarState& bar);

// Paints a visible bar in window coordinates (rect along the bar's direction
// is worked out inside), the pressed part drawn pressed. True when the
// parent drew the parts (custom mode).
bool PaintBar(HWND hwnd, CustomScrollWindowState& st, int bar, HDC dc, const RECT& windowRect, int pressedPart);
// During a thumb drag: the track and the thumb at thumbStart, drawn pressed.
void PaintDraggedThumb(HWND hwnd, CustomScrollWindowState& st, int bar, HDC dc, const RECT& windowRect,
                       int thumbStart, int thumbLength);
// The square between two visible bars; custom: either bar was drawn by the parent.
void PaintCorner(HWND hwnd, CustomScrollWindowState& st, HDC dc, bool custom);
// Repaints one bar now with the given pressed part.
void RepaintBar(HWND hwnd, CustomScrollWindowState& st, int bar, int pressedPart);

}  // namespace customscroll
