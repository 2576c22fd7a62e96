// The calculation progress strip on the headless backend: its states through
// the progress interface, the elapsed time on the simulated clock, the cancel
// notice, the button, the layout, what it paints, and the messages it lets
// through while a calculation moves its position.
#include "parampanel/common/CalcProgressWnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "parampanel/common/CalcGDI.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/Input.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/backend/Headless.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/tests/MfcTestSupport.h"

namespace {

// The strip's background until SetBackgroundColor changes it. The gap between strip and button
// keeps this colour even after such a call, so the bar test compares the gap with this constant
// and not with the case's background.
constexpr COLORREF kCalcProgressPanel = RGB(212, 208, 200);

// Flips each channel against 255, which is what the filled part of the bar should show: the
// panel's (212, 208, 200) becomes (43, 47, 55), and white becomes black.
COLORREF CalcProgressInverted(COLORREF c) { return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)); }

// The status bar the strip lives in: it records the cancel notices and the
// clicks it gets.
class CalcProgressHost : public CWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> cancels;
  int clicks = 0;

  // Notes the message first and then passes it on, so recording does not change how the host
  // behaves.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CALC_CANCEL) cancels.emplace_back(wParam, lParam);
    if (message == WM_LBUTTONDOWN) ++clicks;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Counts one kind of posted thread message. The test just constructs it and never calls the
// handler, so a count can come only from a message loop that finds this app's message map.
class CalcProgressThreadApp : public CWinApp {
 public:
  int threadMessages = 0;

 protected:
  void OnThreadMessage(WPARAM, LPARAM) { ++threadMessages; }
  DECLARE_MESSAGE_MAP()
};

// The message number has to match the one that PositionUpdatesLetOnlyTheStripsInputThrough posts;
// with another number the count would stay 0.
BEGIN_MESSAGE_MAP(CalcProgressThreadApp, CWinApp)
  ON_THREAD_MESSAGE(WM_APP + 12, &CalcProgressThreadApp::OnThreadMessage)
END_MESSAGE_MAP()

// A host at the screen's origin with a 300 x 31 strip at its top left: the
// button then covers x 240..300, y 5..26 of both, and the framed strip
// x 0..234 of the same rows.
class CalcProgressWndTest : public ::testing::Test {
 protected:
  // The host comes first because the strip is created as its child. The pump then works off what
  // creation has queued, so a test starts with a drained queue and a painted strip.
  void SetUp() override {
    host.CreateEx(0, nullptr, u"状态栏", WS_POPUP | WS_VISIBLE, 0, 0, 400, 60, nullptr, nullptr);
    strip = MakeStrip();
    Pump();
  }
  // The strip goes while its parent window still exists. The last pump drains what the destruction
  // leaves in the queue, which would otherwise reach the next test on the same thread.
  void TearDown() override {
    strip.reset();
    host.DestroyWindow();
    Pump();
  }

  // Makes a strip over the fixture's own rectangle and hands its ownership to the caller. The
  // state table calls it once per case, so that no case inherits the range, prompt or position of
  // the one before.
  std::unique_ptr<CalcProgressWnd> MakeStrip() {
    auto made = std::make_unique<CalcProgressWnd>();
    made->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 31), &host, 5001);
    return made;
  }
  HWND Button() const { return ::GetDlgItem(strip->m_hWnd, CalcProgressWnd::kCancelButtonId); }
  // GetWindowRect answers in screen coordinates; the conversion makes the result comparable with
  // the layout numbers, which are relative to the strip.
  CRect ButtonRect() const {
    CRect r;
    ::GetWindowRect(Button(), &r);
    strip->ScreenToClient(&r);
    return r;
  }
  void ClickButton() {
    // The centre is (270, 15), as 5 + 26 halves to 15. It serves as a screen point because host
    // and strip both start at the screen's origin, and it fits the 31-pixel strip of SetUp, not
    // the heights the layout test sets.
    const CPoint centre = CRect(240, 5, 300, 26).CenterPoint();
    ::InjectMouse(WM_LBUTTONDOWN, centre);
    // The press is handled before the release is injected, so the button has taken the press by
    // the time the release completes the click.
    Pump();
    ::InjectMouse(WM_LBUTTONUP, centre);
    Pump();
  }
  Image Shown() {
    // Repaints wait in the message queue; without the pump the capture would show the state before
    // the last change.
    Pump();
    return CaptureClient(strip->m_hWnd);
  }

  // Friday 15 March 2024, 9:30; the third field is the day of the week. The clock is declared
  // before the windows, so it exists before them and is destroyed after them.
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  CalcProgressHost host;
  std::unique_ptr<CalcProgressWnd> strip;
};

