// The tool tip: relayed mouse messages show it after the initial delay on the
// simulated clock and hide it on leaving, clicking or the pop delay; it never
// takes the focus.
#include <functional>

#include "GuiTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/ControlMessages.h"
#include "platform/gui/Headless.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/Timer.h"

namespace guitest {
namespace {

class ToolTipTest : public GuiTest {
 protected:
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  Window parent{WS_POPUP | WS_VISIBLE, {100, 100, 400, 400}};
  Window field{WS_CHILD | WS_VISIBLE, {200, 100, 260, 120}, parent};
  HWND tip = CreateWindowEx(0, u"tooltips_class32", nullptr, WS_POPUP, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);

  void SetUp() override {
    GuiTest::SetUp();
    SetFocus(parent);
    SendMessage(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 200);  // initial 200, pop 2000
    Add(0, parent, 7, {10, 10, 60, 40}, u"净值");
    Add(TTF_IDISHWND, parent, reinterpret_cast<UINT_PTR>(static_cast<HWND>(field)), {}, u"Fund code");
  }
  void TearDown() override {
    DestroyWindow(tip);
    GuiTest::TearDown();
  }
  LRESULT Add(UINT flags, HWND owner, UINT_PTR id, RECT rect, LPCTSTR text, UINT message = TTM_ADDTOOL) {
    TOOLINFO ti{sizeof(TOOLINFO), flags, owner, id, rect, nullptr, const_cast<LPTSTR>(text), 0};
    return SendMessage(tip, message, 0, reinterpret_cast<LPARAM>(&ti));
  }
  void Relay(HWND hwnd, UINT message, POINT pt) {
    MSG msg{hwnd, message, 0, MAKELPARAM(pt.x, pt.y), 0, {}};
    SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  }
  // Lets the clock run and delivers the timers now due.
  void Wait(uint64_t ms) {
    clock.Advance(ms);
    Pump();
  }
  bool Shown() const { return IsWindowVisible(tip) != 0; }
};

TEST_F(ToolTipTest, ShowsAfterTheInitialDelayAndHidesOnLeaving) {
  const struct {
    HWND hwnd;
    UINT message;
    POINT pt;
    uint64_t wait;
    bool shown;
  } steps[] = {
      {parent, WM_MOUSEMOVE, {20, 20}, 199, false},  // resting over the rectangle tool
      {nullptr, 0, {}, 1, true},
      {parent, WM_MOUSEMOVE, {30, 30}, 500, true},   // moving within it keeps the tip
      {parent, WM_MOUSEMOVE, {200, 200}, 0, false},  // off every tool
      {parent, WM_MOUSEMOVE, {200, 200}, 1000, false},
      {field, WM_MOUSEMOVE, {5, 5}, 200, true},   // the window tool
      {field, WM_LBUTTONDOWN, {5, 5}, 0, false},  // a click hides it
      {field, WM_MOUSEMOVE, {6, 6}, 1000, false},
      {parent, WM_MOUSEMOVE, {20, 20}, 200, true},
      {nullptr, 0, {}, 1999, true},
      {nullptr, 0, {}, 1, false},  // the pop delay ends it
      {parent, WM_MOUSEMOVE, {200, 200}, 0, false},
      {parent, WM_MOUSEMOVE, {20, 20}, 200, true},
      {parent, WM_MOUSELEAVE, {}, 0, false},  // out of the window
      {nullptr, 0, {}, 1000, false},
  };
  int n = 0;
  for (const auto& s : steps) {
    if (s.hwnd) Relay(s.hwnd, s.message, s.pt);
    Wait(s.wait);
    EXPECT_EQ(Shown(), s.shown) << "step " << n;
    EXPECT_EQ(GetFocus(), static_cast<HWND>(parent)) << "step " << n;
    ++n;
  }
}

TEST_F(ToolTipTest, ShowsBelowThePointerInInfoColours) {
  Relay(parent, WM_MOUSEMOVE, {20, 20});
  Wait(200);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(GetActiveWindow(), static_cast<HWND>(parent));
  RECT r;
  GetWindowRect(tip, &r);
  EXPECT_EQ(r.left, 120);
  EXPECT_EQ(r.top, 120 + GetSystemMetrics(SM_CYCURSOR) / 2);
  const Image image = CaptureClient(tip);
  EXPECT_EQ(image.At(1, 1), GetSysColor(COLOR_INFOBK));
  EXPECT_EQ(image.At(0, 0), GetSysColor(COLOR_INFOTEXT));
  // Longer text widens the shown tip.
  const int width = r.right - r.left;
  Add(0, parent, 7, {}, u"单位净值（元）", TTM_UPDATETIPTEXT);
  GetWindowRect(tip, &r);
  EXPECT_GT(r.right - r.left, width);
}

TEST_F(ToolTipTest, PopDeactivateAndDeleteHideTheTip) {
  const struct {
    const char* name;
    std::function<void()> action;
  } cases[] = {
      {"pop", [&] { SendMessage(tip, TTM_POP, 0, 0); }},
      {"deactivate", [&] { SendMessage(tip, TTM_ACTIVATE, FALSE, 0); }},
      {"delete", [&] { Add(0, parent, 7, {}, nullptr, TTM_DELTOOL); }},
  };
  for (const auto& c : cases) {
    SendMessage(tip, TTM_ACTIVATE, TRUE, 0);
    Relay(parent, WM_MOUSEMOVE, {200, 200});
    Relay(parent, WM_MOUSEMOVE, {20, 20});
    Wait(200);
    EXPECT_TRUE(Shown()) << c.name;
    c.action();
    EXPECT_FALSE(Shown()) << c.name;
  }
  // Deleted: resting over the rectangle shows nothing.
  Relay(parent, WM_MOUSEMOVE, {20, 20});
  Wait(1000);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Add(0, parent, reinterpret_cast<UINT_PTR>(static_cast<HWND>(field)), {}, u"x"));  // only once
}

}  // namespace
}  // namespace guitest
