// The docking pane: its frame, resize limits, and dragging its handle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "LayoutTestSupport.h"
#include "platform/gui/SystemMetrics.h"
#include "widgets/layout/DockWnd.h"

namespace {

using Qn::UI::DockWnd;
using layouttest::PaneWnd;

// Checks a docking pane inside a recording parent, using real window messages instead of calls to
// its handlers. DockHost builds the parent and the pane, then turns points in the pane's window
// coordinates into screen positions for injected mouse input. A drag runs press, move and release,
// with the queue pumped after each step, and the outcome is read from the pane's size, the
// parent's WM_SIZE notes and captured pixels. Pane opens up inherited state, such as the limits,
// handle and tracker, so that it can be compared directly.
struct Pane : DockWnd {
  using DockWnd::DockWnd;
  using DockWnd::m_handle;
  using DockWnd::m_limits;
  using DockWnd::m_maxHeight;
  using DockWnd::m_maxWidth;
  using DockWnd::m_minHeight;
  using DockWnd::m_minWidth;
  using DockWnd::m_tracker;
};

// A parent that notes each WM_SIZE and right-click command, holding a pane
// placed at its own spot (the parent does not lay it out again).
struct DockHost {
  // The screen origin (100, 100) is used again as a constant in Press, Move and Release, so moving
  // this rectangle means changing those too.
  menutest::RecorderWnd parent{CRect(100, 100, 500, 400), nullptr, WM_SIZE};
  Pane pane;
  explicit DockHost(int position, CRect place) : pane(position) {
    pane.Create(&parent, 7);
    pane.MoveWindow(&place, TRUE);
    // Whatever creation and placement reported is dropped here, so Sizes counts what the test
    // itself causes.
    parent.notes.clear();
  }
  int Sizes() const {
    return static_cast<int>(std::count_if(parent.notes.begin(), parent.notes.end(),
                                          [](const menutest::Note& n) { return n.message == WM_SIZE; }));
  }
  // Both window rectangles are read on each call, so the result stays right after the pane has
  // been moved. A point (98, 150) in a pane placed at (300, 0) becomes (398, 150).
  CPoint InParent(CPoint windowPoint) const {
    CRect own, host;
    pane.GetWindowRect(&own);
    parent.GetWindowRect(&host);
    return CPoint(windowPoint.x + own.left - host.left, windowPoint.y + own.top - host.top);
  }
  // The mouse is moved to the point before the button goes down, so the press arrives with the
  // pointer already over the handle. InParent gives a parent position, and the parent's own origin
  // turns it into a screen point.
  void Press(CPoint windowPoint) {
    const CPoint at = InParent(windowPoint) + CPoint(100, 100);
    InjectMouse(WM_MOUSEMOVE, at);
    InjectMouse(WM_LBUTTONDOWN, at);
    layouttest::Pump();
  }
  void Move(CPoint windowPoint) {
    InjectMouse(WM_MOUSEMOVE, InParent(windowPoint) + CPoint(100, 100));
    layouttest::Pump();
  }
  void Release(CPoint windowPoint) {
    InjectMouse(WM_LBUTTONUP, InParent(windowPoint) + CPoint(100, 100));
    layouttest::Pump();
  }
};

TEST(DockWndTest, LimitsNarrowAlongThePanesAxis) {
  const struct {
    const char* name;
    int position;
    // The limits rectangle holds the positions the moving edge may take, not sizes. For a right
    // pane they count back from the right edge: sizes 40 to 300 in a width of 800 give 800 - 300 =
    // 500 to 800 - 40 = 760.
    int minWidth, maxWidth, minHeight, maxHeight;  // -1: as constructed
    CRect limits;
  } cases[] = {
      {"left, default minimum 20", 0, -1, -1, -1, -1, CRect(20, 0, 800, 600)},
      {"left, maximum inside", 0, 50, 300, -1, -1, CRect(50, 0, 300, 600)},
      {"left, minimum past the edge", 0, 900, 1000, -1, -1, CRect(800, 0, 800, 600)},
      {"top", 2, -1, -1, 30, 200, CRect(0, 30, 800, 200)},
      {"right", 3, 40, 300, -1, -1, CRect(500, 0, 760, 600)},
      {"right, maximum past the edge", 3, -1, -1, -1, -1, CRect(0, 0, 800, 600)},
      {"bottom, maximum 32767", 4, -1, -1, -1, -1, CRect(0, 0, 800, 600)},
      {"bottom, bounded", 4, -1, -1, 10, 100, CRect(0, 500, 800, 590)},
  };
  for (const auto& c : cases) {
    // Position 0 stands for the default constructor, whose minimum width of 20 shows up as the
    // left limit in the first case. The right pane built with a position keeps 800 as its right
    // limit, which means a minimum of 0.
    auto pane = c.position == 0 ? std::make_unique<Pane>() : std::make_unique<Pane>(c.position);
    if (c.minWidth >= 0) pane->m_minWidth = c.minWidth;
    if (c.maxWidth >= 0) pane->m_maxWidth = c.maxWidth;
    if (c.minHeight >= 0) pane->m_minHeight = c.minHeight;
    if (c.maxHeight >= 0) pane->m_maxHeight = c.maxHeight;
    // The minimum and maximum must be set first, because the limits are worked out from them in
    // this call. A value beyond the rectangle is cut to its edge, so a left pane with 900 to 1000
    // ends up with 800 for both.
    pane->SetResizeLimits(CRect(0, 0, 800, 600));
    EXPECT_EQ(pane->m_limits, c.limits) << c.name;
  }
}

TEST(DockWndTest, BordersAndTheHandleTakeTheFrame) {
  const struct {
    const char* name;
    int position;
    // The sides are bit flags: 1 is the left side, 10 is top and bottom together, 15 is all four.
    // A flagged side takes 2 pixels from the client area.
    unsigned borders;
    int resizeable;
    CRect margins;
    // Borders, margins and the 4 pixel handle add up. The top pane with all borders ends its
    // client area at 100 - 2 - 4 = 94, and the bottom pane with margins starts its own at 4 + 2 =
    // 6.
    CRect client;  // in window coordinates of a 200 x 100 pane
    CRect handle;  // the handles of left, top and right panes lie 2 pixels low
  } cases[] = {
      {"top, all borders", 2, 15, 1, CRect(), CRect(2, 2, 198, 94), CRect(0, 94, 196, 98)},
      {"left, no borders", 1, 0, 1, CRect(), CRect(0, 0, 196, 100), CRect(196, 2, 200, 102)},
      {"right, left border", 3, 1, 1, CRect(), CRect(6, 0, 200, 100), CRect(0, 2, 4, 102)},
      {"bottom, margins", 4, 0, 1, CRect(1, 2, 3, 4), CRect(1, 6, 197, 96), CRect(0, 0, 200, 4)},
      {"not resizeable", 1, 10, 0, CRect(), CRect(0, 2, 200, 98), CRect()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DockHost host(c.position, CRect(0, 0, 200, 100));
    host.pane.SetBorders(c.borders);
    host.pane.SetBorders(c.margins);
    host.pane.SetResizeable(c.resizeable);
    CRect client;
    host.pane.GetClientRect(&client);
    // GetClientRect starts at (0, 0), so it cannot show where the client area sits. The offset is
    // the client origin minus the window origin, both taken in the parent's coordinates.
    const CPoint origin = host.InParent(CPoint(0, 0));
    CPoint at(0, 0);
    host.pane.ClientToScreen(&at);
    host.parent.ScreenToClient(&at);
    client.OffsetRect(at - origin);
    EXPECT_EQ(client, c.client);
    EXPECT_EQ(host.pane.m_handle, c.handle);
    // Changing the frame moves the client area but not the pane's outer size, so the parent hears
    // nothing.
    EXPECT_EQ(host.Sizes(), 0);
  }

  // The etched lines: shadow outside, highlight inside, on each flagged side.
  DockHost host(2, CRect(0, 0, 200, 100));
  host.pane.SetBorders(15u);
  // The pane sits at the parent's origin, so pixel positions in this picture are also the pane's
  // window coordinates. On each side the shadow has the lower coordinate: 0 then 1 at the left,
  // 198 then 199 at the right.
  const Image frame = layouttest::Settled(host.parent);
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  EXPECT_EQ(frame.At(0, 50), shadow);
  EXPECT_EQ(frame.At(1, 50), light);
  EXPECT_EQ(frame.At(100, 0), shadow);
  EXPECT_EQ(frame.At(100, 1), light);
  EXPECT_EQ(frame.At(198, 50), shadow);
  EXPECT_EQ(frame.At(199, 50), light);
  EXPECT_EQ(frame.At(100, 98), shadow);
  EXPECT_EQ(frame.At(100, 99), light);
  EXPECT_EQ(frame.At(100, 50), ::GetSysColor(COLOR_BTNFACE));
}

TEST(DockWndTest, DraggingTheHandleResizesWithinTheLimits) {
  const struct {
    const char* name;
    int position;
    CRect place;
    CPoint grab;  // window coordinates of the pane, on the handle
    std::vector<CPoint> moves;
    // The size expected after the release, measured across the pane: from 98 to 128 adds 30 to
    // 100. A move beyond the limit is skipped rather than cut to it, so the drag to 250 keeps the
    // 92 gained at 190 and gives 192.
    int width;
  } cases[] = {
      {"left, 30 to the right", 1, CRect(0, 0, 100, 300), CPoint(98, 150), {CPoint(110, 150), CPoint(128, 150)}, 130},
      {"left, past the limit stops at the last move inside",
       1,
       CRect(0, 0, 100, 300),
       CPoint(98, 150),
       {CPoint(150, 150), CPoint(190, 150), CPoint(250, 150)},
       192},
      {"left, before the limit is ignored", 1, CRect(0, 0, 100, 300), CPoint(98, 150), {CPoint(-10, 150)}, 100},
      {"top, 40 down", 2, CRect(0, 0, 400, 50), CPoint(200, 48), {CPoint(200, 90)}, 65},
      {"right, 20 to the left", 3, CRect(300, 0, 400, 300), CPoint(2, 150), {CPoint(-18, 150)}, 120},
      {"bottom, 10 up", 4, CRect(0, 250, 400, 300), CPoint(200, 2), {CPoint(200, -8)}, 35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DockHost host(c.position, c.place);
    host.pane.SetResizeable(1);
    // Limits in the pane's window coordinates: up to 200 pixels for a left
    // or top pane, as far as the parent for the others.
    host.pane.SetResizeLimits(c.position <= 2 ? CRect(0, 0, 200, 200) : CRect(-300, -250, 100, 300));
    // Taken before the press, this picture is the reference both for finding the tracker and for
    // proving that it was erased.
    const Image still = layouttest::Settled(host.parent);
    host.Press(c.grab);
    EXPECT_EQ(::GetCapture(), host.pane.m_hWnd);
    for (const CPoint& to : c.moves) host.Move(to);
    // The tracker is a halftone over the parent: two neighbouring pixels of
    // its middle cannot both be unchanged or both changed.
    const CPoint mid = host.InParent(host.pane.m_tracker.CenterPoint());
    // This has to be captured before the release, which takes the tracker away again.
    const Image during = CaptureClient(host.parent);
    EXPECT_NE(during.At(mid.x, mid.y) == still.At(mid.x, mid.y),
              during.At(mid.x + 1, mid.y) == still.At(mid.x + 1, mid.y));
    host.Release(c.moves.back());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(host.pane.GetWndWidth(), c.width);
    EXPECT_EQ(host.Sizes(), 1);  // a release always tells the parent
    EXPECT_TRUE(layouttest::SameClient(CaptureClient(host.parent), still));  // no pixel left behind
  }
}

TEST(DockWndTest, ACaptureTakenAwayDropsTheDrag) {
  DockHost host(1, CRect(0, 0, 100, 300));
  host.pane.SetResizeable(1);
  host.pane.SetResizeLimits(CRect(0, 0, 400, 300));
  const Image still = layouttest::Settled(host.parent);
  host.Press(CPoint(98, 150));
  host.Move(CPoint(150, 150));
  // Another window taking the capture ends the drag as a cancel: the 52 pixels already dragged are
  // not applied, the parent is not told and the tracker is wiped off.
  host.parent.SetCapture();
  layouttest::Pump();
  EXPECT_EQ(host.pane.GetWndWidth(), 100);
  EXPECT_EQ(host.Sizes(), 0);
  EXPECT_TRUE(layouttest::SameClient(CaptureClient(host.parent), still));
  ::ReleaseCapture();
  // A button release that arrives after the cancel must not finish the old drag.
  host.Release(CPoint(150, 150));
  EXPECT_EQ(host.pane.GetWndWidth(), 100);
}

TEST(DockWndTest, SettersTellTheParentOnlyOfChanges) {
  DockHost host(1, CRect(0, 0, 100, 300));
  host.pane.SetWndWidth(100);
  EXPECT_EQ(host.Sizes(), 0);
  host.pane.SetWndWidth(140);
  EXPECT_EQ(host.Sizes(), 1);
  // Setting the position the pane already has counts as no change, just like setting the same
  // width above.
  host.pane.SetDockPosition(1);
  EXPECT_EQ(host.Sizes(), 1);
  host.pane.SetDockPosition(2);
  EXPECT_EQ(host.Sizes(), 2);
  EXPECT_EQ(host.pane.GetWndWidth(), 25);  // a top pane's size is its height
  const auto& size = host.parent.notes.back();
  EXPECT_EQ(size.wParam, static_cast<WPARAM>(SIZE_RESTORED));

  // A right click asks the parent for its menu.
  host.parent.notes.clear();
  const CPoint at = layouttest::OnScreen(host.pane, CPoint(50, 10));
  InjectMouse(WM_MOUSEMOVE, at);
  InjectMouse(WM_RBUTTONDOWN, at);
  InjectMouse(WM_RBUTTONUP, at);
  layouttest::Pump();
  // The whole list is compared, so a second command or a stray size note would fail this too.
  EXPECT_EQ(host.parent.notes, (std::vector<menutest::Note>{{WM_COMMAND, DockWnd::kMenuCommand}}));

  // The child, owned by the pane, fills the client area.
  auto* child = new PaneWnd(&host.pane, RGB(0, 128, 0));
  host.pane.SetChild(child);
  host.pane.SetBorders(15u);
  host.pane.MoveWindow(0, 0, 120, 200, TRUE);
  // The borders take 2 pixels on each side: 120 - 4 = 116 and 200 - 4 = 196. No handle strip comes
  // off, since this pane was not made resizeable.
  EXPECT_EQ(child->Place(), CRect(0, 0, 116, 196));
}

}  // namespace