// Each case drives a fresh strip through a few progress calls and then compares everything the
// getters report, so a call that disturbs an unrelated value fails too.
TEST_F(CalcProgressWndTest, StatesFollowTheProgressOperations) {
  struct State {
    bool running;
    // What GetRangeMode reports. The table expects true after the start that takes no bounds and
    // false after a start with bounds.
    bool rangeMode;
    int lower, upper, pos;
    const char16_t* prompt;
  };
  const struct {
    const char* name;
    std::function<void(CalcProgressWnd&)> act;
    State expected;
  } cases[] = {
      {"nothing yet", [](CalcProgressWnd&) {}, {false, false, 0, 0, 0, u""}},
      {"ranged start",
       [](CalcProgressWnd& w) { w.StartProgress(2, 10, u"计算", true); },
       {true, false, 2, 10, 2, u"计算"}},
      {"equal bounds change nothing",
       [](CalcProgressWnd& w) {
         // The second start has no range to show, so it is ignored as a whole: bounds 0 to 10,
         // position 4 and the old prompt stay, and the first progress keeps running.
         w.StartProgress(0, 10, u"计算", true);
         w.SetCurPos(4);
         w.StartProgress(5, 5, u"另一项", true);
       },
       {true, false, 0, 10, 4, u"计算"}},
      {"reversed bounds change nothing",
       [](CalcProgressWnd& w) { w.StartProgress(7, 3, u"另一项", true); },
       {false, false, 0, 0, 0, u""}},
      {"below the range gives the lower bound",
       [](CalcProgressWnd& w) {
         // Position -5 lies below the range 2 to 10 and is stored as 2, not as 0 or as an error.
         w.StartProgress(2, 10, u"", true);
         w.SetCurPos(-5);
       },
       {true, false, 2, 10, 2, u""}},
      {"above the range gives the upper bound",
       [](CalcProgressWnd& w) {
         // Position 50 is stored as 10, while the text given with it still replaces the prompt:
         // clamping does not reject the call.
         w.StartProgress(2, 10, u"", true);
         w.SetCurPos(50, u"下载");
       },
       {true, false, 2, 10, 10, u"下载"}},
      {"a step of 0 with a text sets only the prompt",
       [](CalcProgressWnd& w) {
         w.StartProgress(0, 10, u"计算", true);
         w.SetCurPos(3);
         w.StepProgress(0, u"下载");
       },
       {true, false, 0, 10, 3, u"下载"}},
      {"a step of 0 does nothing",
       [](CalcProgressWnd& w) {
         w.StartProgress(0, 10, u"计算", true);
         w.SetCurPos(3);
         w.StepProgress(0);
       },
       {true, false, 0, 10, 3, u"计算"}},
      {"steps move and clamp",
       [](CalcProgressWnd& w) {
         // The position runs 4, 8 and then 12, which is cut to 10. The last step gives no text, so
         // the prompt of the second step remains.
         w.StartProgress(0, 10, u"计算", true);
         w.StepProgress(4);
         w.StepProgress(4, u"下载");
         w.StepProgress(4);
       },
       {true, false, 0, 10, 10, u"下载"}},
      {"an unranged start clears the range",
       [](CalcProgressWnd& w) {
         // Bounds 2 to 10 and position 6 must all fall back to 0 when a start without bounds
         // follows; otherwise the new progress would show the old one's values.
         w.StartProgress(2, 10, u"计算", true);
         w.SetCurPos(6);
         w.StartProgress(u"下载", true, true);
       },
       {true, true, 0, 0, 0, u"下载"}},
      {"stop keeps the position and shows its text",
       [](CalcProgressWnd& w) {
         // Stopping ends the running state but leaves bounds and position, so the strip can go on
         // showing how far the calculation came.
         w.StartProgress(0, 10, u"计算", true);
         w.SetCurPos(6);
         w.StopProgress(u"完成");
       },
       {false, false, 0, 10, 6, u"完成"}},
  };
  for (const auto& c : cases) {
    auto w = MakeStrip();
    c.act(*w);
    EXPECT_EQ(w->InProgressing(), c.expected.running) << c.name;
    EXPECT_EQ(w->GetRangeMode(), c.expected.rangeMode) << c.name;
    EXPECT_EQ(w->GetRangeLower(), c.expected.lower) << c.name;
    EXPECT_EQ(w->GetRangeUpper(), c.expected.upper) << c.name;
    EXPECT_EQ(w->GetCurPos(), c.expected.pos) << c.name;
    EXPECT_EQ(w->GetPrompt(), CString(c.expected.prompt)) << c.name;
  }
}

