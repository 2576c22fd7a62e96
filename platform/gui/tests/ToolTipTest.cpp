// The tool tip: relayed mouse messages show it after the initial delay on the
// simulated clock and hide it on leaving, clicking or the pop delay; it never
// takes the focus. Callback text is asked of the tool's window when the tip
// shows, and a maximum width wraps the text.
#include <functional>

#include "GuiTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "platform/gui/Paint.h"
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
  LRESULT Add(UINT flags, HWND owner, UINT_PTR id, RECT rect, LPCTSTR text, UINT message = TTM_ADDTOOL,
              LPARAM data = 0) {
    TOOLINFO ti{sizeof(TOOLINFO), flags, owner, id, rect, nullptr, const_cast<LPTSTR>(text), data};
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
  SIZE TipSize() const {
    RECT r;
    GetWindowRect(tip, &r);
    return {r.right - r.left, r.bottom - r.top};
  }
  // Rests the pointer on the rectangle tool 7 until the tip is due.
  void RestOnTool() {
    Relay(parent, WM_MOUSEMOVE, {200, 200});
    Relay(parent, WM_MOUSEMOVE, {20, 20});
    Wait(200);
  }
  // Text requests are kept, with the window they went to, and given to `answer`.
  void AnswerRequests() {
    SetHandler([this](HWND hwnd, UINT message, WPARAM, LPARAM lParam, LRESULT*) {
      if (message != WM_NOTIFY) return false;
      auto& info = *reinterpret_cast<NMTTDISPINFOW*>(lParam);
      requests.push_back({hwnd, info});
      if (answer) answer(info);
      return true;
    });
  }
  struct Request {
    HWND to;
    NMTTDISPINFOW info;
  };
  std::vector<Request> requests;
  std::function<void(NMTTDISPINFOW&)> answer;
};

// The extent of a text in the tip's default font.
SIZE TextSize(HWND tip, const CString& text) {
  HDC dc = GetDC(tip);
  HGDIOBJ old = SelectObject(dc, ControlFont(nullptr));
  SIZE size{};
  GetTextExtentPoint32(dc, text, text.GetLength(), &size);
  SelectObject(dc, old);
  ReleaseDC(tip, dc);
  return size;
}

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

TEST_F(ToolTipTest, AsksTheToolsWindowForCallbackTextWhenShowing) {
  static const char16_t kPointed[] = u"单位净值";
  const HWND fieldId = field;
  const struct {
    const char* name;
    UINT_PTR id;  // the rectangle tool 7 or the window tool
    std::function<void(NMTTDISPINFOW&)> answer;
    CString shown;  // empty: no tip
  } cases[] = {
      {"pointer", 7, [](NMTTDISPINFOW& i) { i.lpszText = const_cast<LPWSTR>(kPointed); }, kPointed},
      {"buffer", reinterpret_cast<UINT_PTR>(fieldId),
       [](NMTTDISPINFOW& i) { std::char_traits<char16_t>::copy(i.szText, u"Fund code", 10); }, u"Fund code"},
      {"full buffer", 7,  // no terminator: what follows the buffer is not text
       [](NMTTDISPINFOW& i) {
         std::fill(std::begin(i.szText), std::end(i.szText), u'W');
         i.hinst = reinterpret_cast<HINSTANCE>(uintptr_t{0x0041004100410041});
       },
       CString(u'W', 80)},
      {"empty", 7, [](NMTTDISPINFOW&) {}, u""},
      {"null", 7, [](NMTTDISPINFOW& i) { i.lpszText = nullptr; }, u""},
      {"resource number", 7, [](NMTTDISPINFOW& i) { i.lpszText = const_cast<LPWSTR>(MAKEINTRESOURCE(101)); }, u""},
      {"callback again", 7, [](NMTTDISPINFOW& i) { i.lpszText = LPSTR_TEXTCALLBACK; }, u""},
  };
  AnswerRequests();
  Add(0, parent, 7, {}, LPSTR_TEXTCALLBACK, TTM_UPDATETIPTEXT);
  Add(TTF_IDISHWND, parent, reinterpret_cast<UINT_PTR>(fieldId), {}, LPSTR_TEXTCALLBACK, TTM_UPDATETIPTEXT);
  for (const auto& c : cases) {
    answer = c.answer;
    requests.clear();
    Relay(parent, WM_MOUSEMOVE, {200, 200});
    if (c.id == 7)
      Relay(parent, WM_MOUSEMOVE, {20, 20});
    else
      Relay(field, WM_MOUSEMOVE, {5, 5});
    Wait(199);
    EXPECT_TRUE(requests.empty()) << c.name;  // not before the tip is due
    Wait(1);
    ASSERT_EQ(requests.size(), 1u) << c.name;
    EXPECT_EQ(requests[0].to, static_cast<HWND>(parent)) << c.name;
    const NMTTDISPINFOW& r = requests[0].info;
    EXPECT_EQ(r.hdr.hwndFrom, tip) << c.name;
    EXPECT_EQ(r.hdr.idFrom, c.id) << c.name;
    EXPECT_EQ(r.hdr.code, TTN_NEEDTEXTW) << c.name;
    EXPECT_EQ(r.uFlags, c.id == 7 ? 0u : TTF_IDISHWND) << c.name;
    EXPECT_EQ(Shown(), !c.shown.IsEmpty()) << c.name;
    if (c.shown.IsEmpty()) continue;
    // The tip is as wide as it is for the same text given outright.
    const SIZE asked = TipSize();
    Add(c.id == 7 ? 0 : TTF_IDISHWND, parent, c.id, {}, c.shown, TTM_UPDATETIPTEXT);
    EXPECT_EQ(TipSize().cx, asked.cx) << c.name;
    Add(c.id == 7 ? 0 : TTF_IDISHWND, parent, c.id, {}, LPSTR_TEXTCALLBACK, TTM_UPDATETIPTEXT);
  }
}

