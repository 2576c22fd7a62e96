// The hourglass window, which the system never shows.
#include "core/ui/HourglassWnd.h"

#include <gtest/gtest.h>

#include "core/tests/WindowTestSupport.h"
#include "core/ui/CoreResource.h"
#include "platform/gui/Resource.h"
#include "platform/gui/SystemMetrics.h"

namespace Qn::Core {
namespace {

// Reads the members the class keeps to itself.
struct HourglassProbe : HourglassWnd {
  // These accessors open protected state to the tests without changing the window class itself.
  int32_t Frame() const { return m_frame; }
  bool Active() const { return m_active; }
  const CString& Text() const { return m_text; }
};

TEST(HourglassWndTest, ShowAndHideChangeNothing) {
  HourglassProbe hourglass;
  hourglass.Show(u"正在统计");
  hourglass.Hide();
  EXPECT_EQ(hourglass.m_hWnd, nullptr);
  // The text passed to Show is not taken over; the default waiting text stays.
  EXPECT_EQ(hourglass.Text(), u"正在计算, 请稍候...");
  EXPECT_EQ(hourglass.Frame(), 0);
  EXPECT_FALSE(hourglass.IsStop());
}

TEST(HourglassWndTest, FramesRunRound) {
  HourglassProbe hourglass;
  // There are 15 frames, 0 to 14, so the fifteenth step returns to 0.
  for (int i = 1; i < 15; ++i) {
    hourglass.AddIndex();
    EXPECT_EQ(hourglass.Frame(), i);
  }
  hourglass.AddIndex();
  EXPECT_EQ(hourglass.Frame(), 0);
}

TEST(HourglassWndTest, WorkWithoutAWindowEndsAtOnce) {
  HourglassProbe hourglass;
  // With no window to animate, DoWork must return by itself and leave the state as it found it.
  hourglass.DoWork();
  EXPECT_FALSE(hourglass.Active());
  EXPECT_EQ(hourglass.Frame(), 0);
}

TEST(HourglassWndTest, DrawingShowsTheCurrentFrameBesideTheText) {
  HourglassProbe hourglass;
  // Show creates no window, so the test creates one directly in order to have something to draw
  // on.
  ASSERT_TRUE(hourglass.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 40, nullptr, nullptr));
  test::Pump();
  CDC strip;
  strip.CreateCompatibleDC(nullptr);
  CBitmap frames;
  // The expected pixels come from the same bitmap resource: 32-pixel frames side by side, so frame
  // 7 starts at x = 224.
  frames.Attach(::LoadBitmap(CoreResourceHandle(), MAKEINTRESOURCE(IDB_HOURGLASS_FRAMES)));
  CBitmap* old = strip.SelectObject(&frames);
  for (int frame : {0, 7}) {
    while (hourglass.Frame() != frame) hourglass.AddIndex();
    hourglass.Draw();
    // The frame is drawn 4 pixels in from the top left corner, and its 32 by 32 pixels must match
    // the strip exactly.
    const Image shown = CaptureClient(hourglass.m_hWnd);
    int differing = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) differing += shown.At(4 + x, 4 + y) != strip.GetPixel(frame * 32 + x, y);
    EXPECT_EQ(differing, 0) << frame;
    EXPECT_EQ(shown.At(1, 1), ::GetSysColor(COLOR_BTNFACE));
    // Counts pixels that differ from the background right of x = 44, clear of the frame, which
    // ends at x = 36.
    int ink = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 44; x < 240; ++x) ink += shown.At(x, y) != ::GetSysColor(COLOR_BTNFACE);
    EXPECT_GT(ink, 50);  // the waiting text
  }
  // A bitmap must not be deleted while it is selected, and frames is destroyed before strip.
  strip.SelectObject(old);
}

}  // namespace
}  // namespace Qn::Core