// The count is 0 before the first start, follows the clock while a progress runs and freezes at
// the stop, until the next start counts from 0 again.
TEST_F(CalcProgressWndTest, TimerCountKeepsTheLastDuration) {
  EXPECT_EQ(strip->GetTimerCount(), 0u);
  strip->StartProgress(u"下载", true, true);
  clock.Advance(1500);
  EXPECT_EQ(strip->GetTimerCount(), 1500u);
  strip->StopProgress(u"");
  // These 700 ms pass after the stop and must not count. The second stop below comes at 2200 ms
  // after the start; if it moved the stop tick, the count would become 2200 instead of 1500.
  clock.Advance(700);
  EXPECT_EQ(strip->GetTimerCount(), 1500u);
  strip->StopProgress(u"");  // a second stop keeps the stop tick
  EXPECT_EQ(strip->GetTimerCount(), 1500u);
  // The start with bounds also resets the count: 40 is the time since this call, with nothing
  // added from the earlier 1500.
  strip->StartProgress(0, 5, u"", true);
  clock.Advance(40);
  EXPECT_EQ(strip->GetTimerCount(), 40u);
}

// The cancel request lives from the click to the next stop or start, and the
// parent hears of each click with the position and the strip's handle.
TEST_F(CalcProgressWndTest, CancelLivesUntilTheNextStopOrStart) {
  const struct {
    const char* name;
    std::function<void(CalcProgressWnd&)> after;
  } cases[] = {
      {"stop", [](CalcProgressWnd& w) { w.StopProgress(u""); }},
      {"ranged start", [](CalcProgressWnd& w) { w.StartProgress(0, 3, u"", true); }},
      {"unranged start", [](CalcProgressWnd& w) { w.StartProgress(u"", true, false); }},
  };
  for (const auto& c : cases) {
    // One strip serves all the cases, so the notices of the case before have to go, or the
    // comparison with exactly one notice would fail.
    host.cancels.clear();
    strip->StartProgress(0, 10, u"计算", true);
    // The position at the moment of the click travels as the notice's first value, hence the 4
    // expected below.
    strip->SetCurPos(4);
    EXPECT_FALSE(strip->IsCancel()) << c.name;
    ClickButton();
    EXPECT_TRUE(strip->IsCancel()) << c.name;
    const std::vector<std::pair<WPARAM, LPARAM>> expected{{4, reinterpret_cast<LPARAM>(strip->m_hWnd)}};
    EXPECT_EQ(host.cancels, expected) << c.name;
    c.after(*strip);
    EXPECT_FALSE(strip->IsCancel()) << c.name;
  }
}

