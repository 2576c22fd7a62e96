// The command tree: clicks post commands two levels up, Ctrl-drags drop them.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "widgets/menu/MenuTreeCtrl.h"

namespace {

using menutest::Note;

// Also keeps the drop point of the last WM_MENU_ITEM_DROPPED.
class DropPointRecorder : public menutest::RecorderWnd {
 public:
  using RecorderWnd::RecorderWnd;
  // Written only when a drop message arrives, and Clear does not reset it, so it is worth reading
  // only in a case that expects a drop.
  LPARAM dropPoint = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MENU_ITEM_DROPPED) dropPoint = lParam;
    return RecorderWnd::WindowProc(message, wParam, lParam);
  }
};

// The members are built in order: panel needs the finished frame as its parent, and tree is
// created inside panel by SetUp. That puts frame two levels above the tree. The target stands
// apart from them, starting at x 600 where frame ends at 500.
class MenuTreeCtrlTest : public ::testing::Test {
 protected:
  menutest::RecorderWnd frame{CRect(100, 100, 500, 500), nullptr, WM_MENU_ITEM_DROPPED};
  menutest::RecorderWnd panel{CRect(0, 0, 300, 300), &frame, WM_MENU_ITEM_DROPPED};
  DropPointRecorder target{CRect(600, 100, 800, 300), nullptr, WM_MENU_ITEM_DROPPED};
  Qn::UI::MenuTreeCtrl tree;
  HTREEITEM quotes = nullptr, price = nullptr, more = nullptr, deep = nullptr, news = nullptr;

  void SetUp() override {
    // A failed assertion here ends SetUp and skips the test body, so no test runs on a tree
    // without a window.
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 250, 250), &panel,
                            9));
    quotes = tree.InsertItem(u"行情");
    price = Leaf(u"报价", 101, quotes);
    more = tree.InsertItem(u"更多", quotes);
    deep = Leaf(u"深度", 103, more);
    news = Leaf(u"资讯", 102);
  }
  // The command id travels as the item data. The groups are inserted without this helper and so
  // carry no id.
  HTREEITEM Leaf(const char16_t* text, int id, HTREEITEM under = TVI_ROOT) {
    HTREEITEM item = tree.InsertItem(text, under);
    tree.SetItemData(item, static_cast<DWORD_PTR>(id));
    return item;
  }
  // The TRUE asks for the rectangle of the text alone, in client coordinates, which is then turned
  // into the screen point that InjectMouse takes. An item under a collapsed parent has no
  // rectangle, so a test must expand the group before it asks for a nested leaf.
  POINT LabelAt(HTREEITEM item) {
    CRect r;
    EXPECT_TRUE(tree.GetItemRect(item, &r, TRUE));
    tree.ClientToScreen(&r);
    return {r.left + 3, r.CenterPoint().y};
  }
  void Clear() {
    frame.notes.clear();
    panel.notes.clear();
    target.notes.clear();
  }
};

TEST_F(MenuTreeCtrlTest, ExpandAllOpensTheTopLevelGroupsOnly) {
  tree.ExpandAll(TVE_EXPAND);
  EXPECT_TRUE(tree.GetItemState(quotes, TVIS_EXPANDED));
  // This group sits below another one, so ExpandAll must leave it shut.
  EXPECT_FALSE(tree.GetItemState(more, TVIS_EXPANDED));
  tree.ExpandAll(TVE_COLLAPSE);
  EXPECT_FALSE(tree.GetItemState(quotes, TVIS_EXPANDED));
}

TEST_F(MenuTreeCtrlTest, AClickOnALeafPostsItsCommandTwoLevelsUp) {
  tree.ExpandAll(TVE_EXPAND);
  const struct {
    const char* name;
    HTREEITEM item;
    std::vector<Note> posted;
  } cases[] = {{"a leaf", price, {{WM_COMMAND, 101}}},
               {"a top-level leaf", news, {{WM_COMMAND, 102}}},
               {"a group", more, {}}};
  for (const auto& c : cases) {
    Clear();
    menutest::Click(LabelAt(c.item));
    EXPECT_EQ(frame.notes, c.posted) << c.name;
    EXPECT_TRUE(panel.notes.empty()) << c.name;
  }
  // Beside every item nothing is posted.
  Clear();
  // The point is still inside the tree, which covers 100 to 350 on both screen axes, but right of
  // the labels.
  menutest::Click({300, 330});
  EXPECT_TRUE(frame.notes.empty());
}

TEST_F(MenuTreeCtrlTest, ACtrlDragDropsTheLeafOnTheWindowUnderTheMouse) {
  const struct {
    const char* name;
    HTREEITEM item;
    POINT drop;
    bool sent;
  } cases[] = {{"over a window", news, {700, 200}, true},
               {"over empty screen", news, {1500, 900}, false},
               {"a group", quotes, {700, 200}, false}};
  for (const auto& c : cases) {
    Clear();
    InjectKey(WM_KEYDOWN, VK_CONTROL);
    const POINT from = LabelAt(c.item);
    InjectMouse(WM_MOUSEMOVE, from);
    InjectMouse(WM_LBUTTONDOWN, from);
    menutest::Pump();  // the tree takes the capture
    InjectMouse(WM_MOUSEMOVE, {from.x + 30, from.y + 5});
    InjectMouse(WM_MOUSEMOVE, c.drop);
    InjectMouse(WM_LBUTTONUP, c.drop);
    InjectKey(WM_KEYUP, VK_CONTROL);
    menutest::Pump();
    const std::vector<Note> dropped = c.sent ? std::vector<Note>{{WM_MENU_ITEM_DROPPED, 102}} : std::vector<Note>{};
    EXPECT_EQ(target.notes, dropped) << c.name;
    // The point arrives in screen coordinates: a drop at (700, 200) gives low word 700 and high
    // word 200, not the target's own (100, 100).
    if (c.sent) EXPECT_EQ(target.dropPoint, MAKELPARAM(c.drop.x, c.drop.y)) << c.name;
    EXPECT_TRUE(frame.notes.empty()) << c.name;  // no click came of it
    // A null image list means no drag is in progress, so the drag image must be gone after a
    // refused drop too.
    EXPECT_EQ(ImageList_GetDragImage(nullptr, nullptr), nullptr) << c.name;
  }
}

TEST_F(MenuTreeCtrlTest, AGroupShowsItsClosedPictureWhenTheUserCollapsesIt) {
  CRect row;
  ASSERT_TRUE(tree.GetItemRect(quotes, &row, TRUE));
  // Only the row's height comes from the label; x 9 lies left of it, in the indent where a root
  // item has its expand button.
  CPoint button(9, row.CenterPoint().y);
  tree.ClientToScreen(&button);
  int image = -1;
  int selected = -1;
  // The group starts collapsed, so the first click opens it and shows picture 0, and the second
  // closes it and shows picture 1.
  for (const int expected : {0, 1}) {
    menutest::Click(button);
    tree.GetItemImage(quotes, image, selected);
    EXPECT_EQ(image, expected);
    EXPECT_EQ(selected, expected);
  }
}

}  // namespace
