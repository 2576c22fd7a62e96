// The auto-size menu tree: one open branch, the size it asks its parent for,
// leaves as commands by click, Enter and Ctrl-drag, its custom bars, and the
// holder window that passes its size requests on.
#include <gtest/gtest.h>

#include "TreeTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/trees/CustomScrollState.h"
#include "widgets/trees/XAutoSizeTree.h"

namespace {

using pumptest::PumpUpToRoot;
using treetest::Click;
using treetest::Mouse;
using treetest::ParentWnd;

// Builds a live tree under a recording parent, drives it with injected mouse and key input, and
// reads the outcome from the messages the parent heard. The tree is declared after the parent, so
// it is destroyed first.
class XAutoSizeTreeTest : public ::testing::Test {
 protected:
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  ParentWnd parent;
  XAutoSizeTree tree;
  // 股票 { 成长 { 大盘成长型基金, 小盘 }, 价值 }, 债券 { 国债 }
  HTREEITEM stocks = nullptr, growth = nullptr, large = nullptr, small = nullptr, value = nullptr, bonds = nullptr,
            treasury = nullptr;

  void SetUp() override {
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(10, 10, 260, 310), &parent,
                            51));
    stocks = Add(u"股票", TVI_ROOT, 0);
    growth = Add(u"成长", stocks, 0);
    large = Add(u"大盘成长型基金", growth, 1201);
    small = Add(u"小盘", growth, 1202);
    value = Add(u"价值", stocks, 1203);
    bonds = Add(u"债券", TVI_ROOT, 0);
    treasury = Add(u"国债", bonds, 1301);
    PumpUpToRoot();
  }
  // Stores the id as item data. Groups carry 0 and leaves a number, which the tests expect back as
  // the wParam of a command or a drop.
  HTREEITEM Add(const char16_t* text, HTREEITEM under, DWORD id) {
    const HTREEITEM item = tree.InsertItem(text, under);
    tree.SetItemData(item, id);
    return item;
  }
  CPoint Screen(CPoint client) {
    tree.ClientToScreen(&client);
    return client;
  }
  CRect Text(HTREEITEM item) {
    CRect r;
    tree.GetItemRect(item, &r, TRUE);
    return r;
  }
  void ClickButton(HTREEITEM item) {
    const CRect label = Text(item);
    // Half an indent left of the label, and one pixel more, lies on the button: with the indent of
    // 10 that is 6 pixels. The cast keeps the subtraction signed.
    Click(Screen(CPoint(label.left - static_cast<int>(tree.GetIndent()) / 2 - 1, label.CenterPoint().y)));
  }
  // The last size request the parent heard.
  CSize Asked() {
    const auto heard = parent.Only(WM_AUTOSIZE_TREE);
    // (-1, -1) stands for no request heard, so it cannot pass for a real size. Otherwise the low
    // word is the width and the high word the height.
    if (heard.empty()) return CSize(-1, -1);
    return CSize(LOWORD(heard.back().wParam), HIWORD(heard.back().wParam));
  }
  // The widest shown text's end + 4, as the tree measures it.
  int WidestEnd() {
    CClientDC dc(&tree);
    // The widths match the tree's only if the same font is measured; the old one goes back before
    // the DC is released.
    CFont* old = dc.SelectObject(GDIResource::Font(0));
    int widest = 0;
    // TVGN_NEXTVISIBLE skips items under closed branches but goes on past the bottom of the
    // window, so scrolled-out rows count too.
    for (HTREEITEM at = tree.GetRootItem(); at; at = tree.GetNextItem(at, TVGN_NEXTVISIBLE)) {
      const CString text = tree.GetItemText(at);
      SIZE size{};
      ::GetTextExtentPoint32(dc.GetSafeHdc(), text, text.GetLength(), &size);
      widest = std::max<int>(widest, Text(at).left + size.cx + 4);
    }
    dc.SelectObject(old);
    return widest;
  }
  bool Open(HTREEITEM item) { return tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED; }
};

