// The progress bar: its range, position and step as the messages leave them,
// and the filled part it draws.
#include "GuiTestSupport.h"

#include "platform/gui/backend/Headless.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/SystemMetrics.h"

namespace guitest {
namespace {

using ProgressBarTest = GuiTest;

// A bar at 10, 10 .. 210, 30 of a window at the screen's (0, 0).
HWND ProgressBarIn(HWND parent, DWORD style) {
  return CreateWindowEx(0, PROGRESS_CLASS, u"", WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 20, parent, nullptr,
                        nullptr, nullptr);
}

WPARAM Signed(int value) { return static_cast<WPARAM>(static_cast<intptr_t>(value)); }

TEST_F(ProgressBarTest, MessagesKeepThePositionWithinTheRange) {
  Window parent(WS_POPUP | WS_VISIBLE, {0, 0, 300, 100});
  HWND bar = ProgressBarIn(parent, 0);
  // One bar through the rows in order: each answer, and the position after.
  const struct {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT answer;
    int pos;
  } steps[] = {
      {"starts at the low limit of 0..100", PBM_GETPOS, 0, 0, 0, 0},
      {"low limit", PBM_GETRANGE, TRUE, 0, 0, 0},
      {"high limit", PBM_GETRANGE, FALSE, 0, 100, 0},
      {"the step was 10", PBM_SETSTEP, 5, 0, 10, 0},
      {"set", PBM_SETPOS, 40, 0, 0, 40},
      {"above the range", PBM_SETPOS, 150, 0, 40, 100},
      {"below the range", PBM_SETPOS, Signed(-5), 0, 100, 0},
      {"delta", PBM_DELTAPOS, 30, 0, 0, 30},
      {"delta below the range", PBM_DELTAPOS, Signed(-50), 0, 30, 0},
      {"a narrower range lifts the position", PBM_SETRANGE, 0, MAKELPARAM(10, 60), MAKELPARAM(0, 100), 10},
      {"set within", PBM_SETPOS, 55, 0, 10, 55},
      {"the step was 5", PBM_SETSTEP, 10, 0, 5, 55},
      {"a step past the top wraps from the bottom", PBM_STEPIT, 0, 0, 55, 15},
      {"a step within", PBM_STEPIT, 0, 0, 15, 25},
      {"a step onto the top", PBM_SETPOS, 50, 0, 25, 50},
      {"lands on it", PBM_STEPIT, 0, 0, 50, 60},
      {"32-bit limits", PBM_SETRANGE32, Signed(-100), 50000, MAKELPARAM(10, 60), 60},
      {"answered cut to 16 bits", PBM_SETRANGE, 0, MAKELPARAM(0, 65535), MAKELPARAM(0xFF9C, 50000), 60},
      {"16-bit limits are unsigned", PBM_GETRANGE, FALSE, 0, 65535, 60},
      {"a backward step wraps from the top", PBM_SETSTEP, Signed(-70), 0, 10, 60},
      {"", PBM_STEPIT, 0, 0, 60, 65525},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(SendMessage(bar, s.message, s.wParam, s.lParam), s.answer) << s.what;
    EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), s.pos) << s.what;
  }
  PBRANGE range{};
  SendMessage(bar, PBM_SETRANGE32, Signed(-3), 7);
  EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), -3);
  EXPECT_EQ(range.iLow, -3);
  EXPECT_EQ(range.iHigh, 7);
}

TEST_F(ProgressBarTest, FillsInProportionToThePosition) {
  Window parent(WS_POPUP | WS_VISIBLE, {0, 0, 300, 100});
  // Inside the one-pixel frame the bar spans 11..209 (198 pixels), so half
  // of it ends at 110. Blocks are 12 pixels wide (two thirds of the inner
  // height, 18) with gaps of 2: 11..23, 25..37, ...
  const struct {
    DWORD style;
    int pos;
    int x;
    bool filled;
  } cases[] = {
      {PBS_SMOOTH, 50, 50, true},  {PBS_SMOOTH, 50, 109, true}, {PBS_SMOOTH, 50, 111, false},
      {PBS_SMOOTH, 0, 12, false},  {PBS_SMOOTH, 100, 208, true}, {0, 50, 17, true},
      {0, 50, 24, false},          {0, 50, 150, false},
  };
  for (const auto& c : cases) {
    HWND bar = ProgressBarIn(parent, c.style);
    Pump();
    // Painted once at 0 already: the new position must repaint.
    SendMessage(bar, PBM_SETPOS, static_cast<WPARAM>(c.pos), 0);
    Pump();
    const COLORREF seen = CaptureWindow(parent).At(c.x, 20);
    EXPECT_EQ(seen == GetSysColor(COLOR_HIGHLIGHT), c.filled) << c.style << " " << c.pos << " " << c.x;
    if (!c.filled) {
      EXPECT_EQ(seen, GetSysColor(COLOR_BTNFACE)) << c.style << " " << c.pos << " " << c.x;
    }
    DestroyWindow(bar);
  }
}

}  // namespace
}  // namespace guitest
