// The custom scroll bars: thumb geometry and hit tests as tables, then a
// window with the bars installed, driven by the mouse on the simulated clock
// and watched through its scroll messages, its parent's part-drawing records
// and its pixels.
#include <gtest/gtest.h>

#include <climits>

#include "TreeTestSupport.h"
#include "platform/base/MulDiv.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/backend/Headless.h"
#include "widgets/trees/CustomScrollState.h"

namespace {

using customscroll::BarRect;
using customscroll::CustomScrollBarState;
using customscroll::HitTestBar;
using customscroll::Interact;
using customscroll::StateOf;
using customscroll::Thumb;
using customscroll::ThumbOf;
using pumptest::PumpUpToRoot;
using treetest::Mouse;
using treetest::ParentWnd;

// On a 64-bit build NMHDR takes 24 bytes, dwDrawStage sits at 24 with 4 bytes of padding behind
// it, and hdc starts at the next multiple of 8, 32. The 16-byte rect then runs from 40 to 56. A
// field added or moved stops the build here, before the tests cast an lParam to the record.
static_assert(sizeof(NMCSBCUSTOMDRAW) == 72 && offsetof(NMCSBCUSTOMDRAW, dwDrawStage) == 24 &&
                  offsetof(NMCSBCUSTOMDRAW, hdc) == 32 && offsetof(NMCSBCUSTOMDRAW, rect) == 40 &&
                  offsetof(NMCSBCUSTOMDRAW, uPart) == 56 && offsetof(NMCSBCUSTOMDRAW, nBar) == 64,
              "the part-drawing record keeps its fields in order with 64-bit pointers");

// Builds a state by hand, with no window and no SetCustomScrollInfo in between, so a position
// outside the range reaches the geometry functions unchanged instead of being held in range first.
CustomScrollBarState HorizontalBar(int arrow, int minThumb, int min, int max, UINT page, int pos) {
  CustomScrollBarState b{};
  b.info = {sizeof(SCROLLINFO), SIF_ALL, min, max, page, pos, 0};
  b.arrowLength = arrow;
  b.thickness = 15;
  b.direction = SB_HORZ;
  b.minThumb = minThumb;
  return b;
}

// The position runs over 100 - 10 + 1 steps counted from 0, so 90 is the last one, and the thumb's
// start moves over the free track of 66 - 7 = 59 pixels. At 45 that is 45 x 59 / 90 = 29.5,
// rounded to 30, which puts the start at 17 + 30 = 47.
TEST(CustomScrollGeometryTest, ThumbLengthAndStart) {
  // A 100-pixel bar with 17-pixel arrows leaves a 66-pixel track.
  const struct {
    const char* name;
    int minThumb, min, max;
    UINT page;
    int pos;
    int length, start;
  } cases[] = {
      {"10 x 66 / 100 rounds to 7", 6, 0, 99, 10, 0, 7, 17},
      {"raised to a minimum of 8", 8, 0, 99, 10, 0, 8, 17},
      {"no page: an arrow's length", 6, 0, 99, 0, 0, 17, 17},
      {"last position ends at the track's end", 6, 0, 99, 10, 90, 7, 17 + 59},
      {"halfway", 6, 0, 99, 10, 45, 7, 17 + 30},
      {"position below the minimum holds at the start", 6, 10, 109, 10, 0, 7, 17},
      {"range too wide for a thumb", 6, INT_MIN, INT_MAX, 10, 0, 0, 17},
  };
  // The bar's ends are passed as 0 and 100, so the starts in the table count from the bar's own
  // edge. In the widest row the number of positions, 2^32, does not fit an int; the expected
  // length is 0 there, even below the minimum of 6.
  for (const auto& c : cases) {
    const Thumb t = ThumbOf(HorizontalBar(17, c.minThumb, c.min, c.max, c.page, c.pos), 0, 100);
    EXPECT_EQ(t.length, c.length) << c.name;
    EXPECT_EQ(t.start, c.start) << c.name;
  }
}

// Ends are exclusive throughout: with the thumb at 17..24 the pixel 24 already pages, and y = 15
// is below a bar 15 pixels thick. A bar of 30 pixels cannot hold two 17-pixel arrows, so they
// share it at 15 each and no track is left between them.
TEST(CustomScrollGeometryTest, HitTestFindsArrowsTrackAndThumb) {
  const RECT bar{0, 0, 100, 15};
  const RECT shortBar{0, 0, 30, 15};
  const CustomScrollBarState atStart = HorizontalBar(17, 6, 0, 99, 10, 0);  // thumb 17..24
  const CustomScrollBarState atEnd = HorizontalBar(17, 6, 0, 99, 10, 90);   // thumb 76..83
  // The page equals the whole range of 100, so there is nothing to scroll. A point on such a thumb
  // counts as CSB_NONE and not as CSB_THUMB, so a press there cannot begin a drag.
  const CustomScrollBarState full = HorizontalBar(17, 6, 0, 99, 100, 0);    // thumb fills the track
  const struct {
    const char* name;
    // The rows refer to the states above and do not copy them, so those states have to be declared
    // before the table and live as long as it does.
    const CustomScrollBarState& state;
    RECT rect;
    POINT pt;
    int part;
  } cases[] = {
      {"first arrow", atStart, bar, {16, 7}, CSB_LINEUP},   {"last arrow", atStart, bar, {83, 7}, CSB_LINEDOWN},
      {"thumb", atStart, bar, {20, 7}, CSB_THUMB},          {"after the thumb", atStart, bar, {24, 7}, CSB_PAGEDOWN},
      {"before the thumb", atEnd, bar, {30, 7}, CSB_PAGEUP}, {"thumb at the end", atEnd, bar, {82, 0}, CSB_THUMB},
      {"below the bar", atStart, bar, {50, 15}, CSB_NONE},  {"above the bar", atStart, bar, {50, -1}, CSB_NONE},
      {"thumb fills the track", full, bar, {50, 7}, CSB_NONE},
      {"short bar: first half arrow", atStart, shortBar, {14, 7}, CSB_LINEUP},
      {"short bar: second half arrow", atStart, shortBar, {15, 7}, CSB_LINEDOWN},
  };
  for (const auto& c : cases) EXPECT_EQ(HitTestBar(c.state, c.rect, c.pt), c.part) << c.name;
}

// A child window with both scroll styles; it records its scroll messages and
// follows SB_LINE*, SB_PAGE* and thumb positions as an owner does.
class ScrolledWnd : public CWnd {
 public:
  // The child's id, 21, travels in the menu argument, as it does for any child window. The
  // part-drawing test expects it back as idFrom in each record.
  explicit ScrolledWnd(CWnd* parent, DWORD style = WS_VSCROLL | WS_HSCROLL) {
    CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 150, parent->m_hWnd,
             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(21)));
  }
  struct Scroll {
    UINT message;
    int code;
    int pos;
    // Lets the tests compare whole vectors of messages, order included, in one EXPECT_EQ.
    bool operator==(const Scroll&) const = default;
  };
  std::vector<Scroll> scrolls;
  std::vector<UINT> frameMessages;  // WM_NC*BUTTON* and WM_CONTEXTMENU reaching the window's own procedure
  // When false, messages are still recorded but the position stays put, as with an owner that
  // ignores them. The thumb test needs this to watch the reported positions alone.
  bool follow = true;

  // Sets range, page and position in one call. The extra flags are for SIF_DISABLENOSCROLL, which
  // has to be given together with the values it applies to.
  void SetInfo(int bar, int min, int max, UINT page, int pos, UINT extra = 0) {
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | extra, min, max, page, pos, 0};
    SetCustomScrollInfo(m_hWnd, bar, &si);
  }
  // Refers to the live state, so later calls show through it. It does not check StateOf for null:
  // call it only while the bars are installed.
  const SCROLLINFO& Info(int bar) { return StateOf(m_hWnd)->Bar(bar).info; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VSCROLL || message == WM_HSCROLL) {
      const int code = LOWORD(wParam);
      // The position is the high 16 bits of wParam. Going through int16_t keeps the sign, so a
      // position of -5 is recorded as -5 and not as 65531.
      scrolls.push_back({message, code, static_cast<int16_t>(HIWORD(wParam))});
      // StateOf is tested first because Follow reads the state through Info, which needs the bars
      // to be installed.
      if (follow && StateOf(m_hWnd)) Follow(message == WM_VSCROLL ? SB_VERT : SB_HORZ, code);
      return 0;
    }
    // These are recorded and then still handed to CWnd, so the default handling, such as turning a
    // right button release into WM_CONTEXTMENU, goes on as usual.
    if (message == WM_NCRBUTTONDOWN || message == WM_NCRBUTTONUP || message == WM_CONTEXTMENU)
      frameMessages.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  // Reads the current values, moves nPos by the step for the code and writes back the position
  // alone, so range and page stay as they are. A step past either end needs no check here, because
  // SetCustomScrollInfo holds the position in range.
  void Follow(int bar, int code) {
    SCROLLINFO si = Info(bar);
    // nPage is unsigned; as an int it can be negated for the page-up step.
    const int page = static_cast<int>(si.nPage);
    const int steps[] = {-1, 1, -page, page};
    // The codes SB_LINEUP, SB_LINEDOWN, SB_PAGEUP and SB_PAGEDOWN are 0 to 3 and index the table
    // directly. The test on the code keeps larger ones, such as SB_ENDSCROLL, from reading past
    // its end.
    if (code >= SB_LINEUP && code <= SB_PAGEDOWN) si.nPos += steps[code];
    si.fMask = SIF_POS;
    SetCustomScrollInfo(m_hWnd, bar, &si);
  }
};