TEST_F(XAutoSizeTreeTest, CreationGivesRowsIndentAndFlatCustomBars) {
  EXPECT_EQ(tree.GetItemHeight(), 18);
  EXPECT_EQ(tree.GetIndent(), 10u);
  const auto* bars = customscroll::StateOf(tree.m_hWnd);
  ASSERT_NE(bars, nullptr);
  EXPECT_EQ(bars->vert.style, CSBS_FLAT);
  EXPECT_EQ(bars->vert.thickness, 15);
  EXPECT_EQ(bars->horz.arrowLength, 15);
}

TEST_F(XAutoSizeTreeTest, OpeningABranchClosesTheOtherAndAsksForTheWidestTextPlusTheBar) {
  // A maximum far above the content leaves the request uncut, so the real measurements show.
  tree.SetMaxSize(1000, 1000);
  ClickButton(bonds);
  EXPECT_TRUE(Open(bonds));
  EXPECT_EQ(tree.GetSelectedItem(), bonds) << "an opened branch is selected";
  ClickButton(stocks);
  EXPECT_TRUE(Open(stocks));
  EXPECT_FALSE(Open(bonds)) << "one branch per level";
  ClickButton(growth);
  tree.SelectItem(large);
  // The 15 is the bar's thickness, asked for in the width although the rows fit. The height below
  // is six rows, from the first root to the closed second one: 6 * 18 = 108.
  EXPECT_EQ(Asked().cx, WidestEnd() + 15);
  // Everything shown fits: from the first root to the last shown item.
  EXPECT_EQ(Asked().cy, Text(bonds).bottom - Text(stocks).top);
  CSize shown;
  tree.GetShowSize(shown);
  EXPECT_EQ(shown, Asked());
}

TEST_F(XAutoSizeTreeTest, AWidthBeyondTheMaximumAddsTheHorizontalBar) {
  // 20 is narrower than the texts, so the height grows by the horizontal bar: four rows shown, 4 *
  // 18 + 15 = 87.
  tree.SetMaxSize(20, 1000);
  ClickButton(stocks);
  EXPECT_EQ(Asked().cy, Text(bonds).bottom - Text(stocks).top + 15);
  // No maximum at all: the item alone, with the bar.
  tree.SetMaxSize(0, 0);
  tree.SelectItem(value);
  EXPECT_EQ(Asked().cy, 18 + 15);
}

TEST_F(XAutoSizeTreeTest, AMaximumOfOneRowAsksForTheSelectedRowOnly) {
  // One pixel is less than a row, yet the answer is a whole row of 18. The wide maximum keeps the
  // horizontal bar out of the sum.
  tree.SetMaxSize(1000, 1);
  ClickButton(stocks);
  tree.SelectItem(value);
  EXPECT_EQ(Asked().cy, 18);
}

TEST_F(XAutoSizeTreeTest, LeavesAreCommandsByClickAndEnterButBranchesAreNot) {
  ClickButton(stocks);
  // Drops what opening the branch caused. Of the four actions that follow, the click and the Enter
  // on the leaf give 1203; the click and the Enter on a branch must add nothing, nor may selecting
  // by code.
  parent.heard.clear();
  Click(Screen(Text(value).CenterPoint()));
  Click(Screen(Text(growth).CenterPoint()));
  tree.SelectItem(value);
  tree.SetFocus();
  InjectKey(WM_KEYDOWN, VK_RETURN);
  PumpUpToRoot();
  tree.SelectItem(stocks);
  InjectKey(WM_KEYDOWN, VK_RETURN);
  PumpUpToRoot();
  const auto commands = parent.Only(WM_COMMAND);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].wParam, 1203u);
  EXPECT_EQ(commands[1].wParam, 1203u);
}

