// The pop-up menu window on the headless screen (1920 x 1080, work area to
// y 1040), driven by injected mouse input and the simulated clock.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/backend/Headless.h"
#include "widgets/menu/PopMenuWnd.h"

namespace {

using menutest::Note;

// Reaches the protected geometry and the cascade.
class TestPopMenu : public PopMenuWnd {
 public:
  using PopMenuWnd::PopMenuWnd;
  using PopMenuWnd::_GetFitSize;
  using PopMenuWnd::_PointInItem;
  // Turns the out-parameter into a return value. A separator gives an empty rectangle, so At is
  // meant for real items.
  CRect ItemRect(int i) const {
    CRect r;
    _GetItemRect(i, r);
    return r;
  }
  // The pointer is borrowed from the menu, which owns its cascade. It is null while no submenu is
  // open and must not be kept after the menu closes.
  PopMenuWnd* Child() const { return m_child.get(); }
  CRect Joint() const { return m_joint; }
  CRect ScreenRect() const {
    CRect r;
    GetWindowRect(&r);
    return r;
  }
};

// open (items 0, 1 and 3 after a separator at 2); "more" has two leaves.
struct Menu {
  // The root has to be the first member: the initializers below call AddChild on it, and members
  // are initialized in declaration order. That order also fixes the item indexes 0 to 3 used by
  // the tests.
  MenuNode root{MenuNodeData()};
  MenuNode* open = root.AddChild(MenuNodeData(u"打开", 11));
  MenuNode* more = root.AddChild(MenuNodeData(u"更多", 0));
  MenuNode* separator = root.AddChild(MenuNodeData());
  MenuNode* close = root.AddChild(MenuNodeData(u"关闭", 0));
  Menu() {
    separator->GetItem().SetSeparator(true);
    more->AddChild(MenuNodeData(u"甲", 21));
    more->AddChild(MenuNodeData(u"乙", 22));
  }
};

// The members are destroyed in reverse order, so the pop-up goes first, while the nodes it points
// to, its owner and the clock still exist. Moving pop above them would break that.
class PopMenuWndTest : public ::testing::Test {
 protected:
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  menutest::RecorderWnd owner{CRect(100, 100, 700, 600)};
  Menu menu;
  TestPopMenu pop{&owner};