// The order of the members matters: the clock exists before any window can start a timer, and the
// parent before the child whose constructor uses its handle. They are destroyed in the reverse
// order.
class CustomScrollBarsTest : public ::testing::Test {
 protected:
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  ParentWnd parent;
  ScrolledWnd wnd{&parent};

  void SetUp() override {
    // Installing comes first, since the size setters below fail on a window without the custom
    // bars.
    ASSERT_TRUE(InstallCustomScrollBars(wnd.m_hWnd));
    // Fixed sizes keep the pixel arithmetic of the tests independent of the system's metrics. With
    // a range of 0..99 and a page of 10, positions run from 0 to 90.
    SetCustomScrollBarSize(wnd.m_hWnd, SB_VERT, 17, 15);
    SetCustomScrollBarSize(wnd.m_hWnd, SB_HORZ, 17, 15);
    wnd.SetInfo(SB_VERT, 0, 99, 10, 0);
    wnd.SetInfo(SB_HORZ, 0, 99, 10, 0);
    PumpUpToRoot();
  }
  // Interact() takes no window, so hover state is not tied to one fixture. Moving the pointer away
  // keeps a test from leaving it on a bar for the next one.
  void TearDown() override { Mouse(WM_MOUSEMOVE, {5, 5}); }
  // Screen coordinates, worked out anew on each call, because a change of size or style moves the
  // bar.
  RECT Bar(int bar) { return BarRect(wnd.m_hWnd, *StateOf(wnd.m_hWnd), bar); }
  // A point of the vertical bar, y pixels down from its top.
  POINT OnVert(int y) {
    const RECT r = Bar(SB_VERT);
    return {r.left + 7, r.top + y};
  }
  // Time moves first and the messages are pumped after it, so timers that have come due are
  // handled before the call returns. The tests step one timer interval at a time to count single
  // ticks.
  void Wait(uint64_t ms) {
    clock.Advance(ms);
    PumpUpToRoot();
  }
  std::vector<NMCSBCUSTOMDRAW> partRecords;
  // The parent draws every part itself and keeps the records.
  void DrawPartsInParent() {
    parent.answer = [this](UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
      // The order of the two tests matters: lParam points to an NMHDR only when the message is
      // WM_NOTIFY.
      if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != NM_SCROLLPARTDRAW) return false;
      const auto& nm = *reinterpret_cast<const NMCSBCUSTOMDRAW*>(lParam);
      // A copy is needed, because the record belongs to the sender and lasts no longer than the
      // notification.
      partRecords.push_back(nm);
      // CDRF_SKIPDEFAULT in reply to the opening stage says that the parent does the drawing. The
      // part records that follow are then sent for it to paint from.
      result = nm.dwDrawStage == CSB_PREPAINT ? CDRF_SKIPDEFAULT : 0;
      return true;
    };
  }
  // Each painting of a bar opens with one CSB_PREPAINT record, so this counts repaints since
  // partRecords was last cleared.
  int PrePaints(int bar) {
    int n = 0;
    for (const auto& r : partRecords) n += r.dwDrawStage == CSB_PREPAINT && r.nBar == bar;
    return n;
  }
};