// A window of ours that hears dropped leaves.
class LeafDropTarget : public CWnd {
 public:
  LeafDropTarget() {
    CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 700, 100, 200, 200, nullptr, nullptr);
  }
  // Destroys the window while this class's part still exists, so messages sent during the teardown
  // still find the override and its vector.
  ~LeafDropTarget() override { DestroyWindow(); }
  std::vector<std::pair<WPARAM, LPARAM>> drops;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MENU_ITEM_DROPPED) drops.emplace_back(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(XAutoSizeTreeTest, ACtrlDragOfALeafDropsItsDataOnOurWindowUnderThePointer) {
  LeafDropTarget target;
  tree.EnableTrackDrag(&parent);
  ClickButton(stocks);
  // Ctrl goes down before the press and stays down through both drags, so the second is refused
  // for starting on a branch and not for want of the key.
  InjectKey(WM_KEYDOWN, VK_CONTROL);
  Mouse(WM_LBUTTONDOWN, Screen(Text(value).CenterPoint()));
  Mouse(WM_MOUSEMOVE, {750, 150});
  Mouse(WM_LBUTTONUP, {750, 150});
  ASSERT_EQ(target.drops.size(), 1u);
  EXPECT_EQ(target.drops[0].first, 1203u);
  // The point comes in screen coordinates: inside the popup at (700, 100) it would be (50, 50).
  EXPECT_EQ(target.drops[0].second, MAKELPARAM(750, 150));
  // A branch starts no drag.
  Mouse(WM_LBUTTONDOWN, Screen(Text(growth).CenterPoint()));
  Mouse(WM_MOUSEMOVE, {750, 150});
  Mouse(WM_LBUTTONUP, {750, 150});
  InjectKey(WM_KEYUP, VK_CONTROL);
  EXPECT_EQ(target.drops.size(), 1u);
}

TEST_F(XAutoSizeTreeTest, ATallOpenBranchShowsTheCustomBarAndLinesUpAfterHalfASecond) {
  tree.SetMaxSize(1000, 90);
  // With the first leaf this makes 31 leaves and two roots, 33 rows or 594 pixels in a window 300
  // high, so the vertical bar has to appear.
  for (int i = 0; i < 30; ++i) Add(u"国债期货", bonds, 1400 + i);
  ClickButton(bonds);
  EXPECT_TRUE(customscroll::StateOf(tree.m_hWnd)->vert.visible);
  // The open branch is too tall, so the leaf alone is shown: it moves to the first row.
  tree.SelectItem(treasury);
  CSize shown;
  tree.GetShowSize(shown);
  EXPECT_EQ(shown.cy, 18);
  CRect row;
  tree.GetItemRect(treasury, &row, FALSE);
  // The leaf is still the third row, below both roots, so its bottom is 54.
  EXPECT_EQ(row.bottom, 3 * 18);
  // 499 ms and then 1 ms pin the delay to exactly 500. The pump after each step lets a due timer
  // message arrive.
  clock.Advance(499);
  PumpUpToRoot();
  tree.GetItemRect(treasury, &row, FALSE);
  EXPECT_EQ(row.bottom, 3 * 18);
  clock.Advance(1);
  PumpUpToRoot();
  tree.GetItemRect(treasury, &row, FALSE);
  EXPECT_EQ(row.bottom, 18);
}

TEST_F(XAutoSizeTreeTest, TheHolderPassesSizeRequestsOnAndPlacesItsTree) {
  CSmartSizeTreeCtrl holder(&parent);
  ASSERT_TRUE(holder.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, 300, 10, 200, 150,
                              parent.m_hWnd, nullptr));
  const HTREEITEM group = holder.InsertItem(u"组合");
  holder.SetItemData(holder.InsertItem(u"收益", group), 77);
  EXPECT_TRUE(holder.ItemHasChildren(group));
  parent.heard.clear();
  // Sent straight to the holder, as its tree would. The list was cleared first, so the one request
  // the parent hears is this one passed on.
  EXPECT_EQ(holder.SendMessage(WM_AUTOSIZE_TREE, MAKEWPARAM(120, 40), 0), 1);
  ASSERT_EQ(parent.Only(WM_AUTOSIZE_TREE).size(), 1u);
  holder.SetActive(16);
  // This rectangle hides the fixture's tree of the same name; the tree measured here is the
  // holder's own, which fills the 200 by 150 window.
  CRect tree;
  holder.Tree().GetWindowRect(&tree);
  EXPECT_EQ(tree.Width(), 200);
  EXPECT_EQ(tree.Height(), 150);
  EXPECT_EQ(::GetFocus(), holder.Tree().m_hWnd);
  holder.DestroyWindow();
}

}  // namespace
