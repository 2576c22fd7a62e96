// The screen's device context draws over our windows and reads what they show.
#include "GuiTestSupport.h"

#include "platform/gui/Paint.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/gdi/Gdi.h"
#include "platform/gui/gdi/GdiDraw.h"

namespace guitest {
namespace {

class ScreenDcTest : public GuiTest {};

void Fill(HWND hwnd, COLORREF color) {
  HDC dc = GetDC(hwnd);
  HBRUSH brush = CreateSolidBrush(color);
  RECT all;
  GetClientRect(hwnd, &all);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  ReleaseDC(hwnd, dc);
}

// Inverts a screen rectangle with a 50% checker, as trackers do.
void InvertOnScreen(const RECT& r) {
  static const WORD kRows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, kRows);
  HBRUSH brush = CreatePatternBrush(pattern);
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, brush);
  PatBlt(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, PATINVERT);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  DeleteObject(brush);
  DeleteObject(pattern);
}

TEST_F(ScreenDcTest, AnInvertedTrackerShowsOverOurWindowsAndGoesAway) {
  Window below(WS_POPUP | WS_VISIBLE, {100, 100, 300, 200});
  Window above(WS_POPUP | WS_VISIBLE, {250, 150, 350, 250});
  Fill(below, RGB(200, 0, 0));
  Fill(above, RGB(0, 0, 200));
  const Image belowBefore = CaptureClient(below);
  const Image aboveBefore = CaptureClient(above);
  const Image screenBefore = CaptureScreen();

  // Across both windows (the captured screen shows the windows over a plain
  // desktop colour, so the desktop's own pixels are not looked at).
  const RECT tracker = {200, 120, 400, 180};
  InvertOnScreen(tracker);
  const Image screen = CaptureScreen();
  const struct {
    const char* name;
    int x, y;
  } spots[] = {{"lower window", 220, 130}, {"upper window", 300, 170}};
  for (const auto& s : spots) {
    SCOPED_TRACE(s.name);
    // Of two neighbouring pixels exactly one is inverted.
    const bool first = screen.At(s.x, s.y) != screenBefore.At(s.x, s.y);
    const bool second = screen.At(s.x + 1, s.y) != screenBefore.At(s.x + 1, s.y);
    EXPECT_NE(first, second);
  }
  // The lower window got only what showed of it: under the upper window it is untouched.
  const Image belowNow = CaptureClient(below);
  EXPECT_EQ(belowNow.At(180, 60), belowBefore.At(180, 60));  // screen (280, 160), covered
  EXPECT_NE(belowNow.At(120, 20) == belowBefore.At(120, 20), belowNow.At(121, 20) == belowBefore.At(121, 20));

  // Reading the screen DC gives the windows' pixels.
  HDC screenDc = GetDC(nullptr);
  EXPECT_EQ(GetPixel(screenDc, 300, 230), RGB(0, 0, 200));
  ReleaseDC(nullptr, screenDc);

  InvertOnScreen(tracker);
  EXPECT_EQ(CaptureClient(below).pixels, belowBefore.pixels);
  EXPECT_EQ(CaptureClient(above).pixels, aboveBefore.pixels);
  EXPECT_EQ(CaptureScreen().pixels, screenBefore.pixels);
}

}  // namespace
}  // namespace guitest
