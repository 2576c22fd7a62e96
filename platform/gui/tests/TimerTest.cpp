// Timers on the simulated clock: no test sleeps.
#include "GuiTestSupport.h"

#include "platform/base/SimulatedClock.h"
#include "platform/gui/Timer.h"

namespace guitest {
namespace {

class TimerTest : public GuiTest {
 protected:
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};

  // The WM_TIMER ids delivered now, in order.
  std::vector<UINT_PTR> Fire() {
    std::vector<UINT_PTR> ids;
    MSG msg;
    // The filter leaves other messages queued, and the null window takes timers of all the
    // thread's windows. The loop ends because a due timer yields one message and then waits for
    // its next period.
    while (PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
      ids.push_back(msg.wParam);
      // Dispatching is what reaches timer procedures and replaced window procedures; tests that
      // count those calls depend on it.
      DispatchMessage(&msg);
    }
    return ids;
  }
};

TEST_F(TimerTest, FiresOncePerDuePeriodAsTheClockMoves) {
  Window w(WS_POPUP, {0, 0, 10, 10});
  ASSERT_EQ(SetTimer(w, 11, 100, nullptr), 11u);
  const struct {
    uint64_t advance;
    size_t fired;
  } steps[] = {{99, 0}, {1, 1}, {50, 0}, {50, 1}, {1000, 1}, {0, 0}, {100, 1}};
  for (const auto& step : steps) {
    clock.Advance(step.advance);
    EXPECT_EQ(Fire().size(), step.fired) << "after " << step.advance;
  }
  EXPECT_TRUE(KillTimer(w, 11));
  clock.Advance(1000);
  EXPECT_TRUE(Fire().empty());
  EXPECT_FALSE(KillTimer(w, 11));
}

TEST_F(TimerTest, SettingAgainRestartsAndShortPeriodsAreRaised) {
  Window w(WS_POPUP, {0, 0, 10, 10});
  SetTimer(w, 1, 100, nullptr);
  clock.Advance(60);
  // The second call starts the period over: 120 ms after the first call only 60 have passed since
  // this one, and the timer fires after 40 more.
  SetTimer(w, 1, 100, nullptr);
  clock.Advance(60);
  EXPECT_TRUE(Fire().empty());
  clock.Advance(40);
  EXPECT_EQ(Fire(), std::vector<UINT_PTR>{1});
  SetTimer(w, 2, 1, nullptr);  // below the 10 ms minimum
  clock.Advance(9);
  EXPECT_TRUE(Fire().empty());
  clock.Advance(1);
  // Timer 1 is still running but only 10 ms into its next 100, so timer 2 is alone in the list.
  EXPECT_EQ(Fire(), std::vector<UINT_PTR>{2});
  KillTimer(w, 1);
  KillTimer(w, 2);
}

TEST_F(TimerTest, DestroyingTheWindowEndsItsTimers) {
  {
    Window w(WS_POPUP, {0, 0, 10, 10});
    SetTimer(w, 5, 10, nullptr);
  }
  clock.Advance(100);
  EXPECT_TRUE(Fire().empty());
}

// A plain function serves as timer procedure and can't capture, so the count lives outside the
// test, which resets it first.
int g_callbacks = 0;
void OnTimer(HWND, UINT message, UINT_PTR, DWORD) { g_callbacks += message == WM_TIMER; }

TEST_F(TimerTest, ThreadTimersCallTheirProcedureThroughDispatch) {
  g_callbacks = 0;
  // Without a window the id passed in is not used. The returned one is what arrives in WM_TIMER
  // and what KillTimer needs.
  const UINT_PTR id = SetTimer(nullptr, 0, 20, OnTimer);
  ASSERT_NE(id, 0u);
  clock.Advance(20);
  EXPECT_EQ(Fire(), std::vector<UINT_PTR>{id});
  EXPECT_EQ(g_callbacks, 1);
  EXPECT_TRUE(KillTimer(nullptr, id));
}

TEST_F(TimerTest, TimersGoToTheirWindowAndComeLast) {
  Window a(WS_POPUP, {0, 0, 10, 10});
  Window b(WS_POPUP, {0, 0, 10, 10});
  SetTimer(a, 1, 10, nullptr);
  SetTimer(b, 1, 10, nullptr);
  clock.Advance(10);
  // Posted after both timers came due, yet it is fetched first: timer messages yield to posted
  // ones.
  PostMessage(b, WM_USER, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER);
  ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(msg.hwnd, static_cast<HWND>(b));
  // The two fetches above were limited to b, so a's timer is still waiting.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, static_cast<HWND>(a));
  KillTimer(a, 1);
  KillTimer(b, 1);
}

// The scroll-bar timers of a subclassed window: ids near the top of 16 and
// 32 bits reach the procedure that replaced the window's own, and go when killed.
TEST_F(TimerTest, HighIdsReachTheProcedureOfASubclassedWindow) {
  Window w(WS_POPUP, {0, 0, 10, 10});
  // Both are static because the replacement procedure is a lambda without captures, as its
  // conversion to WNDPROC requires.
  static std::vector<UINT_PTR> seen;
  static WNDPROC previous = nullptr;
  seen.clear();
  previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
      w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_TIMER) seen.push_back(wParam);
        return CallWindowProc(previous, hwnd, message, wParam, lParam);
      })));
  const UINT_PTR ids[] = {65533, 65534, 0xFFFFFFF2};
  for (const UINT_PTR id : ids) EXPECT_EQ(SetTimer(w, id, 20, nullptr), id) << id;
  clock.Advance(20);
  Fire();
  // The ids must arrive whole, neither cut to 16 bits nor sign-extended, and in the order the
  // timers were set.
  EXPECT_EQ(seen, std::vector<UINT_PTR>(std::begin(ids), std::end(ids)));
  for (const UINT_PTR id : ids) EXPECT_TRUE(KillTimer(w, id)) << id;
  seen.clear();
  clock.Advance(100);
  Fire();
  EXPECT_TRUE(seen.empty());
  // Puts the window's own procedure back before the window is destroyed.
  SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

}  // namespace
}  // namespace guitest
