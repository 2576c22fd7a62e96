// Mouse leave and hover tracking, on the simulated clock.
#include "GuiTestSupport.h"

#include "platform/base/SimulatedClock.h"
#include "platform/gui/Input.h"
#include "platform/gui/MouseTracking.h"

namespace guitest {
namespace {

// The clock belongs to the fixture, so during a test time moves only through Advance and hover
// waits can be checked to the millisecond. Advancing alone delivers nothing to a window: a Pump,
// direct or through Move, has to follow before the log is read.
class MouseTrackingTest : public GuiTest {
 protected:
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};

  static BOOL Track(HWND hwnd, DWORD flags, DWORD hoverTime = HOVER_DEFAULT) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), flags, hwnd, hoverTime};
    return TrackMouseEvent(&track);
  }
  // The pump is part of the move, so whatever the move causes has been delivered and logged when
  // this returns.
  static void Move(POINT pt) {
    InjectMouse(WM_MOUSEMOVE, pt);
    Pump();
  }
  // This reads everything logged since the last clear, so a test that counts events must clear the
  // log first or allow for earlier ones.
  static std::vector<Received> Tracked() {
    return Only({WM_MOUSELEAVE, WM_MOUSEHOVER, WM_NCMOUSELEAVE, WM_NCMOUSEHOVER});
  }
};