TEST_F(CustomScrollBarsTest, InstallsOnceRemovesOnceAndFallsBackWhenNotInstalled) {
  EXPECT_FALSE(InstallCustomScrollBars(wnd.m_hWnd));
  EXPECT_NE(::GetProp(wnd.m_hWnd, u"CoolSBSubclassPtr"), nullptr);
  EXPECT_EQ(RemoveCustomScrollBars(wnd.m_hWnd), S_OK);
  // A second removal fails instead of touching a state that is gone, and the window property that
  // marks the installation has to be gone with it.
  EXPECT_EQ(RemoveCustomScrollBars(wnd.m_hWnd), E_FAIL);
  EXPECT_EQ(::GetProp(wnd.m_hWnd, u"CoolSBSubclassPtr"), nullptr);
  EXPECT_FALSE(SetCustomScrollBarSize(wnd.m_hWnd, SB_VERT, 10, 10));
  EXPECT_FALSE(SetCustomScrollBarStyle(wnd.m_hWnd, CSBS_FLAT));
  EXPECT_FALSE(SetCustomScrollMinThumb(wnd.m_hWnd, 4));
  // The platform's own bar takes the values.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 50, 5, 7, 0};
  // Without custom bars the call goes to the standard bar and returns the position now in force,
  // which GetScrollPos confirms. A null record gives 0.
  EXPECT_EQ(SetCustomScrollInfo(wnd.m_hWnd, SB_VERT, &si), 7);
  EXPECT_EQ(::GetScrollPos(wnd.m_hWnd, SB_VERT), 7);
  EXPECT_EQ(SetCustomScrollInfo(wnd.m_hWnd, SB_VERT, nullptr), 0);
}

