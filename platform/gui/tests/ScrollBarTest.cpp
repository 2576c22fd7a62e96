// Scroll bars, the control and those in windows' frames: the requests their
// arrows, track and thumb send, and the control's range, page and position.
#include "ControlTestSupport.h"

#include "platform/base/SimulatedClock.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/SystemMetrics.h"

namespace guitest {
namespace {

using ScrollBarTest = GuiTest;

// Two vertical bars of 17 x 200 pixels, range 0..100 and page 10: a control
// at the screen's (0, 0), whose parent gets its requests, and the frame bar
// of a window at x 583..599, y 100..299, which gets them itself.
struct Bar {
  Bar()
      : parent(WS_POPUP | WS_VISIBLE, {0, 0, 300, 300}),
        bar(CreateWindowEx(0, u"ScrollBar", u"", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 17, 200, parent, nullptr,
                           nullptr, nullptr)),
        framed(WS_POPUP | WS_VISIBLE | WS_VSCROLL, {400, 100, 600, 300}) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
    SendMessage(bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info));
    SetScrollInfo(framed, SB_VERT, &info, TRUE);
    Pump();
  }
  Window parent;
  HWND bar;
  Window framed;
};

// One of the bars: how to reach it, who hears from it, where it is.
struct Target {
  HWND hwnd;     // with which, what the scroll bar functions take
  int which;     // SB_CTL or SB_VERT
  HWND told;     // gets the requests
  LPARAM from;   // as their lParam
  POINT origin;  // the bar's top left on the screen
  HWND top;      // its top-level window
  POINT inTop;   // the bar's top left there
};

std::vector<Target> Targets(const Bar& b) {
  return {{b.bar, SB_CTL, b.parent, reinterpret_cast<LPARAM>(b.bar), {0, 0}, b.parent, {0, 0}},
          {b.framed, SB_VERT, b.framed, 0, {583, 100}, b.framed, {183, 0}}};
}

// The WM_VSCROLL requests as (code, position).
std::vector<std::pair<WORD, WORD>> Requests(const Target& t) {
  std::vector<std::pair<WORD, WORD>> requests;
  for (const auto& r : Only({WM_VSCROLL})) {
    EXPECT_EQ(r.hwnd, t.told);
    EXPECT_EQ(r.lParam, t.from);
    requests.emplace_back(LOWORD(r.wParam), HIWORD(r.wParam));
  }
  return requests;
}

void MouseOnBar(const Target& t, UINT message, int y) {
  InjectMouse(message, {t.origin.x + 8, t.origin.y + y});
  Pump();
}

// Neither window saw the mouse in its client area.
bool NoClientMouse() { return Only({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE}).empty(); }

TEST_F(ScrollBarTest, ClicksAskToScroll) {
  Bar b;
  const struct {
    int pos;
    int y;
    WORD code;
  } cases[] = {{0, 5, SB_LINEUP}, {0, 195, SB_LINEDOWN}, {0, 100, SB_PAGEDOWN}, {91, 50, SB_PAGEUP}};
  for (const Target& t : Targets(b)) {
    for (const auto& c : cases) {
      SetScrollPos(t.hwnd, t.which, c.pos, TRUE);
      Log().clear();
      MouseOnBar(t, WM_LBUTTONDOWN, c.y);
      MouseOnBar(t, WM_LBUTTONUP, c.y);
      EXPECT_EQ(Requests(t), (std::vector<std::pair<WORD, WORD>>{{c.code, 0}, {SB_ENDSCROLL, 0}}))
          << t.which << " " << c.y;
      EXPECT_EQ(GetScrollPos(t.hwnd, t.which), c.pos) << t.which;  // the window told moves it
      EXPECT_TRUE(NoClientMouse()) << t.which;
      EXPECT_EQ(GetCapture(), nullptr) << t.which;
    }
  }
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksUntilRelease) {
  SetHandler([](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != WM_VSCROLL || LOWORD(wParam) != SB_THUMBTRACK) return false;
    if (lParam) SetScrollPos(reinterpret_cast<HWND>(lParam), SB_CTL, HIWORD(wParam), TRUE);
    else SetScrollPos(hwnd, SB_VERT, HIWORD(wParam), TRUE);
    *result = 0;
    return true;
  });
  Bar b;
  for (const Target& t : Targets(b)) {
    const auto thumbAt = [&](int y) {
      return CaptureWindow(t.top).At(t.inTop.x + 8, t.inTop.y + y) == GetSysColor(COLOR_BTNFACE);
    };
    EXPECT_TRUE(thumbAt(25)) << t.which;
    EXPECT_FALSE(thumbAt(100)) << t.which;
    Log().clear();
    MouseOnBar(t, WM_LBUTTONDOWN, 20);
    MouseOnBar(t, WM_MOUSEMOVE, 95);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(t.hwnd, t.which, &info);
    EXPECT_EQ(info.nTrackPos, 46) << t.which;
    EXPECT_EQ(info.nPos, 46) << t.which;
    EXPECT_TRUE(thumbAt(100)) << t.which;
    MouseOnBar(t, WM_LBUTTONUP, 95);
    EXPECT_EQ(Requests(t), (std::vector<std::pair<WORD, WORD>>{{SB_THUMBTRACK, 46}, {SB_THUMBPOSITION, 46},
                                                                {SB_ENDSCROLL, 0}}))
        << t.which;
    EXPECT_TRUE(NoClientMouse()) << t.which;
    Log().clear();
    MouseOnBar(t, WM_MOUSEMOVE, 150);  // released: the moves no longer drag
    EXPECT_TRUE(Requests(t).empty()) << t.which;
    EXPECT_EQ(GetScrollPos(t.hwnd, t.which), 46) << t.which;
  }
}

