// Native pop-up menus, tracked by injected mouse and keys. The input is
// injected from inside the tracking loop (a message the owner handles), when
// the menu's window exists and holds the capture.
#include "GuiTestSupport.h"

#include <functional>

#include "platform/gui/Input.h"
#include "platform/gui/controls/PopupMenu.h"

namespace guitest {
namespace {

// Drives pop-up menus from inside their own modal loop. Track posts kAct to the owner and then
// enters TrackPopupMenu, whose loop dispatches that message to the handler from SetUp; the handler
// runs act, which injects the mouse or key input the loop then consumes. So a test stores its
// script in act before calling Track, and checks the return value and the logged commands
// afterwards. Scripts capture test locals by reference, so they are valid only during that test's
// Track calls.
constexpr UINT kAct = WM_APP + 7;

class PopupMenuTest : public GuiTest {
 protected:
  Window owner{WS_POPUP | WS_VISIBLE, {0, 0, 300, 300}};
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  std::function<void()> act;  // runs inside the tracking loop

  void SetUp() override {
    GuiTest::SetUp();
    // Items 0 "打开" (1), 1 separator, 2 grey (2), 3 checked (3), 4 "更多" with "子项" (4).
    ASSERT_TRUE(AppendMenu(menu, MF_STRING, 1, u"打开"));
    ASSERT_TRUE(AppendMenu(menu, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenu(menu, MF_STRING | MF_GRAYED, 2, u"灰色"));
    ASSERT_TRUE(AppendMenu(menu, MF_STRING | MF_CHECKED, 3, u"选中"));
    ASSERT_TRUE(AppendMenu(sub, MF_STRING, 4, u"子项"));
    // With MF_POPUP the id argument carries the submenu's handle. From here on menu owns sub,
    // which is why TearDown destroys only menu.
    ASSERT_TRUE(AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"更多"));
    SetHandler([this](HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
      if (message != kAct) return false;
      if (act) act();
      *result = 0;
      return true;
    });
  }
  void TearDown() override {
    DestroyMenu(menu);
    GuiTest::TearDown();
  }
  BOOL Track(UINT flags, int x = 100, int y = 100) {
    // Posted, not sent: a sent message would run act at once, before the menu window exists.
    PostMessage(owner, kAct, 0, 0);
    return TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
  }
  // The open menu window at a screen point and its rectangle.
  static RECT MenuRectAt(POINT pt) {
    // Stays all zero unless the window at pt has the menu class #32768, so callers can tell a
    // missing menu by right not exceeding left.
    RECT r{};
    HWND hwnd = WindowFromPoint(pt);
    char16_t cls[16] = {};
    if (hwnd && GetClassName(hwnd, cls, 16) && CString(cls) == u"#32768") GetWindowRect(hwnd, &r);
    return r;
  }
  // The centre of item i of a menu window whose items are h high (3-pixel border, 8-pixel separators).
  static POINT ItemAt(const RECT& r, int i, int h, int separatorsBefore) {
    // With h = 20, item 3 behind one separator lies 3 + 2 * 20 + 8 + 10 = 61 pixels below the top.
    return {r.left + 40, r.top + 3 + (i - separatorsBefore) * h + separatorsBefore * 8 + h / 2};
  }
  // Takes off both borders (6) and the one separator (8), then divides by the four text rows: a
  // window 94 high has rows of 20. It fits only the main menu, not the submenu.
  static int ItemHeight(const RECT& r) { return (r.bottom - r.top - 6 - 8) / 4; }
  static void Click(POINT pt) {
    InjectMouse(WM_MOUSEMOVE, pt);
    InjectMouse(WM_LBUTTONDOWN, pt);
    InjectMouse(WM_LBUTTONUP, pt);
  }
  std::vector<Received> Commands() { return Only({WM_COMMAND}); }
};

TEST_F(PopupMenuTest, TheMouseChoosesAnEnabledLeaf) {
  const struct {
    const char* name;
    // A row index counted with the separator, whereas command is the item's id; command 0 means
    // that no WM_COMMAND is expected.
    int item;  // clicked first; a click outside follows
    WPARAM command;
  } cases[] = {{"a leaf", 0, 1}, {"a checked leaf", 3, 3}, {"a grey leaf", 2, 0}, {"the separator row", 1, 0}};
  for (const auto& c : cases) {
    Log().clear();
    act = [&] {
      const RECT r = MenuRectAt({110, 110});
      ASSERT_GT(r.right, r.left) << c.name;
      const int h = ItemHeight(r);
      // The separator is only 8 high, so ItemAt does not fit it: its middle is the border, one
      // text row and 4 pixels down.
      Click(c.item == 1 ? POINT{r.left + 40, r.top + 3 + h + 4} : ItemAt(r, c.item, h, c.item > 1 ? 1 : 0));
      // The grey and separator rows choose nothing, so this click outside is what ends the
      // tracking for them.
      Click({r.right + 50, r.bottom + 50});
    };
    const BOOL chosen = Track(TPM_LEFTALIGN);
    EXPECT_EQ(chosen, c.command ? TRUE : FALSE) << c.name;
    // The command is posted, so it reaches the log only when the queue is pumped after tracking.
    Pump();
    const auto commands = Commands();
    ASSERT_EQ(commands.size(), c.command ? 1u : 0u) << c.name;
    if (c.command) EXPECT_EQ(commands[0].wParam, c.command) << c.name;
  }
}

TEST_F(PopupMenuTest, ASubmenuOpensOnHoverAndItsItemReachesTheOwner) {
  act = [&] {
    const RECT r = MenuRectAt({110, 110});
    const int h = ItemHeight(r);
    InjectMouse(WM_MOUSEMOVE, ItemAt(r, 4, h, 1));
    // The submenu opens to the right of its item, its first row level with it.
    const POINT first{r.right + 20, ItemAt(r, 4, h, 1).y};
    // Moves to a neighbouring pixel first, so that the move inside Click is a real change of
    // position within the submenu.
    InjectMouse(WM_MOUSEMOVE, {first.x + 1, first.y});
    Click(first);
  };
  EXPECT_TRUE(Track(0));
  Pump();
  const auto commands = Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, 4u);
}

TEST_F(PopupMenuTest, KeysMoveChooseAndClose) {
  // In the fourth row Up wraps to row 4, Right opens its submenu, Left closes it with row 4 still
  // selected, and Up then reaches row 3, whose id is 3.
  const struct {
    const char* name;
    std::vector<UINT> keys;
    UINT_PTR returned;
  } cases[] = {{"down and return", {VK_DOWN, VK_RETURN}, 1},
               {"the grey item is passed over only by the separator", {VK_DOWN, VK_DOWN, VK_RETURN}, 0},
               {"up wraps to the last, right opens it", {VK_UP, VK_RIGHT, VK_RETURN}, 4},
               {"left closes the submenu", {VK_UP, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN}, 3},
               {"escape", {VK_DOWN, VK_ESCAPE}, 0}};
  for (const auto& c : cases) {
    Log().clear();
    act = [&] {
      for (const UINT vk : c.keys) InjectKey(WM_KEYDOWN, vk), InjectKey(WM_KEYUP, vk);
      // One Escape for each possible level, submenu and menu, so that tracking ends even if the
      // row's keys chose nothing.
      InjectKey(WM_KEYDOWN, VK_ESCAPE);
      InjectKey(WM_KEYDOWN, VK_ESCAPE);
    };
    EXPECT_EQ(static_cast<UINT_PTR>(Track(TPM_RETURNCMD)), c.returned) << c.name;
    Pump();
    EXPECT_TRUE(Commands().empty()) << c.name;  // TPM_RETURNCMD posts nothing
  }
}

TEST_F(PopupMenuTest, TheMenuWindowAnswersItsMenu) {
  HMENU shown = nullptr;
  act = [&] {
    // Asked while tracking, because the menu window is gone once Track returns.
    shown = reinterpret_cast<HMENU>(SendMessage(WindowFromPoint({110, 110}), MN_GETHMENU, 0, 0));
    InjectKey(WM_KEYDOWN, VK_ESCAPE);
  };
  Track(TPM_RETURNCMD);
  EXPECT_EQ(shown, menu);
  EXPECT_EQ(SendMessage(owner, MN_GETHMENU, 0, 0), 0) << "other windows know no menu";
}

TEST_F(PopupMenuTest, AlignmentAndTheWorkArea) {
  const struct {
    const char* name;
    UINT flags;
    POINT at;
    POINT probe;  // a point inside the placed menu
    // Which edges must coincide with the tracking point. The last row sets none: only 5 pixels
    // remain to 1920 and 1040, so the menu has to move and just the bounds are checked.
    bool rightAt, bottomAt, leftAt;
  } cases[] = {{"right-aligned", TPM_RIGHTALIGN, {600, 300}, {590, 310}, true, false, false},
               {"bottom-aligned", TPM_BOTTOMALIGN, {600, 300}, {610, 290}, false, true, true},
               {"left-aligned", 0, {600, 300}, {610, 310}, false, false, true},
               {"kept inside at the bottom right", 0, {1915, 1035}, {1910, 1030}, false, false, false}};
  for (const auto& c : cases) {
    RECT placed{};
    HWND focus = nullptr;
    HWND active = nullptr;
    act = [&] {
      placed = MenuRectAt(c.probe);
      // Read while the menu is open: showing it must leave focus and activation with the owner.
      focus = GetFocus();
      active = GetActiveWindow();
      InjectKey(WM_KEYDOWN, VK_ESCAPE);
    };
    SetActiveWindow(owner);
    SetFocus(owner);
    Track(c.flags, c.at.x, c.at.y);
    ASSERT_GT(placed.right, placed.left) << c.name;
    if (c.rightAt) EXPECT_EQ(placed.right, c.at.x) << c.name;
    if (c.leftAt) EXPECT_EQ(placed.left, c.at.x) << c.name;
    if (c.bottomAt) EXPECT_EQ(placed.bottom, c.at.y) << c.name;
    EXPECT_LE(placed.right, 1920) << c.name;
    EXPECT_LE(placed.bottom, 1040) << c.name;
    EXPECT_EQ(focus, static_cast<HWND>(owner)) << c.name;
    EXPECT_EQ(active, static_cast<HWND>(owner)) << c.name;
  }
}

TEST_F(PopupMenuTest, HandlesThatAreNotMenusAreRefused) {
  HMENU gone = CreatePopupMenu();
  ASSERT_TRUE(DestroyMenu(gone));
  EXPECT_FALSE(IsMenu(gone));
  EXPECT_FALSE(AppendMenu(gone, MF_STRING, 1, u"x"));
  EXPECT_FALSE(DestroyMenu(gone));
  EXPECT_EQ(GetMenuItemCount(gone), -1);
  EXPECT_FALSE(TrackPopupMenu(gone, 0, 0, 0, 0, owner, nullptr));
  HMENU empty = CreatePopupMenu();
  EXPECT_FALSE(TrackPopupMenu(empty, 0, 0, 0, 0, owner, nullptr));
  // A menu never holds itself as a submenu.
  EXPECT_FALSE(AppendMenu(empty, MF_POPUP, reinterpret_cast<UINT_PTR>(empty), u"x"));
  EXPECT_EQ(GetMenuItemCount(empty), 0);
  DestroyMenu(empty);
  // The separator and the submenu entry count as items too.
  EXPECT_EQ(GetMenuItemCount(menu), 5);
  EXPECT_TRUE(IsMenu(sub));
  DestroyMenu(menu);  // takes its submenu with it
  EXPECT_FALSE(IsMenu(sub));
  // Keeps TearDown from passing on the destroyed handle.
  menu = nullptr;
}

}  // namespace
}  // namespace guitest
