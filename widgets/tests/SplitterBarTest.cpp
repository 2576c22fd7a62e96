// Geometry of one splitter bar: rectangles, clamping, hide buttons and tips.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "widgets/layout/SplitterBar.h"

namespace {

using Dir = SplitterBar::tagSplitterBarDirection;

// Exercises the bar's geometry without any mouse input: a bar gets an owner window, settings and a
// layout rectangle, and the tests read back the two pane areas, the bar, its hide buttons and its
// tips. The position is the bar's centre, measured from the primary pane's edge, and the bar is 8
// pixels wide by default, so each pane edge lies 4 pixels from it. Most tests need no pane
// windows; the last one attaches two and checks that they are moved, hidden and shown. Bars keep
// their state between calls, so each table case starts with a new one.
struct SplitterBarHost {
  menutest::RecorderWnd wnd{CRect(0, 0, 1100, 700)};
};

TEST(SplitterBarTest, RectanglesFollowThePrimaryPaneAndPosition) {
  SplitterBarHost host;
  // With the second pane primary, 200 counts from the far edge: the centre is at 800 and the bar
  // covers 796 to 804. At 992 the other pane still gets 4 pixels; at 995 the bar is dropped and
  // the primary pane takes the whole 1000.
  const struct {
    const char* name;
    bool firstPrimary;
    int position;
    CRect rect1, bar, rect2;
  } cases[] = {
      {"first primary", true, 200, CRect(0, 0, 196, 50), CRect(196, 0, 204, 50), CRect(204, 0, 1000, 50)},
      {"second primary", false, 200, CRect(0, 0, 796, 50), CRect(796, 0, 804, 50), CRect(804, 0, 1000, 50)},
      {"too far, first primary", true, 995, CRect(0, 0, 1000, 50), CRect(1000, 0, 1000, 50),
       CRect(1000, 0, 1000, 50)},
      {"too far, second primary", false, 995, CRect(0, 0, 0, 50), CRect(0, 0, 0, 50), CRect(0, 0, 1000, 50)},
      {"last fitting", true, 992, CRect(0, 0, 988, 50), CRect(988, 0, 996, 50), CRect(996, 0, 1000, 50)},
  };
  for (const auto& c : cases) {
    SplitterBar bar(1, &host.wnd);
    bar.SetPrimary(c.firstPrimary ? SplitterBar::AREA_FIRST : SplitterBar::AREA_SECOND);
    // Set before the first layout, the position is kept; without it that layout would centre the
    // bar at 500.
    bar.SetPosition(c.position);
    bar.SetLayoutRect(CRect(0, 0, 1000, 50));
    CRect r1, b, r2;
    bar.GetRect1(r1);
    bar.GetRect2(r2);
    bar.GetBarRect(b);
    EXPECT_EQ(r1, c.rect1) << c.name;
    EXPECT_EQ(r2, c.rect2) << c.name;
    EXPECT_EQ(b, c.bar.Width() == 0 ? CRect() : c.bar) << c.name;  // a hidden bar answers empty
  }
}

TEST(SplitterBarTest, AResizeKeepsThePrimaryPaneAndTheFirstLayoutCentres) {
  SplitterBarHost host;
  SplitterBar bar(1, &host.wnd);
  bar.SetLayoutRect(CRect(0, 0, 1000, 50));
  EXPECT_EQ(bar.GetPosition(), 500);
  bar.SetPosition(200);
  bar.SetLayoutRect(CRect(0, 0, 600, 50));
  CRect r1;
  bar.GetRect1(r1);
  // The first pane is primary here, so the 400 pixels lost come from the second: 200 less half the
  // bar is still 196.
  EXPECT_EQ(r1.Width(), 196);

  // A reversed rectangle is normalised; one over 32767 pixels is empty.
  bar.SetLayoutRect(CRect(600, 50, 0, 0));
  bar.GetLayoutRect(r1);
  EXPECT_EQ(r1, CRect(0, 0, 600, 50));
  bar.SetLayoutRect(CRect(0, 0, 40000, 50));
  bar.GetLayoutRect(r1);
  EXPECT_TRUE(r1.IsRectEmpty());

  // Without a live owner nothing is laid out, and the first layout waits.
  SplitterBar orphan;
  orphan.SetLayoutRect(CRect(0, 0, 1000, 50));
  EXPECT_EQ(orphan.GetPosition(), 0);
}

TEST(SplitterBarTest, PositionIsClampedToMinimumAndMaximum) {
  SplitterBarHost host;
  // A maximum of 0 means no limit, and so do equal bounds: 172 and 172 let 400 through.
  const struct {
    const char* name;
    int min, max, asked, expected;
  } cases[] = {
      {"below minimum", 100, 0, 50, 100},
      {"above maximum", 100, 300, 400, 300},
      {"equal bounds limit nothing", 172, 172, 400, 400},
      {"no maximum", 0, 0, 900, 900},
      {"negative minimum counts as 0", -5, 0, -20, 0},
  };
  for (const auto& c : cases) {
    SplitterBar bar(1, &host.wnd);
    bar.SetLayoutRect(CRect(0, 0, 1000, 50));
    bar.SetMinWidth(c.min);
    bar.SetMaxWidth(c.max);
    bar.SetPosition(c.asked);
    EXPECT_EQ(bar.GetPosition(), c.expected) << c.name;
  }

  SplitterBar bar(1, &host.wnd);
  bar.SetLayoutRect(CRect(0, 0, 1000, 50));
  bar.SetMaxWidth(300);
  EXPECT_EQ(bar.GetPosition(), 300);  // a new maximum pulls the bar back
  bar.SetMaxWidth(0);
  EXPECT_EQ(bar.GetPosition(), 300);  // removing it moves nothing
  bar.SetMinWidth(400);
  bar.SetMaxWidth(200);
  EXPECT_EQ(bar.GetMaxWidth(), 400);  // a maximum below the minimum is raised
  // A floating-point argument is a fraction of the length, so 1.5 ends at the far edge, 1000. The
  // bounds are both 400 by now and, being equal, do not hold it back.
  bar.SetPosition(1.5);
  EXPECT_EQ(bar.GetPosition(), 1000);
}

TEST(SplitterBarTest, DirectionKeepsTheRelativePlaceAndPercentReadsIt) {
  SplitterBarHost host;
  SplitterBar bar(1, &host.wnd);
  bar.SetLayoutRect(CRect(0, 0, 1000, 600));
  bar.SetPosition(250);
  EXPECT_DOUBLE_EQ(bar.GetPositionPercent(), 0.25);
  bar.SetDirection(SplitterBar::DIRECTION_HORI);
  // The quarter of the width, 250 of 1000, becomes a quarter of the height, 150 of 600.
  EXPECT_EQ(bar.GetPosition(), 150);
  CRect b;
  bar.GetBarRect(b);
  EXPECT_EQ(b, CRect(0, 146, 1000, 154));
  // A layout without height leaves no length to divide by, and the percentage must then read 0.
  bar.SetLayoutRect(CRect(0, 0, 1000, 0));
  EXPECT_DOUBLE_EQ(bar.GetPositionPercent(), 0.0);
}

TEST(SplitterBarTest, HideButtonsAndTheirTips) {
  SplitterBarHost host;
  // A button is 30 long and must be shorter than the bar: at 100 it starts at (100 - 30) / 2 = 35,
  // at 30 it is left out. Mode 3 needs more than 68, two buttons and a gap of 8; at 70 the pair
  // starts at 1, at 100 at 16.
  const struct {
    const char* name;
    Dir direction;
    int mode;
    int length;  // of the bar
    CRect button1, button2;
  } cases[] = {
      {"mode 1 centred", SplitterBar::DIRECTION_VERT, 1, 100, CRect(496, 35, 504, 65), CRect()},
      {"mode 2 centred", SplitterBar::DIRECTION_VERT, 2, 100, CRect(), CRect(496, 35, 504, 65)},
      {"mode 1 too short", SplitterBar::DIRECTION_VERT, 1, 30, CRect(), CRect()},
      {"mode 3 at 68 shows none", SplitterBar::DIRECTION_VERT, 3, 68, CRect(), CRect()},
      {"mode 3 at 70", SplitterBar::DIRECTION_VERT, 3, 70, CRect(496, 1, 504, 31), CRect(496, 39, 504, 69)},
      {"mode 3 horizontal", SplitterBar::DIRECTION_HORI, 3, 100, CRect(16, 496, 46, 504),
       CRect(54, 496, 84, 504)},
      {"mode 7 counts as none", SplitterBar::DIRECTION_VERT, 7, 100, CRect(), CRect()},
  };
  for (const auto& c : cases) {
    SplitterBar bar(1, &host.wnd);
    bar.SetDirection(c.direction);
    bar.SetShowHideButton(c.mode);
    const bool vert = c.direction == SplitterBar::DIRECTION_VERT;
    // The side across the bar is 1000 in both directions, so the first layout centres the bar at
    // 500 and the buttons span 496 to 504.
    bar.SetLayoutRect(vert ? CRect(0, 0, 1000, c.length) : CRect(0, 0, c.length, 1000));
    CRect b1, b2;
    bar.GetHideButtonRect(1, b1);
    bar.GetHideButtonRect(2, b2);
    EXPECT_EQ(b1, c.button1) << c.name;
    EXPECT_EQ(b2, c.button2) << c.name;
    int button = -1;
    if (!c.button1.IsRectEmpty()) {
      EXPECT_TRUE(bar.PtInBar(c.button1.CenterPoint(), button)) << c.name;
      EXPECT_EQ(button, 1) << c.name;
    }
  }

  const struct {
    Dir direction;
    int forceHide;
    const char16_t* tip1;
    const char16_t* tip2;
  } tips[] = {{SplitterBar::DIRECTION_VERT, 0, u"向左隐藏", u"向右隐藏"},
              {SplitterBar::DIRECTION_VERT, 1, u"展开", u"向右隐藏"},
              {SplitterBar::DIRECTION_HORI, 0, u"向上隐藏", u"向下隐藏"},
              {SplitterBar::DIRECTION_HORI, 2, u"向上隐藏", u"展开"}};
  for (const auto& t : tips) {
    // Tips depend only on the direction and the hidden pane, so no layout is needed. The button of
    // the hidden pane offers to expand it, while the other keeps its hiding text.
    SplitterBar bar(1, &host.wnd);
    bar.SetDirection(t.direction);
    bar.SetForceHide(t.forceHide);
    CString tip1, tip2, none;
    bar.GetTipText(1, tip1);
    bar.GetTipText(2, tip2);
    bar.GetTipText(3, none);
    EXPECT_EQ(tip1, CString(t.tip1)) << t.direction << "/" << t.forceHide;
    EXPECT_EQ(tip2, CString(t.tip2)) << t.direction << "/" << t.forceHide;
    EXPECT_TRUE(none.IsEmpty());
  }
}

TEST(SplitterBarTest, ForceHideCollapsesAPaneAndTogglingBringsItBack) {
  SplitterBarHost host;
  layouttest::PaneWnd left(&host.wnd, RGB(255, 0, 0));
  layouttest::PaneWnd right(&host.wnd, RGB(0, 255, 0));
  SplitterBar bar(1, &host.wnd);
  bar.SetWnd1(&left);
  bar.SetWnd2(&right);
  bar.SetLayoutRect(CRect(0, 0, 1000, 50));
  bar.SetPosition(300);
  EXPECT_EQ(left.Place(), CRect(0, 0, 296, 50));

  bar.ToggleForceHide(1);
  EXPECT_EQ(bar.GetForceHide(), 1);
  EXPECT_FALSE(left.IsWindowVisible());
  // With the first pane gone the bar moves to the near edge, 0 to 8, and the second pane takes the
  // rest.
  EXPECT_EQ(right.Place(), CRect(8, 0, 1000, 50));
  bar.ToggleForceHide(2);  // the other button also brings the first pane back
  EXPECT_EQ(bar.GetForceHide(), 2);
  EXPECT_TRUE(left.IsWindowVisible());
  EXPECT_FALSE(right.IsWindowVisible());
  EXPECT_EQ(left.Place(), CRect(0, 0, 992, 50));
  // Toggling the pane that is already hidden clears the state. The position of 300 was kept
  // throughout, so both panes return to their old places.
  bar.ToggleForceHide(2);
  bar.ToggleForceHide(9);  // names no button
  EXPECT_EQ(bar.GetForceHide(), 0);
  EXPECT_EQ(left.Place(), CRect(0, 0, 296, 50));
  EXPECT_EQ(right.Place(), CRect(304, 0, 1000, 50));

  // A layout without area hides both panes and the bar.
  bar.SetLayoutRect(CRect(0, 0, 0, 50));
  EXPECT_FALSE(left.IsWindowVisible());
  EXPECT_FALSE(right.IsWindowVisible());
  int button = 0;
  EXPECT_FALSE(bar.PtInBar(CPoint(0, 10), button));
}

}  // namespace