// The button has to be enabled exactly when a progress runs and cancelling is allowed. Each case
// checks that, then clicks and expects one notice or none.
TEST_F(CalcProgressWndTest, NoCancelNoticeWithoutACancellableProgress) {
  const struct {
    const char* name;
    std::function<void(CalcProgressWnd&)> setUp;
    bool enabled;
  } cases[] = {
      {"idle", [](CalcProgressWnd&) {}, false},
      {"cancel not allowed", [](CalcProgressWnd& w) { w.StartProgress(0, 10, u"", false); }, false},
      {"cancel withdrawn", [](CalcProgressWnd& w) {
         w.StartProgress(0, 10, u"", true);
         w.SetCancelValid(false);
       }, false},
      {"stopped", [](CalcProgressWnd& w) {
         w.StartProgress(u"", true, true);
         w.StopProgress(u"");
       }, false},
      {"cancellable", [](CalcProgressWnd& w) { w.StartProgress(u"", true, false); }, true},
  };
  for (const auto& c : cases) {
    // Brings the shared strip back to idle with cancelling allowed. Without the second call the
    // case that withdraws cancelling could leave it off for the cases after it.
    strip->StopProgress(u"");
    strip->SetCancelValid(true);
    host.cancels.clear();
    c.setUp(*strip);
    EXPECT_EQ(::IsWindowEnabled(Button()) != FALSE, c.enabled) << c.name;
    // A disabled window gets no mouse input, so in the disabled cases this click must leave both
    // the host's record and the strip's cancel state untouched.
    ClickButton();
    EXPECT_EQ(host.cancels.size(), c.enabled ? 1u : 0u) << c.name;
    EXPECT_EQ(strip->IsCancel(), c.enabled) << c.name;
  }
  // A click that reaches the strip while nothing runs is no cancel either.
  strip->StopProgress(u"");
  host.cancels.clear();
  // Sending the command directly goes round the disabled button, so here the strip's own handler
  // has to notice that nothing runs.
  strip->SendMessage(WM_COMMAND, MAKEWPARAM(CalcProgressWnd::kCancelButtonId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Button()));
  Pump();
  EXPECT_TRUE(host.cancels.empty());
}