TEST_F(ToolTipTest, ToolDataGoesWithTheRequest) {
  AnswerRequests();
  Add(0, parent, 8, {100, 10, 150, 40}, LPSTR_TEXTCALLBACK, TTM_ADDTOOL, 4242);
  Relay(parent, WM_MOUSEMOVE, {120, 20});
  Wait(200);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].info.hdr.idFrom, 8u);
  EXPECT_EQ(requests[0].info.lParam, 4242);
}

TEST_F(ToolTipTest, UpdateAsksAgainAndRefitsOnlyAShownTip) {
  CString text = u"净值";
  answer = [&](NMTTDISPINFOW& i) { i.lpszText = const_cast<LPWSTR>(static_cast<LPCTSTR>(text)); };
  AnswerRequests();
  Add(0, parent, 7, {}, LPSTR_TEXTCALLBACK, TTM_UPDATETIPTEXT);
  RestOnTool();
  ASSERT_TRUE(Shown());
  const SIZE before = TipSize();
  text = u"近一年净值增长率";
  SendMessage(tip, TTM_UPDATE, 0, 0);
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_TRUE(Shown());
  EXPECT_GT(TipSize().cx, before.cx);
  text = u"";
  SendMessage(tip, TTM_UPDATE, 0, 0);
  EXPECT_FALSE(Shown());  // nothing left to say
  // Hidden, the tip stays hidden and asks nothing.
  text = u"净值";
  SendMessage(tip, TTM_UPDATE, 0, 0);
  EXPECT_EQ(requests.size(), 3u);
  EXPECT_FALSE(Shown());
}

TEST_F(ToolTipTest, PopLetsTheNextMoveOverTheSameToolStartTheDelay) {
  // A window that pops the tip while its text is empty and relays moves
  // only then relies on this to show the tip for its next text.
  RestOnTool();
  ASSERT_TRUE(Shown());
  SendMessage(tip, TTM_POP, 0, 0);
  EXPECT_FALSE(Shown());
  Relay(parent, WM_MOUSEMOVE, {21, 21});
  Wait(199);
  EXPECT_FALSE(Shown());
  Wait(1);
  EXPECT_TRUE(Shown());
}

TEST_F(ToolTipTest, AutomaticDelayOfZeroRestoresTheDefaults) {
  SendMessage(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 0);
  const UINT initial = GetDoubleClickTime();
  Relay(parent, WM_MOUSEMOVE, {20, 20});
  Wait(initial - 1);
  EXPECT_FALSE(Shown());
  Wait(1);
  EXPECT_TRUE(Shown());
  Wait(initial * 10 - 1);
  EXPECT_TRUE(Shown());
  Wait(1);
  EXPECT_FALSE(Shown());
}

