// ScrollWindow moves the children and repaints the scrolled area; the wheel
// scrolls three lines a notch.
#include "GuiTestSupport.h"

#include "platform/gui/Paint.h"
#include "platform/gui/ScrollWindow.h"
#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"

namespace guitest {
namespace {

RECT PlaceIn(HWND parent, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&r), 2);
  return r;
}

class ScrollWindowTest : public GuiTest {};

TEST_F(ScrollWindowTest, ChildrenMoveOnlyWithoutARectangle) {
  const struct {
    const char* what;
    bool withRect;
    bool withClip;
    RECT child;
    RECT painted;
  } cases[] = {
      {"whole client", false, false, {10, -30, 60, -10}, {0, 0, 200, 100}},
      // The child's old place repaints too, or its pixels would stay behind.
      {"clipped", false, true, {10, -30, 60, -10}, {0, 10, 200, 100}},
      {"a rectangle leaves children", true, false, {10, 10, 60, 30}, {0, 0, 100, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Window parent(WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    Window child(WS_CHILD | WS_VISIBLE, {10, 10, 60, 30}, parent);
    Pump();
    std::vector<RECT> painted;
    SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT* result) {
      if (message != WM_PAINT || hwnd != parent) return false;
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      painted.push_back(ps.rcPaint);
      EndPaint(hwnd, &ps);
      *result = 0;
      return true;
    });
    const RECT rect{0, 0, 100, 100};
    const RECT clip{0, 50, 300, 300};
    ASSERT_TRUE(ScrollWindow(parent, 0, -40, c.withRect ? &rect : nullptr, c.withClip ? &clip : nullptr));
    Pump();
    const RECT place = PlaceIn(parent, child);
    EXPECT_TRUE(EqualRect(&place, &c.child));
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_TRUE(EqualRect(&painted[0], &c.painted));
    SetHandler(nullptr);
  }
  EXPECT_FALSE(ScrollWindow(nullptr, 0, 10, nullptr, nullptr));
}

TEST_F(ScrollWindowTest, AWheelNotchScrollsThreeLines) {
  UINT lines = 0;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
  EXPECT_EQ(lines, 3u);
  EXPECT_FALSE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, nullptr, 0));
}

}  // namespace
}  // namespace guitest
