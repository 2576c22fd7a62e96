// The skinned pop-up: where each position puts it with and without skin,
// its animations on the simulated clock, the day's rows, dragging, the
// work-area mend, the drawing surface and skin on the screen.
#include <gtest/gtest.h>

#include "PopupTestSupport.h"
#include <functional>

#include "platform/gui/Resource.h"
#include "platform/gui/SystemMetrics.h"

namespace {

using poptest::Tick;
using poptest::WindowRect;
using pumptest::Pump;
using TestQnPop = poptest::Open<CQNPopWnd>;

// The literals in the position table come from this rectangle: a bottom placement of the 208-high
// default starts at 1040 - 208 = 832, and a centred one at (1920 - 384) / 2 = 768 and (1040 - 208)
// / 2 = 416.
const CRect kWork(0, 0, 1920, 1040);  // the headless screen's work area

// Takes the column before the row, while the grid adapter's GetCellText in the tests below takes
// the row first.
CString Cell(const Qn::Core::Table_Display& table, uint32_t col, uint32_t row) {
  CString text;
  table.GetCellString(col, row, text);
  return text;
}

// Clock, monitors and folder are set up so that places and times are exact numbers. The clock
// starts at 10:00 on 1 March 2024, and the day-change test counts its hours from there.
class CQNPopWndTest : public ::testing::Test {
 protected:
  // The monitor layout outlives a test, so one that swaps it would otherwise shift the expected
  // places of the tests that follow.
  void TearDown() override { SetHeadlessMonitors(DefaultHeadlessMonitors()); }
  SimulatedClock clock{SYSTEMTIME{2024, 3, 1, 5, 10, 0, 0, 0}};
  drawtest::TempFolder folder{"qnpop"};
};

// A skin's size wins over the given rectangle's size, and without either the pop-up is 384 x 208.
// Position 1 keeps the given corner: (300, 200) with a 424 x 200 skin ends at (724, 400). Position
// 5 ends 180 pixels short of the right edge, so a given width of 200 starts at 1920 - 180 - 200 =
// 1540.
TEST_F(CQNPopWndTest, EachPositionPlacesTheSkinOrTheGivenOrDefaultSizeInTheWorkArea) {
  const CString skin = poptest::WriteSkin(folder, 424, 200);
  const CRect given(300, 200, 500, 350);
  const struct {
    int position;
    bool skinned;
    CRect rect;  // given to On_PopWnd
    CRect final;
  } cases[] = {
      {1, false, given, given},
      {1, true, given, CRect(300, 200, 724, 400)},
      {1, false, CRect(), CRect(0, 0, 384, 208)},
      {2, false, CRect(), CRect(0, 0, 384, 208)},
      {2, true, CRect(), CRect(0, 0, 424, 200)},
      {3, false, CRect(), CRect(0, 832, 384, 1040)},
      {3, true, CRect(), CRect(0, 840, 424, 1040)},
      {4, false, CRect(), CRect(1536, 0, 1920, 208)},
      {4, true, CRect(), CRect(1496, 0, 1920, 200)},
      {5, false, given, CRect(1540, 890, 1740, 1040)},
      {5, true, CRect(), CRect(1316, 840, 1740, 1040)},
      {6, false, CRect(), CRect(768, 416, 1152, 624)},
      {6, true, CRect(), CRect(748, 420, 1172, 620)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position << (c.skinned ? " with skin" : " without skin"));
    // A new pop-up for each case, so that no skin or place carries over from the one before.
    TestQnPop pop;
    ASSERT_TRUE(pop.On_Create(nullptr));
    if (c.skinned) {
      ASSERT_TRUE(pop.SetSkin(skin));
    }
    pop.On_PopWnd(poptest::WarnLines(0, 1), POP_MODE_AT_ONCE, c.position, c.rect);
    // The final rectangle is already settled when On_PopWnd returns; the window itself only gets
    // there on the first tick.
    EXPECT_EQ(pop.Final(), c.final);
    Tick(clock, 20);
    EXPECT_TRUE(pop.IsWindowVisible());
    EXPECT_EQ(WindowRect(pop), c.final);
  }
}

// One pop-up runs through all four cases, and their order matters: each failing load follows a
// successful one, so falling back to 384 x 208 shows that the former skin was dropped and not
// kept.
TEST_F(CQNPopWndTest, ASkinComesFromAResourceOrAFileAndAFailedOneLeavesNone) {
  static const UINT kSkinId = 41871;
  // Only kSkinId is registered, which makes kSkinId + 1 the missing resource.
  RegisterBitmapResource(RegisterResourceModule("popup tests"), kSkinId,
                         [] { return CreateBitmap(240, 120, 1, 32, nullptr); });
  TestQnPop pop;
  ASSERT_TRUE(pop.On_Create(nullptr));
  const struct {
    const char* name;
    std::function<BOOL()> set;
    BOOL loaded;
    CSize size;
  } cases[] = {
      {"resource", [&] { return pop.SetSkin(kSkinId); }, TRUE, CSize(240, 120)},
      {"missing resource", [&] { return pop.SetSkin(kSkinId + 1); }, FALSE, CSize(384, 208)},
      {"file", [&] { return pop.SetSkin(poptest::WriteSkin(folder, 300, 150)); }, TRUE, CSize(300, 150)},
      {"no such file", [&] { return pop.SetSkin(folder.File("none.bmp")); }, FALSE, CSize(384, 208)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.set(), c.loaded);
    pop.On_PopWnd(CString(), POP_MODE_AT_ONCE, POP_POSITION_TOP_LEFT, CRect());
    EXPECT_EQ(pop.Final().Size(), c.size);
  }
}

// On_Create is not called here: the skin is set first, and the window exists once PopMessage
// returns.
TEST_F(CQNPopWndTest, ASkinnedToastRisesTenPixelsATickAtTheBottomRight) {
  TestQnPop pop;
  ASSERT_TRUE(pop.SetSkin(poptest::WriteSkin(folder, 424, 200)));
  pop.SetStyle(POP_POSITION_BOTTOM_RIGHT, POP_MODE_RISE);
  pop.PopMessage(poptest::WarnLines(0, 1), nullptr);
  const CRect final(1316, 840, 1740, 1040);
  EXPECT_EQ(pop.Final(), final);
  EXPECT_EQ(pop.GetExStyle() & (WS_EX_LAYERED | WS_EX_TOPMOST), static_cast<DWORD>(WS_EX_LAYERED | WS_EX_TOPMOST));
  // The bottom edge stays at 1040 while the top climbs, so the window grows rather than slides:
  // the top is 1030 at tick 1 and 840 at tick 20, which is the skin's full height of 200.
  for (int tick = 1; tick <= 20; ++tick) {
    Tick(clock, 20);
    EXPECT_EQ(WindowRect(pop), CRect(1316, 1040 - 10 * tick, 1740, 1040)) << "tick " << tick;
  }
  EXPECT_TRUE(pop.Displaying());
  // A toast must not take the activation from the window the user is working in.
  EXPECT_NE(CWnd::GetActiveWindow(), &pop);
}

// Each mode's first show step, how many steps it takes, and how it leaves.
TEST_F(CQNPopWndTest, EveryModeShowsStepByStepThenHidesAfterTheDisplayTime) {
  const CRect given(500, 400, 700, 500);  // 200 x 100
  // Steps are 10 pixels. A slide from the left starts a full width away at 300, so its first step
  // lands on 310, and 200 / 10 gives 20 steps; vertical modes need 100 / 10 = 10. Hiding runs the
  // same way backwards. Growing takes 4 steps for its inset of 40, but leaving takes 6: a height
  // of 100 losing 20 a step is used up after five, and the sixth hides.
  const struct {
    int mode;
    CRect firstStep;
    int showSteps;
    CRect firstHideStep;
    int hideSteps;  // the last one hides
  } cases[] = {
      {POP_MODE_AT_ONCE, given, 1, CRect(), 1},
      {POP_MODE_FROM_LEFT, CRect(310, 400, 510, 500), 20, CRect(490, 400, 690, 500), 20},
      {POP_MODE_FROM_RIGHT, CRect(690, 400, 890, 500), 20, CRect(510, 400, 710, 500), 20},
      {POP_MODE_FROM_TOP, CRect(500, 310, 700, 410), 10, CRect(500, 390, 700, 490), 10},
      {POP_MODE_RISE, CRect(500, 490, 700, 500), 10, CRect(500, 410, 700, 500), 10},
      // Inset by 100 / 2 - 10 = 40, then grown by 10 a side.
      {POP_MODE_GROW, CRect(530, 430, 670, 470), 4, CRect(510, 410, 690, 490), 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    TestQnPop pop;
    ASSERT_TRUE(pop.On_Create(nullptr));
    // Show interval, display time, hide interval, pixels a step. Showing and hiding get different
    // intervals, so the ticks below would fall out of step if the two were mixed up.
    pop.Set_TimerElapse(20, 1000, 30, 10);
    pop.On_PopWnd(poptest::WarnLines(0, 1), c.mode, POP_POSITION_GIVEN, given);
    // On_PopWnd only prepares the window; the first timer tick makes it visible.
    EXPECT_FALSE(pop.IsWindowVisible());
    Tick(clock, 20);
    EXPECT_EQ(WindowRect(pop), c.firstStep);
    Tick(clock, 20, c.showSteps - 1);
    EXPECT_EQ(WindowRect(pop), given);
    EXPECT_TRUE(pop.Displaying());

    // Displaying covers just the rest between the two animations. When the display time is over it
    // turns false, although the window stays visible until its last hide step.
    Tick(clock, 1000);
    EXPECT_FALSE(pop.Displaying());
    EXPECT_TRUE(pop.IsWindowVisible());
    Tick(clock, 30);
    // Showing at once has no moving hide steps: the first hide tick already hides it.
    if (c.hideSteps > 1) {
      EXPECT_EQ(WindowRect(pop), c.firstHideStep);
      // With the tick above this makes hideSteps - 1 ticks, for example 1 + 8 = 9 of 10, so the
      // window must still be there.
      Tick(clock, 30, c.hideSteps - 2);
      EXPECT_TRUE(pop.IsWindowVisible()) << "hidden a step early";
      Tick(clock, 30);
    }
    EXPECT_FALSE(pop.IsWindowVisible());
  }
}

// With a display time of 0 no display period runs, so Displaying is false even while the toast
// stays visible, here for ten minutes.
TEST_F(CQNPopWndTest, ADisplayTimeOfZeroNeverHidesAndCloseWindowStopsEverything) {
  TestQnPop pop;
  pop.Set_TimerElapse(20, 0, 20, 10);
  pop.SetStyle(POP_POSITION_TOP_LEFT, POP_MODE_AT_ONCE);
  pop.PopMessage(poptest::WarnLines(0, 1), nullptr);
  Tick(clock, 20);
  Tick(clock, 600000);
  EXPECT_TRUE(pop.IsWindowVisible());
  EXPECT_FALSE(pop.Displaying());

  pop.Set_TimerElapse(20, 1000, 20, 10);
  // The new times apply from this pop on, and an empty message still pops the window.
  pop.PopMessage(CString(), nullptr);
  Tick(clock, 20);
  EXPECT_TRUE(pop.Displaying());
  pop.CloseWindow();
  EXPECT_FALSE(pop.IsWindowVisible());
  EXPECT_FALSE(pop.Displaying());
  // Longer than the display time of 1000 plus hide ticks: a timer left running by CloseWindow
  // would get its chance to act here.
  Tick(clock, 2000);
  EXPECT_FALSE(pop.IsWindowVisible());
}

TEST_F(CQNPopWndTest, TheDaysMessagesShowNewestFirstAndANewDayStartsAfresh) {
  TestQnPop pop;
  pop.SetStyle(POP_POSITION_BOTTOM_LEFT, POP_MODE_AT_ONCE);
  pop.PopMessage(poptest::WarnLines(1, 1), nullptr);
  pop.PopMessage(poptest::WarnLines(2, 1), nullptr);
  pop.PopMessage(poptest::WarnLines(3, 1), nullptr);
  EXPECT_EQ(pop.Rows(), 3);
  // The grid must follow the table after each message, so both counts are checked wherever rows
  // are added.
  EXPECT_EQ(pop.Grid().GetRowCount(), 3);
  EXPECT_EQ(pop.Grid().GetAdapter()->GetCellText(0, 1), CString(u"基金3"));
  EXPECT_EQ(pop.Grid().GetAdapter()->GetCellText(2, 1), CString(u"基金1"));
  EXPECT_EQ(pop.Grid().GetAdapter()->GetColTitle(2), CString(u"预警信息"));
  EXPECT_FALSE(pop.Grid().HasNoCol());

  // 10:00 plus 19 hours is 05:00 on 2 March. The three rows of the day before go with the next
  // message, leaving its 2 rows and not 5.
  clock.Advance(19ull * 3600 * 1000);  // past midnight
  pop.PopMessage(poptest::WarnLines(7, 2, u"20240302"), nullptr);
  EXPECT_EQ(pop.Rows(), 2);
  EXPECT_EQ(Cell(pop.Table(), 0, 0), CString(u"20240302"));

  // 60 more lines on top of 2 would make 62 rows; the list stops at 51.
  pop.PopMessage(poptest::WarnLines(100, 60), nullptr);
  EXPECT_EQ(pop.Rows(), 51);
  EXPECT_EQ(pop.Grid().GetRowCount(), 51);
}

// The short line stands between two full ones, so the test also shows that parsing goes on after
// it. The table is filled in reverse, with the last line of the text in row 0.
TEST_F(CQNPopWndTest, ALineOfFewerThanFiveFieldsIsSkipped) {
  // Such a line was read past its last field.
  TestQnPop pop;
  pop.Set_MsgText(CString(u"基金1\t跌\t1\t1\t20240301\r\n半行\t只有\t三段\r\n基金2\t涨\t2\t1\t20240301\r\n"));
  Qn::Core::Table_Display table;
  EXPECT_TRUE(pop.StrToTable(table));
  ASSERT_EQ(table.GetRowCount(), 2u);
  EXPECT_EQ(Cell(table, 1, 0), CString(u"基金2"));
  EXPECT_EQ(Cell(table, 1, 1), CString(u"基金1"));
}

// Without a skin the toast starts at (0, 832). The drag takes it to (-150, 532), partly left of
// the work area, and the next message must leave it there.
TEST_F(CQNPopWndTest, ADraggedToastShowsTheNextMessageWhereItWasLeft) {
  TestQnPop pop;
  pop.SetStyle(POP_POSITION_BOTTOM_LEFT, POP_MODE_AT_ONCE);
  pop.PopMessage(poptest::WarnLines(0, 1), nullptr);
  Tick(clock, 20);
  const CRect start = WindowRect(pop);
  const CPoint grip = start.TopLeft() + CPoint(3, 3);
  // The pointer is moved to the grip first, so that the press and the later move are measured from
  // the same point.
  InjectMouse(WM_MOUSEMOVE, grip);
  InjectMouse(WM_LBUTTONDOWN, grip);
  Pump();
  InjectMouse(WM_MOUSEMOVE, grip + CPoint(-150, -300));
  Tick(clock, 10);
  EXPECT_EQ(WindowRect(pop).TopLeft(), start.TopLeft() + CPoint(-150, -300));
  InjectMouse(WM_LBUTTONUP, grip + CPoint(-150, -300));
  Tick(clock, 10);

  pop.SetStyle(POP_POSITION_TOP_RIGHT, POP_MODE_AT_ONCE);  // the remembered place wins over any position
  pop.PopMessage(poptest::WarnLines(1, 1), nullptr);
  Tick(clock, 20);
  EXPECT_EQ(WindowRect(pop), CRect(start.TopLeft() + CPoint(-150, -300), start.Size()));
}

// The second message meets a toast that is still visible, which is moved only as far as needed to
// fit. In the last case its right edge goes to 0, giving a left of 0 - 424 = -424; placing it
// afresh at the top left would give -1280.
TEST_F(CQNPopWndTest, AShownToastComesBackInsideAWorkAreaThatChanged) {
  // The old test compared left and top with the work area's width and
  // height, so a work area that starts right of 0 left the toast under the task bar.
  const CString skin = poptest::WriteSkin(folder, 424, 200);
  const struct {
    const char* name;
    CRect work;
    CPoint corner;
  } cases[] = {
      {"unchanged", kWork, CPoint(0, 0)},
      {"task bar moved to the left", CRect(200, 0, 1920, 1080), CPoint(200, 0)},
      {"task bar moved to the top", CRect(0, 100, 1920, 1080), CPoint(0, 100)},
      {"the screen now left of 0", CRect(-1280, 0, 0, 1024), CPoint(-424, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left its own monitor behind, and the first pop must start from (0, 0) on
    // the default one.
    SetHeadlessMonitors(DefaultHeadlessMonitors());
    TestQnPop pop;
    ASSERT_TRUE(pop.SetSkin(skin));
    pop.SetStyle(POP_POSITION_TOP_LEFT, POP_MODE_AT_ONCE);
    pop.PopMessage(poptest::WarnLines(0, 1), nullptr);
    Tick(clock, 20);
    SetHeadlessMonitors({MonitorDesc{c.work, c.work, true}});
    pop.PopMessage(poptest::WarnLines(1, 1), nullptr);
    EXPECT_EQ(pop.Final(), CRect(c.corner, CSize(424, 200)));
  }
}

// The toast is closed between the two messages because a hidden one gets a new surface when it
// pops again. The old handle is kept only to ask about it: GetObjectType returns 0 for a deleted
// object.
TEST_F(CQNPopWndTest, EveryHiddenRePopFreesTheSurfaceItReplaces) {
  // Each re-pop made a new drawing surface and kept the old one.
  TestQnPop pop;
  pop.SetStyle(POP_POSITION_TOP_LEFT, POP_MODE_AT_ONCE);
  pop.PopMessage(poptest::WarnLines(0, 1), nullptr);
  const HGDIOBJ first = pop.Surface();
  ASSERT_EQ(GetObjectType(first), OBJ_BITMAP);
  pop.CloseWindow();
  pop.PopMessage(poptest::WarnLines(1, 1), nullptr);
  EXPECT_NE(pop.Surface(), first);
  EXPECT_EQ(GetObjectType(first), 0u);
  EXPECT_EQ(GetObjectType(pop.Surface()), OBJ_BITMAP);
}

TEST_F(CQNPopWndTest, TheToastShowsItsSkinOrEdgesAndTheRowsInBlueOnGreen) {
  // Exact matching works for flat fills such as the grid's background, but not for smoothed text.
  const auto hasColour = [](const Image& image, COLORREF colour) {
    return std::find(image.pixels.begin(), image.pixels.end(), colour) != image.pixels.end();
  };
  // Text is smoothed at its edges: blue ink is a pixel far bluer than it is red or green.
  const auto hasBlueInk = [](const Image& image) {
    return std::any_of(image.pixels.begin(), image.pixels.end(), [](COLORREF c) {
      return GetBValue(c) > 200 && GetRValue(c) < 100 && GetGValue(c) < 100;
    });
  };
  for (const bool skinned : {true, false}) {
    SCOPED_TRACE(skinned ? "with skin" : "without skin");
    TestQnPop pop;
    if (skinned) {
      ASSERT_TRUE(pop.SetSkin(poptest::WriteSkin(folder, 424, 200)));
    }
    pop.SetStyle(POP_POSITION_TOP_LEFT, POP_MODE_AT_ONCE);
    pop.PopMessage(poptest::WarnLines(0, 3), nullptr);
    Tick(clock, 20);
    // Paints now whatever the tick left pending, so that the capture holds the finished picture.
    pop.UpdateWindow();
    const Image image = CaptureWindow(pop.m_hWnd);
    if (skinned) {
      EXPECT_EQ(image.At(2, 2), poptest::kSkinTitle);
      EXPECT_EQ(image.At(420, 190), poptest::kSkinBody);
    } else {
      EXPECT_EQ(image.At(3, 3), GetSysColor(COLOR_BTNFACE));
      EXPECT_EQ(image.At(8, 100), pop.Get_BKColor());
      EXPECT_EQ(image.At(360, 100), pop.Get_BKColor());  // right of the grid, 30 pixels are left free
    }
    EXPECT_TRUE(hasColour(image, WarnShowAdapter::kBackground));
    EXPECT_TRUE(hasBlueInk(image));
    // On the screen the toast lets a fifth of the desktop through.
    const Image screen = CaptureScreen();
    // The toast sits at (0, 0), so the same coordinates name the same pixel on the screen and in
    // the window. An opacity of 200 out of 255 mixes the two: a red of 255 over a desktop red of 0
    // would show as 200. The tolerance of 1 allows for rounding.
    const COLORREF seen = screen.At(2, 2);
    const COLORREF own = image.At(2, 2);
    EXPECT_NEAR(GetRValue(seen), (GetRValue(own) * 200 + GetRValue(GetSysColor(COLOR_DESKTOP)) * 55) / 255, 1);
  }
}

}  // namespace

namespace {

// Get_Font returns a shared font until another is set. A font made from a LOGFONT is deleted by
// the pop-up when replaced, while a CFont passed in stays alive.
TEST(CQNPopWndFontTest, FontsMadeFromADescriptionBelongToThePopUp) {
  CQNPopWnd pop;
  CFont* shared = pop.Get_Font();
  LOGFONT lf{};
  shared->GetLogFont(&lf);
  lf.lfHeight = -16;
  pop.Set_Font(&lf);
  EXPECT_TRUE(lf.lfUnderline);  // the caller's description is left underlined
  CFont* own = pop.Get_Font();
  ASSERT_NE(own, shared);
  LOGFONT made{};
  own->GetLogFont(&made);
  EXPECT_EQ(made.lfHeight, -16);
  EXPECT_FALSE(made.lfUnderline);
  // The raw handle is saved because own must not be used after the next Set_Font.
  const HGDIOBJ first = own->GetSafeHandle();
  pop.Set_Font(shared);
  EXPECT_EQ(GetObjectType(first), 0u);  // a font it made goes when replaced
  EXPECT_NE(GetObjectType(shared->GetSafeHandle()), 0u);  // a shared one never
  // The cast picks the CFont overload, as a bare nullptr would fit the LOGFONT one as well.
  pop.Set_Font(static_cast<CFont*>(nullptr));
  EXPECT_NE(pop.Get_Font(), shared);

  CClientDC screen(nullptr);
  screen.SelectObject(shared);
  const CSize one = pop.Get_TextExtent(&screen, CString(u"预警"));
  // A trailing line break counts as one more, empty line: two breaks make three lines.
  EXPECT_EQ(pop.Get_TextExtent(&screen, CString(u"预警\n预警\n")).cy, 3 * one.cy);
}

}  // namespace
