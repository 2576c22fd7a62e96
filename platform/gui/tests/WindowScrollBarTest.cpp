// The scroll bar functions over windows' frame bars and controls: values
// and their clamping, and showing and hiding the frame's bars.
#include "GuiTestSupport.h"

#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/SystemMetrics.h"

namespace guitest {
namespace {

using WindowScrollBarTest = GuiTest;

SCROLLINFO Info(UINT mask, int min = 0, int max = 0, UINT page = 0, int pos = 0) {
  return {sizeof(SCROLLINFO), mask, min, max, page, pos, 0};
}

SCROLLINFO Read(HWND hwnd, int bar) {
  SCROLLINFO info = Info(SIF_ALL);
  EXPECT_TRUE(GetScrollInfo(hwnd, bar, &info));
  return info;
}

bool ShowsVertical(HWND hwnd) { return (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_VSCROLL) != 0; }

TEST_F(WindowScrollBarTest, ValuesKeepThePositionWithinTheRangeLessThePage) {
  Window frame(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  Window parent(WS_POPUP | WS_VISIBLE, {300, 0, 500, 200});
  HWND control = CreateWindowEx(0, u"ScrollBar", u"", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 17, 200, parent,
                                nullptr, nullptr, nullptr);
  const struct {
    SCROLLINFO set;
    int pos;  // answered and kept
    int min;
    int max;
    UINT page;
  } steps[] = {
      {Info(SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 50), 50, 0, 100, 10},
      {Info(SIF_POS, 0, 0, 0, 200), 91, 0, 100, 10},
      {Info(SIF_POS, 0, 0, 0, -5), 0, 0, 100, 10},
      {Info(SIF_RANGE, 10, 30), 10, 10, 30, 10},
      {Info(SIF_POS, 0, 0, 0, 25), 21, 10, 30, 10},
      {Info(SIF_PAGE, 0, 0, 500), 10, 10, 30, 21},  // the page never exceeds the range
      {Info(SIF_RANGE | SIF_PAGE | SIF_POS, -50, 50, 0, 50), 50, -50, 50, 0},
  };
  for (const auto& [hwnd, bar] : {std::pair<HWND, int>{frame, SB_VERT}, {control, SB_CTL}}) {
    for (const auto& s : steps) {
      EXPECT_EQ(SetScrollInfo(hwnd, bar, &s.set, TRUE), s.pos) << bar << " " << s.set.fMask;
      const SCROLLINFO got = Read(hwnd, bar);
      EXPECT_EQ(got.nPos, s.pos) << bar << " " << s.set.fMask;
      EXPECT_EQ(got.nTrackPos, s.pos) << bar;
      EXPECT_EQ(got.nMin, s.min) << bar;
      EXPECT_EQ(got.nMax, s.max) << bar;
      EXPECT_EQ(got.nPage, s.page) << bar;
    }
    EXPECT_EQ(SetScrollPos(hwnd, bar, 7, TRUE), 50) << bar;
    EXPECT_EQ(GetScrollPos(hwnd, bar), 7) << bar;
    EXPECT_TRUE(SetScrollRange(hwnd, bar, 0, 4, FALSE)) << bar;
    int lo = -1;
    int hi = -1;
    GetScrollRange(hwnd, bar, &lo, &hi);
    EXPECT_EQ(lo, 0) << bar;
    EXPECT_EQ(hi, 4) << bar;
    EXPECT_EQ(GetScrollPos(hwnd, bar), 4) << bar;
  }
  SCROLLINFO none = Info(SIF_ALL);
  EXPECT_FALSE(GetScrollInfo(frame, SB_HORZ, &none));  // never shown nor set
}

TEST_F(WindowScrollBarTest, ARangeToScrollShowsTheBarAndNoneHidesIt) {
  Window w(WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
  const struct {
    SCROLLINFO set;
    bool shown;
  } steps[] = {
      {Info(SIF_POS, 0, 0, 0, 5), false},  // the position alone never shows it
      {Info(SIF_RANGE | SIF_PAGE, 0, 99, 50), true},
      {Info(SIF_PAGE, 0, 0, 100), false},
      {Info(SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 99, 100), true},
      {Info(SIF_RANGE, 0, 0), false},
  };
  for (const auto& s : steps) {
    SetScrollInfo(w, SB_VERT, &s.set, TRUE);
    EXPECT_EQ(ShowsVertical(w), s.shown) << s.set.fMask;
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, s.shown ? 183 : 200) << s.set.fMask;
  }
}

TEST_F(WindowScrollBarTest, ShowScrollBarLaysTheFrameOutAgain) {
  Window w(WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
  const struct {
    int bar;
    BOOL show;
    SIZE client;
  } steps[] = {{SB_VERT, TRUE, {183, 100}}, {SB_BOTH, TRUE, {183, 83}}, {SB_HORZ, FALSE, {183, 100}},
               {SB_BOTH, FALSE, {200, 100}}};
  for (const auto& s : steps) {
    Log().clear();
    EXPECT_TRUE(ShowScrollBar(w, s.bar, s.show));
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, s.client.cx) << s.bar << s.show;
    EXPECT_EQ(client.bottom, s.client.cy) << s.bar << s.show;
    const auto sizes = Only({WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u) << s.bar << s.show;
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(static_cast<WORD>(s.client.cx), static_cast<WORD>(s.client.cy)));
  }
}

TEST_F(WindowScrollBarTest, ABarWithNothingToScrollHasNoThumbAndIgnoresPresses) {
  Window w(WS_POPUP | WS_VISIBLE | WS_VSCROLL, {100, 100, 300, 300});  // the bar is x 283..299
  const SCROLLINFO info = Info(SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 99, 200);
  SetScrollInfo(w, SB_VERT, &info, TRUE);
  ASSERT_TRUE(ShowsVertical(w));
  Pump();
  EXPECT_EQ(CaptureWindow(w).At(191, 25), GetSysColor(COLOR_SCROLLBAR));
  Log().clear();
  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
    InjectMouse(message, {291, 295});
    Pump();
  }
  EXPECT_TRUE(Only({WM_VSCROLL}).empty());
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
}  // namespace guitest
