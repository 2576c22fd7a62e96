// The balloon tip and the information panel: their window sizes, positions
// held inside the limit, hiding after a time on the simulated clock, the
// shapes their frames paint (with transparent corners on the screen), and
// the panel's title strip and close box.
#include <gtest/gtest.h>

#include "PopupTestSupport.h"
#include "PumpSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "platform/gui/SystemMetrics.h"
#include "widgets/controls/InfoWndBase.h"
#include "widgets/controls/TipWnd.h"

namespace {

using poptest::WindowRect;
using pumptest::Pump;

class TestTip : public TipWnd {
 public:
  void SetAutoHide(int ms) { m_autoHideTime = ms; }
  COLORREF Background() const { return m_bkColor; }
};

// Counts the closings and notes whether the window was still shown at that moment, which tells
// whether OnClosing runs before or after hiding.
class TestInfo : public InfoWndBase {
 public:
  int closings = 0;
  bool visibleWhenClosing = false;

 protected:
  void OnClosing() override {
    ++closings;
    visibleWhenClosing = IsWindowVisible() != FALSE;
  }
};

// The clock is a member of the fixture, so it exists before the windows a test body creates and
// outlives them.
class TipWndTest : public ::testing::Test {
 protected:
  SimulatedClock clock{SYSTEMTIME{2024, 3, 1, 8, 9, 30, 0, 0}};
};

TEST_F(TipWndTest, TheWindowGrowsByItsFrameAndStaysInsideTheLimit) {
  TestTip tip;
  tip.SetClientSize(CSize(100, 50));
  tip.SetLimitRect(CRect(0, 0, 1000, 700));
  // The frame adds 8 to the width and 34 to the height, so the window is 108 x 84. Inside the
  // limit of 1000 x 700 its left is at most 1000 - 108 = 892 and its top at most 700 - 84 = 616.
  const struct {
    const char* name;
    CPoint at;
    CPoint placed;
  } cases[] = {
      {"inside", {300, 200}, {300, 200}},
      {"across the right edge", {950, 200}, {892, 200}},
      {"across the bottom", {300, 690}, {300, 616}},
      {"before the top left", {-30, -5}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tip.PopTip(c.at);
    EXPECT_EQ(WindowRect(tip), CRect(c.placed, CSize(108, 84)));
    EXPECT_TRUE(tip.IsWindowVisible());
  }
  CRect client;
  tip.GetClientRect(&client);
  // Of the window's 84 rows, 34 go to the pointer and the top edge and 4 to the bottom inset,
  // which leaves 46.
  EXPECT_EQ(client.Size(), CSize(100, 46));  // the bottom inset comes out of the height asked for
  CPoint origin(0, 0);
  tip.ClientToScreen(&origin);
  EXPECT_EQ(origin, WindowRect(tip).TopLeft() + CPoint(4, 34));
  // The colour key that makes the corners transparent needs a layered window.
  EXPECT_EQ(tip.GetExStyle() & WS_EX_LAYERED, static_cast<DWORD>(WS_EX_LAYERED));
  EXPECT_FALSE(CWnd::GetActiveWindow() == &tip);

  tip.SetClientSize(CSize(200, 60));  // a shown tip takes its new size at once
  EXPECT_EQ(WindowRect(tip).Size(), CSize(208, 94));
}

TEST_F(TipWndTest, TheTipHidesItselfAfterItsTimeUnlessTheTimeIsBelowOne) {
  TestTip tip;
  tip.PopTip(CPoint(100, 100));
  // The time set by default falls between 4990 and 5010 ms, the two moments checked.
  clock.Advance(4990);
  Pump();
  EXPECT_TRUE(tip.IsWindowVisible());
  clock.Advance(20);
  Pump();
  EXPECT_FALSE(tip.IsWindowVisible());
  EXPECT_EQ(WindowRect(tip).TopLeft(), CPoint(100, 100));  // hidden where it stood

  // A time of 0 switches the hiding off: the tip is still there a minute later.
  tip.SetAutoHide(0);
  tip.PopTip(CPoint(100, 100));
  clock.Advance(60000);
  Pump();
  EXPECT_TRUE(tip.IsWindowVisible());
}

TEST_F(TipWndTest, TheBalloonAndItsPointerAreOneFramedShapeOnATransparentGround) {
  TestTip tip;
  tip.SetClientSize(CSize(100, 50));
  tip.PopTip(CPoint(300, 200));
  tip.UpdateWindow();
  const Image image = CaptureWindow(tip.m_hWnd);
  const COLORREF key = RGB(254, 0, 0);
  const COLORREF fill = tip.Background();
  // The points count from the window's top left corner. The balloon starts at y = 30 with the
  // pointer above it, and the key colour marks what lies outside the shape.
  const struct {
    const char* name;
    int x, y;
    COLORREF colour;
  } pixels[] = {
      {"the corner beside the pointer", 2, 2, key},
      {"the balloon's rounded corner", 1, 31, key},
      {"the pointer's left edge", 20, 15, TipWnd::kFrameColor},
      {"inside the pointer", 22, 15, fill},
      {"right of the pointer", 31, 15, key},
      {"the balloon's top edge", 60, 30, TipWnd::kFrameColor},
      {"where pointer and balloon meet", 22, 30, fill},
      {"the balloon's left edge", 0, 50, TipWnd::kFrameColor},
      // The balloon's region reaches one pixel past the window's right and bottom, where its frame falls.
      {"the balloon's bottom row", 54, 83, fill},
      {"the balloon's right column", 107, 50, fill},
      {"the balloon's bottom right corner", 107, 83, key},
      {"the client area's corner", 4, 34, fill},
  };
  for (const auto& p : pixels) EXPECT_EQ(image.At(p.x, p.y), p.colour) << p.name;
  // One blue pixel is enough, so the check does not depend on the font's exact shapes.
  bool text = false;  // the demonstration text, in blue
  for (int y = 34; y < 84; ++y)
    for (int x = 4; x < 104; ++x) text = text || image.At(x, y) == RGB(0, 0, 255);
  EXPECT_TRUE(text);
  const Image screen = CaptureScreen();
  // The window stands at (300, 200), so these are its pixels (2, 2) and (22, 15). The window's own
  // image keeps the key colour at the first one, and only the screen shows what is behind.
  EXPECT_NE(screen.At(302, 202), key);  // the colour key lets the desktop show
  EXPECT_EQ(screen.At(322, 215), fill);
}

TEST_F(TipWndTest, ThePanelHasItsFrameTitleAndCloseBox) {
  TestInfo info;
  info.SetClientSize(CSize(200, 100));
  ASSERT_TRUE(info.CreateInstance());
  info.SetTitle(u"基金概况");
  info.ShowWnd(CPoint(400, 300));
  info.UpdateWindow();
  // The panel adds 6 to the client width and 31 to its height, so 200 x 100 becomes 206 x 131.
  EXPECT_EQ(WindowRect(info), CRect(400, 300, 606, 431));
  CRect client;
  info.GetClientRect(&client);
  EXPECT_EQ(client.Size(), CSize(200, 100));

  const Image image = CaptureWindow(info.m_hWnd);
  const struct {
    const char* name;
    int x, y;
    COLORREF colour;
  } pixels[] = {
      {"the frame", 0, 10, RGB(160, 0, 0)},
      {"the strip along the top", 100, 1, RGB(0, 0, 0)},
      {"the strip along the bottom", 100, 125, RGB(0, 0, 0)},
      {"the frame below the strip", 100, 126, RGB(160, 0, 0)},
      {"the shadow", 204, 129, InfoWndBase::kShadowColor},
      {"beside the shadow", 2, 129, InfoWndBase::kTransparentColor},
      {"the close box's frame", 186, 7, RGB(255, 255, 255)},
      {"the client area", 100, 60, RGB(0, 0, 0)},
  };
  for (const auto& p : pixels) EXPECT_EQ(image.At(p.x, p.y), p.colour) << p.name;
  // The search for white title pixels ends at x = 179, before the close box, whose frame at 186 is
  // white as well.
  bool title = false;
  for (int y = 4; y < 22; ++y)
    for (int x = 4; x < 180; ++x) title = title || image.At(x, y) == RGB(255, 255, 255);
  EXPECT_TRUE(title);

  // WM_NCHITTEST takes screen points, so the loop adds the panel's position, (400, 300), to these
  // window points.
  const struct {
    const char* name;
    CPoint window;
    LRESULT hit;
  } hits[] = {{"the title", {50, 10}, HTCAPTION}, {"the close box", {190, 10}, HTSYSMENU},
              {"the client area", {50, 60}, HTCLIENT}};
  for (const auto& h : hits)
    EXPECT_EQ(info.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(400 + h.window.x, 300 + h.window.y)), h.hit) << h.name;

  InjectMouse(WM_LBUTTONDOWN, CPoint(400 + 190, 300 + 10));
  InjectMouse(WM_LBUTTONUP, CPoint(400 + 190, 300 + 10));
  Pump();
  EXPECT_EQ(info.closings, 1);
  // OnClosing runs while the panel is still visible; the hiding comes after it.
  EXPECT_TRUE(info.visibleWhenClosing);
  EXPECT_FALSE(info.IsWindowVisible());
}

TEST_F(TipWndTest, WithoutTheCloseBoxTheTitleTakesTheWholeStrip) {
  TestInfo info;
  info.SetClientSize(CSize(200, 100));
  ASSERT_TRUE(info.CreateInstance());
  info.ShowWnd(CPoint(400, 300));
  info.ShowCloseButton(false);
  // The same point answered HTSYSMENU while the box was shown. Now it belongs to the title, and
  // the click below neither closes nor hides the panel.
  EXPECT_EQ(info.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(400 + 190, 300 + 10)), HTCAPTION);
  InjectMouse(WM_LBUTTONDOWN, CPoint(400 + 190, 300 + 10));
  InjectMouse(WM_LBUTTONUP, CPoint(400 + 190, 300 + 10));
  Pump();
  EXPECT_EQ(info.closings, 0);
  EXPECT_TRUE(info.IsWindowVisible());
}

}  // namespace