TEST_F(ToolTipTest, MaximumWidthWrapsTheText) {
  const CString words = u"Net asset value per unit on the last trading day";
  const CString lines = u"单位净值\n累计净值";
  const struct {
    CString text;
    int maxWidth;
    int minLines, maxLines;
  } cases[] = {
      {words, -1, 1, 1},
      {words, 100, 3, 99},
      {words, 10000, 1, 1},  // fits: the tip is no wider than its text
      {lines, -1, 1, 1},     // one line without a maximum width
      {lines, 300, 2, 2},
  };
  int previous = -1;
  EXPECT_EQ(SendMessage(tip, TTM_GETMAXTIPWIDTH, 0, 0), -1);
  for (const auto& c : cases) {
    EXPECT_EQ(SendMessage(tip, TTM_SETMAXTIPWIDTH, 0, c.maxWidth), previous);
    EXPECT_EQ(SendMessage(tip, TTM_GETMAXTIPWIDTH, 0, 0), c.maxWidth);
    previous = c.maxWidth;
    Add(0, parent, 7, {}, c.text, TTM_UPDATETIPTEXT);
    RestOnTool();
    ASSERT_TRUE(Shown());
    // One line of a text gives the tip's border and padding around it.
    const SIZE line = TextSize(tip, u"x");
    Add(0, parent, 7, {}, u"x", TTM_UPDATETIPTEXT);
    const SIZE single = TipSize();
    const SIZE margin{single.cx - line.cx, single.cy - line.cy};
    Add(0, parent, 7, {}, c.text, TTM_UPDATETIPTEXT);
    const SIZE size = TipSize();
    const int height = size.cy - margin.cy;
    EXPECT_EQ(height % line.cy, 0) << c.maxWidth;
    EXPECT_GE(height / line.cy, c.minLines) << c.maxWidth;
    EXPECT_LE(height / line.cy, c.maxLines) << c.maxWidth;
    if (c.maxWidth >= 0) {
      EXPECT_LE(size.cx - margin.cx, c.maxWidth);
    }
  }
  EXPECT_EQ(SendMessage(tip, TTM_SETMAXTIPWIDTH, 0, -5), previous);
  EXPECT_EQ(SendMessage(tip, TTM_GETMAXTIPWIDTH, 0, 0), -1);  // any negative width is no limit
}

TEST_F(ToolTipTest, CountsTools) {
  EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
  EXPECT_FALSE(Add(0, parent, 7, {}, u"again"));
  EXPECT_TRUE(Add(0, field, 7, {0, 0, 10, 10}, u"same id, other window"));
  EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 3);
  Add(0, parent, 7, {}, nullptr, TTM_DELTOOL);
  Add(0, parent, 99, {}, nullptr, TTM_DELTOOL);  // no such tool
  EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
}

TEST_F(ToolTipTest, AToolWhoseWindowIsGoneIsNotAsked) {
  auto gone = std::make_unique<Window>(WS_CHILD | WS_VISIBLE, RECT{0, 200, 100, 260}, parent);
  const HWND goneHwnd = *gone;
  AnswerRequests();
  answer = [](NMTTDISPINFOW& i) { i.lpszText = const_cast<LPWSTR>(u"余额"); };
  Add(0, goneHwnd, 3, {0, 0, 100, 60}, LPSTR_TEXTCALLBACK);
  Relay(goneHwnd, WM_MOUSEMOVE, {10, 10});
  Wait(200);
  ASSERT_TRUE(Shown());
  gone.reset();
  SendMessage(tip, TTM_UPDATE, 0, 0);
  EXPECT_FALSE(Shown());
  Relay(goneHwnd, WM_MOUSEMOVE, {200, 200});
  Relay(goneHwnd, WM_MOUSEMOVE, {10, 10});
  Wait(1000);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(requests.size(), 1u);
  // Messages of windows that are no tools, or no mouse messages, change nothing.
  RestOnTool();
  ASSERT_TRUE(Shown());
  Relay(parent, WM_KEYDOWN, {});
  EXPECT_TRUE(Shown());
  Window other(WS_POPUP | WS_VISIBLE, {500, 500, 600, 600});
  Relay(other, WM_MOUSEMOVE, {20, 20});
  EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace guitest
