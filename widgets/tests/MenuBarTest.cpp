// The menu bar: overflow into "更多" and back, separator grooves, clicks and
// commands, on the headless screen.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "platform/gui/backend/Headless.h"
#include "widgets/menu/MenuBar.h"
#include "widgets/menu/MenuDrawer.h"

namespace {

using menutest::Note;

// Items as wide as their mode byte, 20 high.
class FixedDrawer : public MenuDrawer {
 public:
  CSize GetFitSize(const MenuNodeData& item) const override { return CSize(item.GetMode(), 20); }
};

FixedDrawer g_fixed;

class TestBar : public MenuBar {
 public:
  TestBar() { m_overflowDrawer = &g_fixed; }
  using MenuBar::_RecoverMenuRoot;
  void SetGap(int gap) { m_gap = gap; }
  MenuNode* Overflow() const { return m_overflow.get(); }
  PopMenuWnd* Drop() const { return m_drop.get(); }
  CRect ItemRect(int i) const {
    CRect r;
    _GetItemRect(i, r);
    ClientToScreen(&r);
    return r;
  }
};

MenuNode* AddItem(MenuNode& root, const char16_t* text, int width, unsigned short id = 0) {
  MenuNode* node = root.AddChild(MenuNodeData(text, id));
  node->GetItem().SetMode(width);
  node->GetItem().SetMenuDrawer(&g_fixed);
  return node;
}

MenuNode* AddSeparator(MenuNode& root) {
  MenuNode* node = AddItem(root, u"", 0);
  node->GetItem().SetSeparator(true);
  return node;
}

std::vector<CString> ChildTexts(const MenuNode* node) {
  std::vector<CString> texts;
  for (int i = 0; i < node->GetChildCount(); ++i) texts.push_back(node->GetChild(i)->GetItem().GetMenuText());
  return texts;
}

class MenuBarTest : public ::testing::Test {
 protected:
  menutest::RecorderWnd frame{CRect(100, 100, 900, 700)};
  menutest::RecorderWnd target{CRect(600, 500, 650, 550), &frame};
  MenuNode root{MenuNodeData()};