TEST_F(ScrollBarTest, HeldPressesRepeatWhileOnThePartPressed) {
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  SetHandler([](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != WM_VSCROLL || (LOWORD(wParam) != SB_LINEDOWN && LOWORD(wParam) != SB_PAGEDOWN)) return false;
    HWND bar = lParam ? reinterpret_cast<HWND>(lParam) : hwnd;
    const int which = lParam ? SB_CTL : SB_VERT;
    SetScrollPos(bar, which, GetScrollPos(bar, which) + (LOWORD(wParam) == SB_PAGEDOWN ? 10 : 1), TRUE);
    *result = 0;
    return true;
  });
  Bar b;
  const struct {
    int y;
    WORD code;
    size_t requests;  // before the release
    int pos;
  } cases[] = {
      {195, SB_LINEDOWN, 5, 5},  // at once, after 400 ms, then every 100 ms
      {60, SB_PAGEDOWN, 2, 20},  // until the thumb reaches the point
  };
  for (const Target& t : Targets(b)) {
    for (const auto& c : cases) {
      SetScrollPos(t.hwnd, t.which, 0, TRUE);
      Log().clear();
      MouseOnBar(t, WM_LBUTTONDOWN, c.y);
      for (uint64_t ms : {399, 1, 100, 100, 100}) {
        clock.Advance(ms);
        Pump();
      }
      MouseOnBar(t, WM_LBUTTONUP, c.y);
      std::vector<std::pair<WORD, WORD>> expected(c.requests, {c.code, 0});
      expected.emplace_back(SB_ENDSCROLL, 0);
      EXPECT_EQ(Requests(t), expected) << t.which << " " << c.y;
      EXPECT_EQ(GetScrollPos(t.hwnd, t.which), c.pos) << t.which << " " << c.y;
      clock.Advance(1000);
      Pump();
      EXPECT_EQ(GetScrollPos(t.hwnd, t.which), c.pos) << t.which << " " << c.y;
    }
  }
}

TEST_F(ScrollBarTest, PositionStaysInTheRangeLessThePage) {
  Bar b;
  const struct {
    int set;
    int got;
  } cases[] = {{-5, 0}, {50, 50}, {91, 91}, {200, 91}};
  for (const auto& c : cases) {
    SendMessage(b.bar, SBM_SETPOS, static_cast<WPARAM>(c.set), FALSE);
    EXPECT_EQ(SendMessage(b.bar, SBM_GETPOS, 0, 0), c.got) << c.set;
  }
  SendMessage(b.bar, SBM_SETRANGE, 0, 20);
  EXPECT_EQ(SendMessage(b.bar, SBM_GETPOS, 0, 0), 11);
  int lo = -1;
  int hi = -1;
  SendMessage(b.bar, SBM_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 20);
}

}  // namespace
}  // namespace guitest