TEST_F(CalcProgressWndTest, ButtonAndStripShareTheRowAtTheMiddle) {
  // The button is 21 high and starts at (height - 21) / 2 in integer arithmetic: 40 gives 19 / 2 =
  // 9. Height 10 gives -11 / 2 = -5, rounded towards zero, so a button taller than the strip
  // sticks out above and below.
  const struct {
    int height;
    int top;
  } cases[] = {{31, 5}, {21, 0}, {40, 9}, {10, -5}};
  for (const auto& c : cases) {
    strip->MoveWindow(0, 0, 300, c.height);
    EXPECT_EQ(ButtonRect(), CRect(240, c.top, 300, c.top + 21)) << c.height;
  }
  EXPECT_EQ(::GetWindowTextString(Button()), u"取消");
  EXPECT_EQ(CWnd::FromHandle(Button())->GetFont(), CalcGDI::Font());
  EXPECT_TRUE(strip->IsKindOf(RUNTIME_CLASS(CalcProgressWnd)));

  // The frame follows the strip's rows.
  strip->MoveWindow(0, 0, 300, 40);
  // At height 40 the frame covers rows 9 to 29. The pixels tested are its shadowed top left
  // corner, its light bottom right corner, and the panel rows directly above and below.
  const Image shown = Shown();
  EXPECT_EQ(shown.At(0, 9), ::GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(shown.At(233, 29), ::GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(shown.At(0, 8), kCalcProgressPanel);
  EXPECT_EQ(shown.At(0, 30), kCalcProgressPanel);
}

// The inner strip spans x 1..232 and y 6..24; the bar inverts its left part.
TEST_F(CalcProgressWndTest, BarInvertsTheFilledPart) {
  // The filled width is 232 * (pos - lower) / (upper - lower), rounded down: 3 in the range 2 to 5
  // gives 232 / 3 = 77, and 1 of 4 gives 58. Positions outside the range are clamped first, so -3
  // fills nothing and 12 fills all 232.
  const struct {
    int lower, upper, pos;
    COLORREF background;
    int filled;
  } cases[] = {
      {0, 10, 5, kCalcProgressPanel, 116}, {0, 10, -3, kCalcProgressPanel, 0}, {0, 10, 12, kCalcProgressPanel, 232},
      {2, 5, 3, kCalcProgressPanel, 77},   {0, 4, 1, RGB(255, 255, 255), 58},
  };
  for (const auto& c : cases) {
    strip->SetBackgroundColor(c.background);
    // The empty prompt keeps letters out of row 15, where the pixels below are compared exactly.
    strip->StartProgress(c.lower, c.upper, u"", true);
    strip->SetCurPos(c.pos);
    const Image shown = Shown();
    EXPECT_EQ(shown.At(0, 5), ::GetSysColor(COLOR_BTNSHADOW)) << c.pos;
    EXPECT_EQ(shown.At(236, 15), kCalcProgressPanel) << c.pos;  // the gap keeps the panel colour
    // The two checks stand on either side of the bar's end: for 77 filled pixels x 77 is the last
    // inverted one and x 78 the first with the background. An empty bar has no filled pixel to
    // test, and a full one has no unfilled pixel.
    if (c.filled > 0) {
      EXPECT_EQ(shown.At(1 + c.filled - 1, 15), CalcProgressInverted(c.background)) << c.pos;
    }
    if (c.filled < 232) {
      EXPECT_EQ(shown.At(1 + c.filled, 15), c.background) << c.pos;
    }
  }
}

// Left of the time area the prompt's own area keeps the background beyond
// the text; the time area shows text only with the timer, and the timer
// redraws it as time passes.
TEST_F(CalcProgressWndTest, ElapsedTimeShowsOnlyWithTheTimer) {
  // Collects the time area's pixels. The area is 102 wide and ends before x 233, so it starts at
  // 131; leaving out 6 pixels at each side gives x 137 to 226, clear of its edges.
  const auto timeArea = [](const Image& image) {
    std::vector<COLORREF> pixels;
    for (int y = 6; y < 25; ++y)
      for (int x = 233 - 102 + 6; x < 233 - 6; ++x) pixels.push_back(image.At(x, y));
    return pixels;
  };
  // Text counts as drawn as soon as one pixel differs from the background; what the text says is
  // not tested.
  const auto drawn = [](const std::vector<COLORREF>& pixels) {
    for (const COLORREF p : pixels)
      if (p != kCalcProgressPanel) return true;
    return false;
  };

  // The last argument turns the elapsed time on or off. Here it is off, so the time area must stay
  // empty although the progress runs.
  strip->StartProgress(u"下载", true, false);
  Image shown = Shown();
  EXPECT_FALSE(drawn(timeArea(shown)));
  EXPECT_EQ(shown.At(120, 7), kCalcProgressPanel);
  EXPECT_EQ(shown.At(120, 24), kCalcProgressPanel);

  strip->StartProgress(u"下载", true, true);
  const std::vector<COLORREF> atStart = timeArea(Shown());
  EXPECT_TRUE(drawn(atStart));
  // The test does not invalidate the strip after moving the clock. The changed pixels must come
  // from the strip's own timer, which gets its turn in the pump inside Shown.
  clock.Advance(1000);
  EXPECT_NE(timeArea(Shown()), atStart);
}

// While a calculation moves the position, the strip and its button work,
// the owner's input is dropped, thread messages are handled, and the quit
// request stays for the real loop.
TEST_F(CalcProgressWndTest, PositionUpdatesLetOnlyTheStripsInputThrough) {
  // Has to be alive before the first position update, because the thread message is handled during
  // SetCurPos.
  CalcProgressThreadApp app;
  strip->StartProgress(0, 10, u"计算", true);
  // Clears the queue, so that the updates below meet just the input and messages injected after
  // this point.
  Pump();
  ::InjectMouse(WM_LBUTTONDOWN, {350, 45});
  ::InjectMouse(WM_LBUTTONUP, {350, 45});
  ::InjectMouse(WM_LBUTTONDOWN, {270, 15});
  // This update has to drop the click at (350, 45), which lies on the host outside the strip, and
  // let the press on the button through.
  strip->SetCurPos(1);
  ::InjectMouse(WM_LBUTTONUP, {270, 15});
  ::PostThreadMessage(GetCurrentThreadId(), WM_APP + 12, 0, 0);
  ::PostQuitMessage(3);
  // The button's release is handled inside this call. The notice is expected to carry 2, so the
  // new position must be stored before the waiting messages are let through.
  strip->SetCurPos(2);

  EXPECT_EQ(host.clicks, 0);
  EXPECT_TRUE(strip->IsCancel());
  const std::vector<std::pair<WPARAM, LPARAM>> expected{{2, reinterpret_cast<LPARAM>(strip->m_hWnd)}};
  EXPECT_EQ(host.cancels, expected);
  EXPECT_EQ(app.threadMessages, 1);
  MSG msg;
  // The quit request must still be waiting after both updates, with its exit code. Taking it out
  // here also keeps it from ending a message loop of a later test.
  ASSERT_TRUE(::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