TEST_F(CustomScrollBarsTest, SizesOutsideTheirRangeAreRefusedAndTheClientMakesRoom) {
  // The accepted limits sit next to the refused values: -8 passes and -9 does not, 256 passes and
  // 257 does not, and 0 is refused for either size.
  const struct {
    int arrow, thickness;
    BOOL ok;
  } cases[] = {{0, 10, FALSE}, {10, 0, FALSE}, {-9, 10, FALSE}, {10, 257, FALSE}, {-8, 10, TRUE}, {10, 256, TRUE},
               {12, 9, TRUE}};
  // The order of the rows matters. The last one, 12 by 9, is accepted, and its thickness of 9 is
  // what the client width below is checked against: 200 - 9 = 191.
  for (const auto& c : cases)
    EXPECT_EQ(SetCustomScrollBarSize(wnd.m_hWnd, SB_VERT, c.arrow, c.thickness), c.ok) << c.arrow << "," << c.thickness;
  CRect client;
  wnd.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 200 - 9);
  EXPECT_EQ(client.Height(), 150 - 15);
  // A negative size counts the system's.
  SetCustomScrollBarSize(wnd.m_hWnd, SB_VERT, 10, -1);
  wnd.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 200 - GetSystemMetrics(SM_CXVSCROLL));
  // Moving the bar to the left takes the room from the left.
  wnd.ModifyStyleEx(0, WS_EX_LEFTSCROLLBAR, SWP_FRAMECHANGED);
  // BarRect and GetWindowRect both give screen coordinates and the window has no border, so the
  // edges can be compared directly.
  CRect window;
  wnd.GetWindowRect(&window);
  EXPECT_EQ(Bar(SB_VERT).left, window.left);
  wnd.ModifyStyleEx(WS_EX_LEFTSCROLLBAR, 0, SWP_FRAMECHANGED);
  EXPECT_EQ(Bar(SB_VERT).right, window.right);
}

