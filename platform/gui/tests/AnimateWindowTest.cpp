// AnimateWindow on a simulated clock: a slide's position and a blend's
// alpha at each frame, the window's own place and style given back at the
// end, and the refusals.
#include <vector>

#include "GuiTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/AnimateWindow.h"
#include "platform/gui/WindowStyles.h"

namespace guitest {
namespace {

class AnimateWindowTest : public GuiTest {
 protected:
  void TearDown() override {
    SetAnimationFrameHook(nullptr);
    GuiTest::TearDown();
  }
  SimulatedClock clock{SYSTEMTIME{2024, 2, 4, 29, 10, 30, 0, 0}};
};

struct Frame {
  int permille;
  RECT rect;
  BYTE alpha;
};

TEST_F(AnimateWindowTest, ASlideAndABlendFollowTheClock) {
  std::vector<Frame> frames;
  SetAnimationFrameHook([&](HWND hwnd, int permille) {
    Frame f{permille, {}, 255};
    GetWindowRect(hwnd, &f.rect);
    COLORREF key;
    DWORD flags;
    GetLayeredWindowAttributes(hwnd, &key, &f.alpha, &flags);
    frames.push_back(f);
    clock.Advance(100);
  });
  // A message window at the bottom right of the work area, 320 x 140.
  Window w(WS_POPUP, {1600, 900, 1920, 1040});

  EXPECT_TRUE(AnimateWindow(w, 800, AW_SLIDE | AW_VER_NEGATIVE));
  ASSERT_EQ(frames.size(), 9u);
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i].permille, static_cast<int>(i) * 125);
    EXPECT_EQ(frames[i].rect.top, 900 + 140 * (1000 - frames[i].permille) / 1000);  // rising into place
    EXPECT_EQ(frames[i].rect.left, 1600);
  }
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_FALSE(AnimateWindow(w, 800, AW_SLIDE | AW_VER_NEGATIVE));  // already shown

  frames.clear();
  EXPECT_TRUE(AnimateWindow(w, 400, AW_SLIDE | AW_HIDE | AW_VER_POSITIVE));
  ASSERT_EQ(frames.size(), 5u);
  EXPECT_EQ(frames[2].rect.top, 900 + 70);  // half way down
  EXPECT_FALSE(IsWindowVisible(w));
  RECT home;
  GetWindowRect(w, &home);
  EXPECT_EQ(home.top, 900);

  frames.clear();
  EXPECT_TRUE(AnimateWindow(w, 200, AW_BLEND));
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].alpha, 0);
  EXPECT_EQ(frames[1].alpha, 127);
  EXPECT_EQ(frames[2].alpha, 255);
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_FALSE(GetWindowLongPtr(w, GWL_EXSTYLE) & WS_EX_LAYERED);  // the style it had comes back

  EXPECT_FALSE(AnimateWindow(w, 200, AW_SLIDE | AW_HIDE));  // no direction
  EXPECT_FALSE(AnimateWindow(w, 200, AW_BLEND | AW_CENTER | AW_HIDE));
  EXPECT_TRUE(IsWindowVisible(w));
}

}  // namespace
}  // namespace guitest
