// The tree with custom scroll bars: the bars appear only when the tree has
// something to scroll, follow expansion and scrolling at once, take their
// sizes, and stay the system's without EnableCoolScroll.
#include <gtest/gtest.h>

#include "TreeTestSupport.h"
#include "widgets/trees/CSBTreeCtrl.h"
#include "widgets/trees/CustomScrollState.h"

namespace {

using customscroll::StateOf;
using pumptest::PumpUpToRoot;
using treetest::Click;
using treetest::ParentWnd;

class CSBTreeCtrlTest : public ::testing::Test {
 protected:
  ParentWnd parent;
  CSBTreeCtrl tree;
  HTREEITEM group = nullptr;

  void Create(bool cool) {
    tree.EnableCoolScroll(cool);
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(10, 10, 210, 160), &parent,
                            31));
    tree.SetItemHeight(20);
    group = tree.InsertItem(u"基金");
    for (int i = 0; i < 20; ++i) tree.InsertItem(u"净值", group);
    tree.InsertItem(u"债券");
    PumpUpToRoot();
  }
  bool VertShown() { return StateOf(tree.m_hWnd)->vert.visible; }
  // Clicks the expand button of the group.
  void ClickButton() {
    CRect label;
    tree.GetItemRect(group, &label, TRUE);
    CPoint pt(label.left - tree.GetIndent() / 2 - 2, label.CenterPoint().y);
    UINT flags = 0;
    tree.HitTest(pt, &flags);
    ASSERT_TRUE(flags & TVHT_ONITEMBUTTON);
    tree.ClientToScreen(&pt);
    Click(pt);
  }
};

TEST_F(CSBTreeCtrlTest, ExpandingTallerThanTheWindowShowsTheCustomBarAtOnce) {
  Create(true);
  ASSERT_NE(StateOf(tree.m_hWnd), nullptr);
  EXPECT_EQ(StateOf(tree.m_hWnd)->vert.style, CSBS_HOTTRACKED);
  EXPECT_FALSE(VertShown()) << "everything fits";
  ClickButton();
  EXPECT_TRUE(VertShown());
  CRect client;
  tree.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 200 - 13) << "the bar's 13 pixels";
  // Its values are the tree's: 22 rows, a page of the rows that fit.
  const SCROLLINFO& si = StateOf(tree.m_hWnd)->vert.info;
  EXPECT_EQ(si.nMax, 21);
  EXPECT_EQ(si.nPage, static_cast<UINT>(tree.GetVisibleCount()));
  EXPECT_EQ(si.nPos, 0);
  // Collapsing hides it again.
  ClickButton();
  EXPECT_FALSE(VertShown());
}

TEST_F(CSBTreeCtrlTest, TheCustomBarScrollsTheTreeAndFollowsIt) {
  Create(true);
  ClickButton();
  const RECT bar = customscroll::BarRect(tree.m_hWnd, *StateOf(tree.m_hWnd), SB_VERT);
  const POINT down{bar.left + 5, bar.bottom - 4};
  Click(down);
  EXPECT_EQ(tree.GetFirstVisibleItem(), tree.GetChildItem(group));
  EXPECT_EQ(StateOf(tree.m_hWnd)->vert.info.nPos, 1);
  // Scrolling by the tree itself (the wheel) reaches the bar through the mouse handlers.
  tree.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(StateOf(tree.m_hWnd)->vert.info.nPos, 22 - static_cast<int>(tree.GetVisibleCount()));
}

TEST_F(CSBTreeCtrlTest, SizesOutsideTheRangeAreKeptButNotGiven) {
  Create(true);
  ClickButton();
  const struct {
    int cx, cy;
    int vertThickness;  // what the bar has afterwards
  } cases[] = {{0, 14, 13}, {300, 14, 13}, {10, 12, 10}, {-1, 12, -1}};
  for (const auto& c : cases) {
    tree.SetScrollBarSize(c.cx, c.cy);
    EXPECT_EQ(StateOf(tree.m_hWnd)->vert.thickness, c.vertThickness) << c.cx << "," << c.cy;
  }
  EXPECT_EQ(StateOf(tree.m_hWnd)->vert.arrowLength, 12);
  EXPECT_EQ(StateOf(tree.m_hWnd)->horz.arrowLength, -1);
  EXPECT_EQ(StateOf(tree.m_hWnd)->horz.thickness, 12);
}

TEST_F(CSBTreeCtrlTest, ScrollInfoExReadsTheTreesBarsOnly) {
  Create(true);
  tagSCROLLINFOEX info{};
  SCROLLINFO seeded{};
  seeded.nMax = 77;
  info.si = seeded;
  EXPECT_EQ(tree.GetScrollInfoEx(SB_BOTH, &info, SIF_ALL), 0);
  // The record is packed: its fields are read through a copy.
  const auto read = [&info] { return SCROLLINFO(info.si); };
  EXPECT_EQ(read().nMax, 77) << "left alone";
  EXPECT_EQ(tree.GetScrollInfoEx(SB_VERT, &info, SIF_ALL), 1);
  EXPECT_EQ(read().nPage, 1u) << "nothing to scroll reads as page 1";
  EXPECT_EQ(read().nMax, 0);
  ClickButton();
  EXPECT_EQ(tree.GetScrollInfoEx(SB_VERT, &info, SIF_ALL), 1);
  EXPECT_EQ(read().nMax, 21);
  EXPECT_EQ(tree.SetScrollInfoEx(SB_VERT, &info, TRUE), 1);
}

TEST_F(CSBTreeCtrlTest, WithoutEnablingTheBarsStayTheSystems) {
  Create(false);
  EXPECT_EQ(StateOf(tree.m_hWnd), nullptr);
  ClickButton();
  EXPECT_TRUE(tree.GetStyle() & WS_VSCROLL);
  tree.SetScrollBarSize(14, 14);
  EXPECT_EQ(StateOf(tree.m_hWnd), nullptr);
}

}  // namespace