TEST_F(CustomScrollBarsTest, InfoIsHeldInRangeAndShowsTheBarOnlyWithSomethingToScroll) {
  // The last position is maximum - page + 1 = 99 - 10 + 1 = 90, so 95 comes back as 90, and -5 as
  // the minimum.
  wnd.SetInfo(SB_VERT, 0, 99, 10, 95);
  EXPECT_EQ(wnd.Info(SB_VERT).nPos, 90);
  wnd.SetInfo(SB_VERT, 0, 99, 10, -5);
  EXPECT_EQ(wnd.Info(SB_VERT).nPos, 0);
  // The range 0..99 holds 100 positions, so a page of 500 is cut to 100. That covers everything,
  // and the bar goes together with its style bit.
  wnd.SetInfo(SB_VERT, 0, 99, 500, 0);
  EXPECT_EQ(wnd.Info(SB_VERT).nPage, 100u) << "page held to the range";
  EXPECT_FALSE(StateOf(wnd.m_hWnd)->vert.visible) << "page > maximum";
  EXPECT_FALSE(wnd.GetStyle() & WS_VSCROLL);
  // With SIF_DISABLENOSCROLL the bar stays, its arrows inactive.
  DrawPartsInParent();
  wnd.SetInfo(SB_VERT, 0, 99, 100, 0, SIF_DISABLENOSCROLL);
  EXPECT_TRUE(StateOf(wnd.m_hWnd)->vert.visible);
  // RDW_UPDATENOW paints the frame before the call returns, so the records are complete when the
  // loop reads them.
  wnd.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  std::vector<std::pair<DWORD, UINT>> arrows;
  for (const auto& r : partRecords)
    if (r.nBar == SB_VERT && r.dwDrawStage == CSB_PARTPAINT && (r.uPart == CSB_LINEUP || r.uPart == CSB_LINEDOWN))
      arrows.emplace_back(r.uPart, r.uState);
  ASSERT_GE(arrows.size(), 2u);
  // Only the last record counts: earlier ones may stem from paintings before this redraw.
  EXPECT_EQ(arrows.back().second, CSB_DISABLED);
  // Page 0 with maximum 0 is nothing to scroll.
  wnd.SetInfo(SB_VERT, 0, 0, 0, 0);
  EXPECT_FALSE(StateOf(wnd.m_hWnd)->vert.visible);
}

TEST_F(CustomScrollBarsTest, TheParentDrawsEveryPartInOrderWhenItAsks) {
  DrawPartsInParent();
  // Position 45 leaves track on both sides of the thumb, so both page parts have something to
  // draw. The clear below drops records from the repaint this change may cause.
  wnd.SetInfo(SB_VERT, 0, 99, 10, 45);
  partRecords.clear();
  wnd.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  std::vector<std::pair<DWORD, DWORD>> vert;  // stage, part
  int corners = 0;
  for (const auto& r : partRecords) {
    if (r.nBar == SB_VERT) vert.emplace_back(r.dwDrawStage, r.uPart);
    // The corner where the two bars meet belongs to neither of them, so its record carries
    // SB_BOTH. One redraw has to draw it exactly once.
    corners += r.nBar == SB_BOTH && r.uPart == CSB_CORNER;
    EXPECT_EQ(r.hdr.hwndFrom, wnd.m_hWnd);
    EXPECT_EQ(r.hdr.idFrom, 21u);
  }
  // The order is part of the contract with the parent: the thumb comes after both page areas, and
  // the opening and closing records name no part.
  const std::vector<std::pair<DWORD, DWORD>> expected = {
      {CSB_PREPAINT, 0},  {CSB_PARTPAINT, CSB_LINEUP}, {CSB_PARTPAINT, CSB_PAGEUP}, {CSB_PARTPAINT, CSB_PAGEDOWN},
      {CSB_PARTPAINT, CSB_THUMB}, {CSB_PARTPAINT, CSB_LINEDOWN}, {CSB_POSTPAINT, 0}};
  EXPECT_EQ(vert, expected);
  EXPECT_EQ(corners, 1);
  // The thumb's record lies where the geometry puts it, in window coordinates.
  const RECT bar = Bar(SB_VERT);
  CRect window;
  wnd.GetWindowRect(&window);
  for (const auto& r : partRecords)
    if (r.nBar == SB_VERT && r.uPart == CSB_THUMB) {
      // ThumbOf answers in the coordinates of the ends it is given, here the screen's, so the
      // window's top is taken off before comparing with the record.
      const Thumb t = ThumbOf(StateOf(wnd.m_hWnd)->vert, bar.top, bar.bottom);
      EXPECT_EQ(r.rect.top, t.start - window.top);
      EXPECT_EQ(r.rect.bottom - r.rect.top, t.length);
    }
}