TEST_F(MouseTrackingTest, LeavingTheClientAreaPostsOneLeave) {
  Window a(WS_POPUP | WS_VISIBLE | WS_CAPTION, {100, 100, 300, 300});
  Window b(WS_POPUP | WS_VISIBLE, {300, 100, 400, 300});
  Window child(WS_CHILD | WS_VISIBLE, {150, 150, 180, 180}, a);
  POINT inChild{160, 160};
  // The child is placed in a's client coordinates but the pointer moves on the screen. The caption
  // frame puts a's client area at (3, 25) within the window, so (160, 160) becomes (263, 285).
  ClientToScreen(a, &inChild);
  Move({120, 250});
  ASSERT_TRUE(Track(a, TME_LEAVE));
  Move({130, 260});
  EXPECT_TRUE(Tracked().empty());
  const struct {
    const char* to;
    POINT pt;
  } cases[] = {{"another window", {350, 200}}, {"a child", inChild}, {"the caption", {150, 110}}};
  for (const auto& c : cases) {
    // A leave ends the tracking, so each case first returns to a's client area and asks anew.
    Move({120, 250});
    ASSERT_TRUE(Track(a, TME_LEAVE));
    Log().clear();
    Move(c.pt);
    // The second move, still outside, would give a second leave if the first had not ended the
    // request.
    Move({c.pt.x + 1, c.pt.y});
    const auto got = Tracked();
    ASSERT_EQ(got.size(), 1u) << c.to;
    EXPECT_EQ(got[0].hwnd, static_cast<HWND>(a)) << c.to;
    EXPECT_EQ(got[0].message, static_cast<UINT>(WM_MOUSELEAVE)) << c.to;
  }
  // Asking while the pointer is already outside gives the leave at once.
  Log().clear();
  // The pointer still rests on the caption from the last case, outside the client area.
  ASSERT_TRUE(Track(a, TME_LEAVE));
  Pump();
  EXPECT_EQ(Tracked().size(), 1u);
  // TME_QUERY asks for the request now in force; flags of 0 mean that nothing is being tracked.
  TRACKMOUSEEVENT query{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
  ASSERT_TRUE(TrackMouseEvent(&query));
  EXPECT_EQ(query.dwFlags, 0u);
}

TEST_F(MouseTrackingTest, ThePointerGoingToAnotherApplicationLeavesUnlessCaptured) {
  Window a(WS_POPUP | WS_VISIBLE, {100, 100, 300, 300});
  // With the capture held a leave must not be sent; in the second round, after ReleaseCapture, the
  // same event gives one.
  for (const bool captured : {true, false}) {
    Move({150, 160});
    ASSERT_TRUE(Track(a, TME_LEAVE));
    if (captured) SetCapture(a);
    Log().clear();
    // The point (299, 160) still lies within a, so the leave cannot come from the position and
    // must come from the pointer having left.
    InjectPointerLeft({299, 160});
    Pump();
    EXPECT_EQ(Tracked().size(), captured ? 0u : 1u);
    ReleaseCapture();
  }
}

TEST_F(MouseTrackingTest, RestingGivesOneHoverWithTheClientPoint) {
  Window a(WS_POPUP | WS_VISIBLE, {100, 100, 300, 300});
  Move({150, 160});
  ASSERT_TRUE(Track(a, TME_HOVER | TME_LEAVE, 100));
  // The waits add up to 60 + 39 = 99, one short of the 100 asked for, and the last step of 1
  // completes it. That only works if the small move in between does not restart the wait.
  clock.Advance(60);
  Move({151, 161});  // wandering within the resting square does not restart
  clock.Advance(39);
  Pump();
  EXPECT_TRUE(Tracked().empty());
  clock.Advance(1);
  Pump();
  auto got = Tracked();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, static_cast<UINT>(WM_MOUSEHOVER));
  // The hover reports where the wait began, (150, 160) less the window's corner at (100, 100), and
  // not the last position, which would give 51 and 61.
  EXPECT_EQ(GET_X_LPARAM(got[0].lParam), 50);
  EXPECT_EQ(GET_Y_LPARAM(got[0].lParam), 60);
  clock.Advance(1000);
  Move({200, 200});
  EXPECT_EQ(Tracked().size(), 1u);  // hover tracking ended; leave tracking goes on
  TRACKMOUSEEVENT query{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
  ASSERT_TRUE(TrackMouseEvent(&query));
  EXPECT_EQ(query.dwFlags, TME_LEAVE);
  EXPECT_EQ(query.hwndTrack, static_cast<HWND>(a));

  // Moving out of the square starts the wait again; cancelling drops it.
  Log().clear();
  // The pointer rests at (200, 200). After 80 it moves 20 pixels away, so the next 80 count from
  // the new place and are not enough, though 160 have passed since the request. Another 20
  // complete the wait, and x is 220 - 100 = 120.
  ASSERT_TRUE(Track(a, TME_HOVER, 100));
  clock.Advance(80);
  Move({220, 200});
  clock.Advance(80);
  Pump();
  EXPECT_TRUE(Tracked().empty());
  clock.Advance(20);
  Pump();
  got = Tracked();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(GET_X_LPARAM(got[0].lParam), 120);
  Log().clear();
  ASSERT_TRUE(Track(a, TME_HOVER, 100));
  // TME_CANCEL drops just the kinds named with it, here the hover asked for on the line before.
  ASSERT_TRUE(Track(a, TME_HOVER | TME_CANCEL));
  clock.Advance(500);
  Pump();
  EXPECT_TRUE(Tracked().empty());
}

TEST_F(MouseTrackingTest, TheFrameIsTrackedApartFromTheClientArea) {
  Window a(WS_POPUP | WS_VISIBLE | WS_CAPTION, {100, 100, 300, 300});
  Move({150, 110});  // on the caption
  ASSERT_TRUE(Track(a, TME_NONCLIENT | TME_LEAVE | TME_HOVER, 50));
  clock.Advance(50);
  Pump();
  auto got = Tracked();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, static_cast<UINT>(WM_NCMOUSEHOVER));
  // For the frame, wParam carries the hit-test code of the part under the pointer, and the point
  // stays in screen coordinates instead of client ones.
  EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(HTCAPTION));
  EXPECT_EQ(GET_X_LPARAM(got[0].lParam), 150);  // on the screen
  Log().clear();
  // The pointer is still over the window, but leaving the frame for the client area counts as a
  // leave for TME_NONCLIENT.
  Move({150, 250});  // into the client area
  got = Tracked();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, static_cast<UINT>(WM_NCMOUSELEAVE));
}

TEST_F(MouseTrackingTest, ADestroyedWindowIsForgotten) {
  Move({150, 160});
  {
    // The inner block destroys the window while both its hover and its leave are still pending.
    Window a(WS_POPUP | WS_VISIBLE, {100, 100, 300, 300});
    ASSERT_TRUE(Track(a, TME_HOVER | TME_LEAVE, 100));
  }
  Log().clear();
  // The wait of 100 has run out and the pointer moves away, so either request would show itself
  // here if it had outlived its window.
  clock.Advance(200);
  Move({500, 500});
  EXPECT_TRUE(Tracked().empty());
  Window other(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10});
  // The window and the flags are valid, so the call can only be refused for the wrong structure
  // size.
  TRACKMOUSEEVENT bad{sizeof(TRACKMOUSEEVENT) - 1, TME_LEAVE, other, 0};
  EXPECT_FALSE(TrackMouseEvent(&bad));
}

}  // namespace
}  // namespace guitest
