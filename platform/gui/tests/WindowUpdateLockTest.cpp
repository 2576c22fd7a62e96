// LockWindowUpdate: one locked window whose device contexts draw nothing but
// through DCX_LOCKWINDOWUPDATE.
#include "GuiTestSupport.h"

#include "platform/gui/Paint.h"
#include "platform/gui/WindowUpdateLock.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/gdi/GdiDraw.h"

namespace guitest {
namespace {

class WindowUpdateLockTest : public GuiTest {
 protected:
  void TearDown() override {
    LockWindowUpdate(nullptr);
    GuiTest::TearDown();
  }
};

// Fills a 10 x 10 square at (10, 10) of the DC and releases it.
void FillThrough(HWND owner, HDC dc, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  const RECT r = {10, 10, 20, 20};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  ReleaseDC(owner, dc);
}

TEST_F(WindowUpdateLockTest, ALockedWindowDrawsOnlyThroughTheLockFlag) {
  Window top(WS_POPUP | WS_VISIBLE, {10, 10, 210, 110});
  Window child(WS_CHILD | WS_VISIBLE, {100, 0, 200, 100}, top);
  Window other(WS_POPUP | WS_VISIBLE, {300, 10, 400, 110});
  Pump();
  const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0);

  EXPECT_FALSE(LockWindowUpdate(reinterpret_cast<HWND>(0x7777)));
  ASSERT_TRUE(LockWindowUpdate(top));
  EXPECT_TRUE(LockWindowUpdate(top));
  EXPECT_FALSE(LockWindowUpdate(other));
  const struct {
    const char* name;
    HWND target;
    DWORD flags;  // ~0: GetDC
    bool draws;
  } cases[] = {
      {"GetDC of the locked window", top, ~0u, false},
      {"GetDCEx of a child", child, DCX_CACHE, false},
      {"window DC", top, DCX_WINDOW | DCX_CACHE, false},
      {"through the lock", top, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE, true},
      {"another window", other, DCX_CACHE, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HDC dc = c.flags == ~0u ? GetDC(c.target) : GetDCEx(c.target, nullptr, c.flags);
    ASSERT_NE(dc, nullptr);
    // The square's middle in the client area of the top-level window.
    const HWND shown = c.target == other ? HWND(other) : HWND(top);
    const int x = c.target == child ? 115 : 15;
    const COLORREF color = CaptureClient(shown).At(x, 15) == red ? green : red;
    FillThrough(c.target, dc, color);
    EXPECT_EQ(CaptureClient(shown).At(x, 15) == color, c.draws);
  }

  EXPECT_TRUE(LockWindowUpdate(nullptr));
  EXPECT_TRUE(LockWindowUpdate(other));
  FillThrough(top, GetDC(top), green);
  EXPECT_EQ(CaptureClient(top).At(15, 15), green);
}

}  // namespace
}  // namespace guitest