// The press itself scrolls once. At 300 ms the delay timer is replaced without scrolling, and each
// of the next two waits of 55 ms brings one more line: three lines in all, followed by
// SB_ENDSCROLL on release.
TEST_F(CustomScrollBarsTest, AnArrowScrollsAtOnceRepeatsAfter300msAndEndsOnRelease) {
  const RECT bar = Bar(SB_VERT);
  const POINT down{bar.left + 7, bar.bottom - 5};
  Mouse(WM_LBUTTONDOWN, down);
  EXPECT_EQ(::GetCapture(), wnd.m_hWnd);
  EXPECT_EQ(wnd.scrolls.size(), 1u);
  Wait(299);
  EXPECT_EQ(wnd.scrolls.size(), 1u);
  Wait(1);   // the first delay gives way to the repeat
  Wait(55);
  Wait(55);
  EXPECT_EQ(wnd.scrolls.size(), 3u);
  Mouse(WM_LBUTTONUP, down);
  EXPECT_EQ(::GetCapture(), nullptr);
  // Line messages carry position 0; the window itself keeps count, which is why nPos ends at 3.
  const std::vector<ScrolledWnd::Scroll> expected(3, {WM_VSCROLL, SB_LINEDOWN, 0});
  ASSERT_EQ(wnd.scrolls.size(), 4u);
  EXPECT_EQ(std::vector<ScrolledWnd::Scroll>(wnd.scrolls.begin(), wnd.scrolls.begin() + 3), expected);
  EXPECT_EQ(wnd.scrolls.back(), (ScrolledWnd::Scroll{WM_VSCROLL, SB_ENDSCROLL, 0}));
  EXPECT_EQ(wnd.Info(SB_VERT).nPos, 3);
}

TEST_F(CustomScrollBarsTest, HoldingTheTrackPagesUntilTheThumbReachesTheMouse) {
  // The track under the pointer lies at position 40's thumb; four pages bring it there.
  const RECT bar = Bar(SB_VERT);
  // Works on a copy of the state, so asking where the thumb would be at 40 does not move the real
  // one.
  const Thumb at40 = [&] {
    CustomScrollBarState b = StateOf(wnd.m_hWnd)->vert;
    b.info.nPos = 40;
    return ThumbOf(b, bar.top, bar.bottom);
  }();
  const POINT pt{bar.left + 7, at40.start + 1};
  Mouse(WM_LBUTTONDOWN, pt);
  // Twenty rounds are far more than four pages need. The exact count at the end shows that paging
  // stops by itself, at 0, 10, 20, 30 and then 40, while the button is still held.
  for (int i = 0; i < 20; ++i) Wait(i == 0 ? 300 : 55);
  Mouse(WM_LBUTTONUP, pt);
  int pages = 0;
  for (const auto& s : wnd.scrolls) pages += s.code == SB_PAGEDOWN;
  EXPECT_EQ(pages, 4);
  EXPECT_EQ(wnd.Info(SB_VERT).nPos, 40);
  EXPECT_EQ(wnd.scrolls.back().code, SB_ENDSCROLL);
}

TEST_F(CustomScrollBarsTest, TheThumbFollowsTheMouseSnapsBackFarAwayAndReportsItsPosition) {
  wnd.follow = false;
  // Positions run from 10 to 110 - 10 + 1 = 101, which makes 91 steps above the minimum. As the
  // minimum is not 0, a result that left it out would be 10 too small.
  wnd.SetInfo(SB_VERT, 10, 110, 10, 10);
  const RECT bar = Bar(SB_VERT);
  const Thumb thumb = ThumbOf(StateOf(wnd.m_hWnd)->vert, bar.top, bar.bottom);
  const int trackLength = bar.bottom - bar.top - 2 * 17;
  // The thumb is grabbed 2 pixels below its start. The drag is measured from the grab point, so
  // moving the mouse by half the free track moves the thumb by the same distance.
  const POINT grab{bar.left + 7, thumb.start + 2};
  Mouse(WM_LBUTTONDOWN, grab);
  ASSERT_TRUE(StateOf(wnd.m_hWnd)->thumbTracking);
  // Halfway down the track: position 10 + 45 (91 steps over the free track).
  const int freeTrack = trackLength - thumb.length;
  Mouse(WM_MOUSEMOVE, {grab.x, grab.y + freeTrack / 2});
  ASSERT_FALSE(wnd.scrolls.empty());
  const int halfway = 10 + MulDiv(freeTrack / 2, 91, freeTrack);
  EXPECT_EQ(wnd.scrolls.back(), (ScrolledWnd::Scroll{WM_VSCROLL, SB_THUMBTRACK, halfway}));
  // More than 24 pixels beside the bar the thumb goes back to where it started.
  Mouse(WM_MOUSEMOVE, {bar.right + 30, grab.y + freeTrack / 2});
  EXPECT_EQ(wnd.scrolls.back(), (ScrolledWnd::Scroll{WM_VSCROLL, SB_THUMBTRACK, 10}));
  // Coming back resumes, and the track's start is the minimum.
  Mouse(WM_MOUSEMOVE, {grab.x, grab.y + freeTrack / 2});
  EXPECT_EQ(wnd.scrolls.back().pos, halfway);
  // Above the bar but still in line with it: the thumb is held at the track's start and does not
  // snap back as it does when the mouse is far to the side.
  Mouse(WM_MOUSEMOVE, {grab.x, bar.top - 10});
  EXPECT_EQ(wnd.scrolls.back().pos, 10);
  Mouse(WM_LBUTTONUP, {grab.x, bar.top - 10});
  const size_t n = wnd.scrolls.size();
  ASSERT_GE(n, 2u);
  // Release reports the final position first and ends the scroll second, so an owner that waits
  // for SB_THUMBPOSITION has it before SB_ENDSCROLL.
  EXPECT_EQ(wnd.scrolls[n - 2], (ScrolledWnd::Scroll{WM_VSCROLL, SB_THUMBPOSITION, 10}));
  EXPECT_EQ(wnd.scrolls[n - 1], (ScrolledWnd::Scroll{WM_VSCROLL, SB_ENDSCROLL, 0}));
  EXPECT_FALSE(StateOf(wnd.m_hWnd)->thumbTracking);
}