  // A bar 200 x 30 at the frame's top-left, laid out and painted.
  void Show(TestBar& bar, int width = 200) {
    ASSERT_TRUE(bar.Create(MenuWndBase::WindowClass(), nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                           CRect(0, 0, width, 30), &frame, 4099));
    bar.AssignMenu(&root);
    Settle(bar);
  }
  static void Settle(TestBar& bar) {
    menutest::Pump();
    bar.UpdateWindow();
  }
};

TEST_F(MenuBarTest, ItemsThatDoNotFitMoveUnderMoreAndComeBack) {
  // Working width 184: three 60-pixel items fit (180) but "更多" does not fit beside them.
  const int more = MenuNodeData(u"更多", 0).GetFitSize().cx;
  ASSERT_GT(more, 4);
  ASSERT_LE(more, 64);
  for (const char16_t* text : {u"一", u"二", u"三", u"四"}) AddItem(root, text, 60);
  {
    TestBar bar;
    Show(bar);
    EXPECT_EQ(ChildTexts(&root), (std::vector<CString>{u"一", u"二", u"更多"}));
    EXPECT_EQ(ChildTexts(bar.Overflow()), (std::vector<CString>{u"三", u"四"}));
    EXPECT_EQ(bar.ItemRect(2).Width(), more);
    // The drop-down of "更多" lists the moved items.
    menutest::Click(bar.ItemRect(2).CenterPoint());
    ASSERT_NE(bar.Drop(), nullptr);
    EXPECT_EQ(bar.Drop()->GetMenuRoot(), bar.Overflow());
    // Widening gives them back in order, with the overflow drawer.
    bar.MoveWindow(0, 0, 400, 30);
    Settle(bar);
    EXPECT_EQ(ChildTexts(&root), (std::vector<CString>{u"一", u"二", u"三", u"四"}));
    EXPECT_EQ(root.GetChild(2)->GetItem().GetMenuDrawer(), &g_fixed);
    bar.MoveWindow(0, 0, 200, 30);
    Settle(bar);
    EXPECT_EQ(root.GetChildCount(), 3);
  }
  // The bar's end gives the tree back whole.
  EXPECT_EQ(ChildTexts(&root), (std::vector<CString>{u"一", u"二", u"三", u"四"}));
}

TEST_F(MenuBarTest, ASeparatorAtTheCutGoesWithTheItemsAfterIt) {
  // "三" does not fit, nor "更多" after "二"; the separator between them goes too.
  AddItem(root, u"一", 60);
  AddItem(root, u"二", 100);
  AddSeparator(root);
  AddItem(root, u"三", 30);
  TestBar bar;
  Show(bar);
  EXPECT_EQ(ChildTexts(&root), (std::vector<CString>{u"一", u"更多"}));
  ASSERT_EQ(bar.Overflow()->GetChildCount(), 3);
  EXPECT_TRUE(bar.Overflow()->GetChild(1)->GetItem().IsSeparator());
}

TEST_F(MenuBarTest, HandingTheTreeBackRestoresItFirst) {
  // An owner that emptied its tree while the bar held items under "更多"
  // freed the bar's own node with it, and the bar later used the freed items.
  for (const char16_t* text : {u"一", u"二", u"三", u"四"}) AddItem(root, text, 60);
  MenuNode other{MenuNodeData()};
  TestBar bar;
  Show(bar);
  ASSERT_EQ(root.GetChildCount(), 3);
  EXPECT_EQ(bar.AssignMenu(nullptr), &root);
  EXPECT_EQ(ChildTexts(&root), (std::vector<CString>{u"一", u"二", u"三", u"四"}));
  root.DeleteChildren();
  Settle(bar);
  EXPECT_EQ(bar.Overflow()->GetChildCount(), 0);
  // Replacing one tree by another restores the first too.
  for (const char16_t* text : {u"一", u"二", u"三", u"四"}) AddItem(root, text, 60);
  bar.AssignMenu(&root);
  Settle(bar);
  ASSERT_EQ(root.GetChildCount(), 3);
  bar.AssignMenu(&other);
  EXPECT_EQ(root.GetChildCount(), 4);
  Settle(bar);
  EXPECT_EQ(other.GetChildCount(), 0);
}

TEST_F(MenuBarTest, WithNoGapASeparatorIsATwoPixelGroove) {
  AddItem(root, u"一", 50);
  AddSeparator(root);
  AddItem(root, u"二", 50);
  TestBar bar;
  Show(bar);
  const Image shot = CaptureClient(bar);
  // Working rectangle 8..192 x 2..28; the boundary is at x 58, the groove rows 4..25.
  const COLORREF light = RGB(204, 204, 204);
  const COLORREF dark = RGB(51, 51, 51);
  for (int y = 5; y < 25; ++y) {
    EXPECT_EQ(shot.At(57, y), light) << y;
    EXPECT_EQ(shot.At(58, y), dark) << y;
  }
  EXPECT_NE(shot.At(57, 3), light);
  EXPECT_NE(shot.At(58, 26), dark);
  EXPECT_EQ(shot.At(100, 29), RGB(0, 0, 0));  // the bottom line
}

TEST_F(MenuBarTest, ClicksSendCommandsToTheTargetOnly) {
  MenuNode* plain = AddItem(root, u"一", 50, 0);
  MenuNode* command = AddItem(root, u"二", 50, 9);
  MenuNode* disabled = AddItem(root, u"三", 50, 8);
  disabled->GetItem().SetEnable(false);
  MenuNode* group = AddItem(root, u"四", 30, 0);
  group->AddChild(MenuNodeData(u"甲", 31));
  TestBar bar;
  Show(bar);
  const struct {
    const char* name;
    bool withTarget;
    MenuNode* node;
    std::vector<Note> atTarget;
  } cases[] = {{"no command", true, plain, {}},
               {"a command", true, command, {{WM_COMMAND, 9}}},
               {"disabled", true, disabled, {}},
               {"no target", false, command, {}}};
  for (const auto& c : cases) {
    bar.SetCommandTarget(c.withTarget ? &target : nullptr);
    target.notes.clear();
    frame.notes.clear();
    int index = 0;
    while (root.GetChild(index) != c.node) ++index;
    menutest::Click(bar.ItemRect(index).CenterPoint());
    EXPECT_EQ(target.notes, c.atTarget) << c.name;
    EXPECT_TRUE(frame.notes.empty()) << c.name;
  }
  // A choice in a drop-down arrives like the bar's own items.
  bar.SetCommandTarget(&target);
  target.notes.clear();
  menutest::Click(bar.ItemRect(3).CenterPoint());
  ASSERT_NE(bar.Drop(), nullptr);
  CRect drop;
  bar.Drop()->GetWindowRect(&drop);
  EXPECT_EQ(drop.TopLeft(), CPoint(bar.ItemRect(3).left, bar.ItemRect(3).bottom - 1));
  menutest::Click({drop.left + 100, drop.top + 12});
  EXPECT_EQ(target.notes, (std::vector<Note>{{WM_COMMAND, 31}}));
  EXPECT_EQ(bar.GetCurrentItem(), -1);
}

TEST_F(MenuBarTest, ADisabledItemUnderTheMouseIsCurrentButNotHighlighted) {
  AddItem(root, u"一", 50, 1);
  AddItem(root, u"二", 50, 2)->GetItem().SetEnable(false);
  TestBar bar;
  Show(bar);
  const CRect second = bar.ItemRect(1);
  menutest::MoveTo(second.CenterPoint());
  EXPECT_EQ(bar.GetCurrentItem(), 1);
  bar.UpdateWindow();
  Image shot = CaptureClient(bar);
  EXPECT_NE(shot.At(60, 3), RGB(10, 36, 106));
  menutest::MoveTo(bar.ItemRect(0).CenterPoint());
  EXPECT_EQ(bar.GetCurrentItem(), 0);
  bar.UpdateWindow();
  shot = CaptureClient(bar);
  EXPECT_EQ(shot.At(8, 2), RGB(10, 36, 106));
  EXPECT_EQ(shot.At(9, 3), RGB(182, 189, 210));
}

TEST_F(MenuBarTest, ANullOrEmptyTreeShowsNothing) {
  MenuNode empty{MenuNodeData()};
  TestBar bar;
  Show(bar);
  for (MenuNode* tree : {static_cast<MenuNode*>(nullptr), &empty}) {
    bar.AssignMenu(tree);
    Settle(bar);
    menutest::Click({150, 115});
    EXPECT_EQ(bar.GetCurrentItem(), -1);
    EXPECT_EQ(bar.Drop(), nullptr);
    EXPECT_EQ(empty.GetChildCount(), 0);
  }
}

}  // namespace
