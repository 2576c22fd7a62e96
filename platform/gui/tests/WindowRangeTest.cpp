// Places and sizes at the ends of the int range. SetWindowPos and
// CreateWindowEx added x + cx in int, an overflow (undefined, and a wrapped
// rectangle) that a pane file's numbers can ask for; the screen rectangles
// of children and the frame insets summed on. Windows now hold places and
// sizes to the range their messages carry, so the fixture nests a child and
// a grandchild with borders under a top-level window and draws, paints and
// hit-tests each after every placement.
#include <climits>

#include "GuiTestSupport.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/gdi/Gdi.h"
#include "platform/gui/gdi/GdiDraw.h"

namespace guitest {
namespace {

using WindowRangeTest = GuiTest;

struct Placement {
  const char* name;
  int x, y, cx, cy;
  RECT held;  // in the parent's client coordinates
};

const Placement kPlacements[] = {
    {"the largest place and size", INT_MAX, INT_MAX, INT_MAX, INT_MAX, {32767, 32767, 65534, 65534}},
    {"the lowest place, the largest size", INT_MIN, INT_MIN, INT_MAX, INT_MAX, {-32768, -32768, -1, -1}},
    {"a small window at the largest place", INT_MAX - 5, INT_MAX - 5, 10, 10, {32767, 32767, 32777, 32777}},
    {"the lowest place and size", INT_MIN, INT_MIN, INT_MIN, INT_MIN, {-32768, -32768, -32768, -32768}},
    {"the largest size at the origin", 0, 0, INT_MAX, INT_MAX, {0, 0, 32767, 32767}},
    {"an ordinary place", 100, 200, 300, 400, {100, 200, 400, 600}},
};

// The window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND hwnd, HWND parent) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  if (parent) MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&r), 2);
  return r;
}

// What a window's user does with it: draw, paint, find it and map points.
void Use(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  HDC dc = GetDC(hwnd);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(hwnd, dc);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  RECT screen{};
  GetWindowRect(hwnd, &screen);
  WindowFromPoint({screen.left, screen.top});
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  ScreenToClient(hwnd, &origin);
  Pump();
}

TEST_F(WindowRangeTest, PlacesAndSizesAreHeldToTheWindowRange) {
  Window top(WS_POPUP | WS_VISIBLE | WS_BORDER, {0, 0, 100, 100});
  Window child(WS_CHILD | WS_VISIBLE | WS_BORDER, {0, 0, 10, 10}, top);
  Window grandchild(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, {0, 0, 5, 5}, child);
  const struct {
    HWND hwnd;
    HWND parent;
  } windows[] = {{top, nullptr}, {child, top}, {grandchild, child}};
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.name);
    for (const auto& [hwnd, parent] : windows) {
      ASSERT_TRUE(SetWindowPos(hwnd, nullptr, p.x, p.y, p.cx, p.cy, SWP_NOZORDER | SWP_NOACTIVATE));
      const RECT r = RectInParent(hwnd, parent);
      EXPECT_TRUE(EqualRect(&r, &p.held)) << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom;
      Use(hwnd);
    }
  }
}

TEST_F(WindowRangeTest, NewWindowsAreHeldToTheWindowRange) {
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.name);
    if (p.x == CW_USEDEFAULT) continue;  // INT_MIN asks for the default place
    HWND hwnd = CreateWindowEx(0, RecorderClass(), u"", WS_POPUP | WS_VISIBLE | WS_BORDER, p.x, p.y, p.cx, p.cy,
                               nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    const RECT r = RectInParent(hwnd, nullptr);
    EXPECT_TRUE(EqualRect(&r, &p.held)) << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom;
    Use(hwnd);
    DestroyWindow(hwnd);
  }
}

}  // namespace
}  // namespace guitest