TEST_F(CustomScrollBarsTest, AThumbPressedAndReleasedInPlaceReportsItsPosition) {
  wnd.SetInfo(SB_VERT, 0, 99, 10, 30);
  const RECT bar = Bar(SB_VERT);
  const Thumb thumb = ThumbOf(StateOf(wnd.m_hWnd)->vert, bar.top, bar.bottom);
  const POINT pt{bar.left + 7, thumb.start + 1};
  Mouse(WM_LBUTTONDOWN, pt);
  Mouse(WM_LBUTTONUP, pt);
  // No mouse move lies between press and release, so there must be no SB_THUMBTRACK, yet the
  // position is still reported.
  const std::vector<ScrolledWnd::Scroll> expected = {{WM_VSCROLL, SB_THUMBPOSITION, 30}, {WM_VSCROLL, SB_ENDSCROLL, 0}};
  EXPECT_EQ(wnd.scrolls, expected);
}

TEST_F(CustomScrollBarsTest, ABarThatCannotScrollIgnoresPressesButEndsTheScroll) {
  wnd.SetInfo(SB_VERT, 0, 99, 100, 0, SIF_DISABLENOSCROLL);
  const POINT arrow = OnVert(5);
  Mouse(WM_LBUTTONDOWN, arrow);
  // 400 ms is past the 300 ms delay, so a repeat timer started by mistake would show up as an
  // extra line message.
  Wait(400);
  Mouse(WM_LBUTTONUP, arrow);
  const std::vector<ScrolledWnd::Scroll> expected = {{WM_VSCROLL, SB_ENDSCROLL, 0}};
  EXPECT_EQ(wnd.scrolls, expected);
  // The thumb fills the track, so the track is no part at all: nothing scrolls.
  wnd.scrolls.clear();
  Mouse(WM_LBUTTONDOWN, OnVert(40));
  Wait(400);
  Mouse(WM_LBUTTONUP, OnVert(40));
  EXPECT_TRUE(wnd.scrolls.empty());
}

TEST_F(CustomScrollBarsTest, ARightClickOnABarReachesNeitherTheWindowNorItsParent) {
  // The default handling of a right button release sends WM_CONTEXTMENU, which an unhandled child
  // passes to its parent. That is why both windows are checked.
  const POINT pt = OnVert(40);
  Mouse(WM_RBUTTONDOWN, pt);
  Mouse(WM_RBUTTONUP, pt);
  EXPECT_TRUE(wnd.frameMessages.empty());
  EXPECT_TRUE(parent.Only(WM_CONTEXTMENU).empty());
  // Beside the bars the window hears it.
  CRect window;
  wnd.GetWindowRect(&window);
  // The border gives the window a strip of frame outside the bars. The outer rectangle read before
  // it stays valid, since only the client area shrinks.
  wnd.ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
  Mouse(WM_RBUTTONDOWN, {window.left, window.top + 5});
  EXPECT_FALSE(wnd.frameMessages.empty());
}