  void SetUp() override {
    ASSERT_TRUE(pop.CreatePopup());
    pop.AssignMenu(&menu.root);
  }
  // Shows the menu below an anchor at (200, 200) and clears what came before.
  void Open() {
    pop.Popup(CRect(200, 180, 260, 200), 0);
    menutest::Pump();
    // Showing the menu again may leave notes from the previous round, so tests compare just what
    // happens after this call.
    owner.notes.clear();
  }
  // A screen point in the middle of item i.
  POINT At(int i) const {
    // The item rectangle is in client coordinates, while injected mouse input needs screen ones.
    CRect r = pop.ItemRect(i);
    pop.ClientToScreen(&r);
    return r.CenterPoint();
  }
};

TEST_F(PopMenuWndTest, ThreeItemsAndASeparatorMeasure200By75) {
  // The height is a 1-pixel frame, two items of 24, a separator of 1, another item of 24 and the
  // lower frame: 1 + 48 + 1 + 24 + 1 = 75.
  EXPECT_EQ(pop._GetFitSize(), CSize(200, 75));
  Open();
  // The window starts at 199, one pixel above the anchor's bottom at 200, so the two frames
  // overlap. Adding 75 gives the bottom of 274.
  EXPECT_EQ(pop.ScreenRect(), CRect(200, 199, 400, 274));
  EXPECT_EQ(pop.ItemRect(2), CRect());
  EXPECT_EQ(pop.ItemRect(3), CRect(1, 50, 199, 74));
  MenuNode empty{MenuNodeData()};
  pop.AssignMenu(&empty);
  EXPECT_EQ(pop._GetFitSize(), CSize(0, 0));
  pop.AssignMenu(nullptr);
  EXPECT_EQ(pop._GetFitSize(), CSize(0, 0));
  EXPECT_EQ(pop._PointInItem(CPoint(10, 10)), -1);
}

TEST_F(PopMenuWndTest, HitsOnAndBelowTheSeparatorMatchTheItemRectangles) {
  Open();
  // Items: 1-25, 25-49, separator row 49, item 3 from 50 to 74.
  const struct {
    int y;
    int item;
  } cases[] = {{0, -1}, {1, 0}, {25, 0}, {26, 1}, {49, 1}, {50, 3}, {73, 3}, {74, -1}};
  for (const auto& c : cases) EXPECT_EQ(pop._PointInItem(CPoint(100, c.y)), c.item) << "y " << c.y;
  EXPECT_EQ(pop._PointInItem(CPoint(0, 30)), -1);
  // The highlight lands where the hit says.
  menutest::MoveTo({300, 199 + 50});
  EXPECT_EQ(pop.GetCurrentItem(), 3);
  // Paints the new highlight before the capture. Item 3 starts at y 50, so row 51 shows the
  // highlight's border and row 52 its fill.
  pop.UpdateWindow();
  const Image shot = CaptureClient(pop);
  EXPECT_EQ(shot.At(100, 51), RGB(10, 36, 106));
  EXPECT_EQ(shot.At(100, 52), RGB(182, 189, 210));
  EXPECT_EQ(shot.At(100, 49), RGB(102, 102, 102));  // the separator line
  EXPECT_NE(shot.At(20, 49), RGB(102, 102, 102));   // starts 30 pixels in
}

TEST_F(PopMenuWndTest, PlacementStaysInsideTheWorkArea) {
  // A window under the anchor's centre picks the monitor; none there uses the primary work area.
  menutest::RecorderWnd bottom{CRect(0, 990, 1920, 1040)};
  // Placed by arithmetic from a size of 200 x 75. A drop-down at the bottom would end at 1019 + 75
  // = 1094, past 1040, so it opens above at 1000 + 1 - 75 = 926. At the right edge its left is
  // 1920 - 200 = 1720. The joint is the anchor's width less a pixel on both sides: 1860 - 1720 + 1
  // = 141 to 1910 - 1720 - 1 = 189.
  const struct {
    const char* name;
    CRect anchor;
    int asSubmenu;
    CRect placed;
    CRect joint;
  } cases[] = {
      {"drop-down", CRect(200, 180, 260, 200), 0, CRect(200, 199, 400, 274), CRect(1, 0, 59, 1)},
      {"drop-down at the bottom opens above", CRect(200, 1000, 260, 1020), 0, CRect(200, 926, 400, 1001),
       CRect(1, 74, 59, 75)},
      {"drop-down at the right edge", CRect(1860, 180, 1910, 200), 0, CRect(1720, 199, 1920, 274),
       CRect(141, 0, 189, 1)},
      {"cascade", CRect(200, 180, 400, 204), 1, CRect(399, 179, 599, 254), CRect()},
      {"cascade at the right edge", CRect(1800, 180, 1900, 204), 1, CRect(1600, 179, 1800, 254), CRect()},
      {"cascade at the bottom", CRect(200, 1010, 400, 1034), 1, CRect(399, 959, 599, 1034), CRect()},
  };
  for (const auto& c : cases) {
    pop.Popup(c.anchor, c.asSubmenu);
    EXPECT_EQ(pop.ScreenRect(), c.placed) << c.name;
    EXPECT_EQ(pop.Joint(), c.joint) << c.name;
    EXPECT_TRUE(pop.IsWindowVisible()) << c.name;
  }
  // The joint wipes the frame where the drop-down meets the anchor above it.
  pop.Popup(CRect(200, 1000, 260, 1020), 0);
  pop.UpdateWindow();
  const Image shot = CaptureClient(pop);
  // x 30 lies inside the joint, which runs from 1 to 59, and x 100 lies outside it. On the same
  // row one pixel is wiped and the other still has the frame's colour.
  EXPECT_EQ(shot.At(30, 74), RGB(249, 248, 247));
  EXPECT_EQ(shot.At(100, 74), RGB(102, 102, 102));
}

TEST_F(PopMenuWndTest, TheSubmenuOpensAtOnceOrAfterTheDelay) {
  for (const int delay : {0, 300}) {
    pop.SetDelayPopup(delay);
    pop.AssignMenu(&menu.root);
    Open();
    menutest::MoveTo(At(1));
    if (delay) {
      EXPECT_EQ(pop.Child(), nullptr);
      // Stops one millisecond short of the delay, so that the single step below has to be the one
      // that opens the submenu.
      clock.Advance(299);
      menutest::Pump();
      EXPECT_EQ(pop.Child(), nullptr);
      clock.Advance(1);
      menutest::Pump();
    }
    ASSERT_NE(pop.Child(), nullptr) << delay;
    EXPECT_TRUE(pop.Child()->IsWindowVisible()) << delay;
    EXPECT_EQ(pop.Child()->GetMenuRoot(), menu.more) << delay;
    pop.Hide();
  }
  // Moving to another item before the delay ends opens nothing.
  pop.AssignMenu(&menu.root);
  Open();
  menutest::MoveTo(At(1));
  // 200 of the 300 ms have passed when the pointer leaves. Advancing far beyond the delay
  // afterwards shows that the pending opening was dropped, not just late.
  clock.Advance(200);
  menutest::MoveTo(At(0));
  clock.Advance(1000);
  menutest::Pump();
  EXPECT_EQ(pop.Child(), nullptr);
}

TEST_F(PopMenuWndTest, ClicksPostTheClosingAndTheCommand) {
  // The closing is expected before the command, and a command of 0 is not posted at all. A
  // disabled leaf and a group post nothing and leave the menu open.
  const struct {
    const char* name;
    bool disable;
    int item;
    std::vector<Note> posted;
    bool staysOpen;
  } cases[] = {{"a leaf", false, 0, {{WM_MENU_CLOSED, 0}, {WM_COMMAND, 11}}, false},
               {"a leaf without a command", false, 3, {{WM_MENU_CLOSED, 0}}, false},
               {"a disabled leaf", true, 0, {}, true},
               {"a group", false, 1, {}, true}};
  for (const auto& c : cases) {
    // The menu is shared by the rows, so the enabled state is set every time; otherwise the
    // disabled row would carry over into the next.
    menu.open->GetItem().SetEnable(!c.disable);
    Open();
    menutest::Click(At(c.item));
    EXPECT_EQ(owner.notes, c.posted) << c.name;
    EXPECT_EQ(static_cast<bool>(pop.IsWindowVisible()), c.staysOpen) << c.name;
    pop.Hide();
  }
}

TEST_F(PopMenuWndTest, AChoiceInACascadeReachesTheTopOwner) {
  Open();
  menutest::MoveTo(At(1));
  ASSERT_NE(pop.Child(), nullptr);
  CRect second;
  pop.Child()->GetWindowRect(&second);
  // Aims at the middle of the second entry: 1 for the frame, 24 for the first item and half of 24
  // for the second. That entry carries command 22.
  menutest::Click({second.left + 100, second.top + 1 + 24 + 12});
  // The notes arrive at the owner of the first menu, with a single closing although two windows
  // were open.
  EXPECT_EQ(owner.notes, (std::vector<Note>{{WM_MENU_CLOSED, 0}, {WM_COMMAND, 22}}));
  EXPECT_FALSE(pop.IsWindowVisible());
  EXPECT_EQ(pop.Child(), nullptr);
  EXPECT_EQ(pop.GetCurrentItem(), -1);
}

TEST_F(PopMenuWndTest, AnUntouchedPopupClosesAfterTenSeconds) {
  Open();
  // One millisecond less than ten seconds: still open and nothing posted. The next step reaches
  // the limit, and the closing comes without a command.
  clock.Advance(9999);
  menutest::Pump();
  EXPECT_TRUE(pop.IsWindowVisible());
  EXPECT_TRUE(owner.notes.empty());
  clock.Advance(1);
  menutest::Pump();
  EXPECT_FALSE(pop.IsWindowVisible());
  EXPECT_EQ(owner.notes, (std::vector<Note>{{WM_MENU_CLOSED, 0}}));
}

TEST_F(PopMenuWndTest, ThePopupNeverTakesTheActivation) {
  ::SetActiveWindow(owner);
  Open();
  // Clicks the group because that leaves the menu open, so the activation is checked while the
  // pop-up is still on the screen.
  menutest::Click(At(1));
  EXPECT_EQ(::GetActiveWindow(), owner.m_hWnd);
  EXPECT_EQ(::GetFocus(), owner.m_hWnd);
}

}  // namespace