TEST_F(CustomScrollBarsTest, HoverRepaintsABarOnlyWhenItsHotPartChanges) {
  SetCustomScrollBarStyle(wnd.m_hWnd, CSBS_HOTTRACKED);
  DrawPartsInParent();
  wnd.SetInfo(SB_VERT, 0, 99, 10, 45);
  PumpUpToRoot();
  const RECT bar = Bar(SB_VERT);
  partRecords.clear();
  Mouse(WM_MOUSEMOVE, {bar.left + 7, bar.top + 5});  // on the up arrow
  // Taken as the baseline: how often the frame repaints on entry is left open, and the later
  // counts are relative to it.
  const int entering = PrePaints(SB_VERT);
  EXPECT_GE(entering, 1) << "the frame repaints as the bar turns hot";
  // Five steps of 20 ms let the hover be looked at repeatedly while the pointer rests. One extra
  // repaint in all that time shows that an unchanged hot part costs nothing.
  for (int i = 0; i < 5; ++i) Wait(20);
  EXPECT_EQ(PrePaints(SB_VERT), entering + 1) << "once for the arrow turning hot";
  // The arrow's last record says hot.
  UINT lastUp = 0;
  for (const auto& r : partRecords)
    if (r.nBar == SB_VERT && r.uPart == CSB_LINEUP && r.dwDrawStage == CSB_PARTPAINT) lastUp = r.uState;
  EXPECT_EQ(lastUp, CSB_HOT);
  Mouse(WM_MOUSEMOVE, {bar.left + 7, bar.top + 8});  // the same arrow
  for (int i = 0; i < 5; ++i) Wait(20);
  EXPECT_EQ(PrePaints(SB_VERT), entering + 1);
  Mouse(WM_MOUSEMOVE, {bar.left + 7, bar.bottom - 5});  // the down arrow
  for (int i = 0; i < 5; ++i) Wait(20);
  EXPECT_EQ(PrePaints(SB_VERT), entering + 2);
  // Leaving the bar stops the hover and repaints once more.
  Mouse(WM_MOUSEMOVE, {bar.left - 50, bar.top + 5});
  Wait(20);
  EXPECT_GT(PrePaints(SB_VERT), entering + 2);
  // -1 means that no bar is hot.
  EXPECT_EQ(Interact().hotBar, -1);
}

TEST_F(CustomScrollBarsTest, FlatHotArrowAndPressedThumbDrawOnTheShadowColour) {
  SetCustomScrollBarStyle(wnd.m_hWnd, CSBS_HOTTRACKED);
  wnd.SetInfo(SB_VERT, 0, 99, 10, 45);
  PumpUpToRoot();
  const RECT bar = Bar(SB_VERT);
  // Pumps before capturing, so that pending repaints are on the screen when the pixel is read.
  const auto pixel = [&](POINT screen) {
    PumpUpToRoot();
    return CaptureScreen().At(screen.x, screen.y);
  };
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  // One pixel in from the arrow's left and bottom edges, so the sample shows the background and
  // not the arrow's glyph. It is read once before hovering, so that a match afterwards proves a
  // change.
  const POINT arrowCorner{bar.left + 1, bar.bottom - 2};
  EXPECT_NE(pixel(arrowCorner), shadow);
  Mouse(WM_MOUSEMOVE, {bar.left + 7, bar.bottom - 5});
  Wait(20);
  EXPECT_EQ(pixel(arrowCorner), shadow) << "hot arrow";
  const Thumb thumb = ThumbOf(StateOf(wnd.m_hWnd)->vert, bar.top, bar.bottom);
  const POINT onThumb{bar.left + 7, thumb.start + thumb.length / 2};
  const POINT thumbEdge{bar.left + 1, thumb.start + 1};
  Mouse(WM_MOUSEMOVE, onThumb);
  Mouse(WM_LBUTTONDOWN, onThumb);
  EXPECT_EQ(pixel(thumbEdge), shadow) << "pressed thumb";
  Mouse(WM_LBUTTONUP, onThumb);
  Mouse(WM_MOUSEMOVE, {bar.left - 50, bar.top});
  Wait(20);
  EXPECT_NE(pixel(thumbEdge), shadow) << "a raised flat thumb again";
}

}  // namespace
