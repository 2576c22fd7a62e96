// The check-box tree: smart check boxes as tables of marks, images and
// counts; enabling and its cascade; expansion records, traversal and search;
// then the mouse, keys, label editing, tool tips and drawing on a shown tree.
#include <gtest/gtest.h>

#include "TreeTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/backend/Headless.h"
#include "widgets/trees/XHtmlTree.h"

namespace {

using pumptest::PumpUpToRoot;
using treetest::Click;
using treetest::Mouse;
using treetest::ParentWnd;

// One message as the parent heard it. The item is copied out of the structure behind wParam, so
// nothing here depends on that pointer after the call.
struct Told {
  UINT message;
  HTREEITEM item;
  LPARAM lParam;
};

// Reaches the tip decisions, which the tree keeps to itself.
class ProbeTree : public CXHtmlTree {
 public:
  using CXHtmlTree::OnToolTipText;
  using CXHtmlTree::PreDisplayToolTip;
};

// Gives each test a parent that logs the tree's messages and a tree not yet created: a test calls
// Create first, choosing style, smart mode and size. Most checks then read the item records, the
// state images and the log.
class XHtmlTreeTest : public ::testing::Test {
 protected:
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  // The parent is 600 wide, which the tip width test relies on, and starts at (100, 100), so the
  // point (5, 5) is outside it.
  ParentWnd parent{RECT{100, 100, 700, 600}};
  ProbeTree tree;
  // 基金 { 股票型 { 成长, 积极, 增长 }, 债券型 { 国债 } }
  HTREEITEM root = nullptr, stocks = nullptr, s1 = nullptr, s2 = nullptr, s3 = nullptr, bonds = nullptr,
            b1 = nullptr;
  std::vector<Told> told;  // the registered messages
  int clicks = 0;          // NM_CLICK reaching the parent's own map

  void SetUp() override {
    // Returning true makes result the answer; returning false leaves the message to the parent's
    // own handling, so a counted click still goes on to it.
    parent.answer = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
      if (message == WM_XHTMLTREE_CHECKBOX_CLICKED || message == WM_XHTMLTREE_ITEM_EXPANDED ||
          message == WM_XHTMLTREE_DISPLAY_TOOLTIP || message == WM_XHTMLTREE_INIT_TOOLTIP) {
        // The structure must name this tree and its id 41 in each message logged, so that is
        // checked here once for all the tests.
        const auto* data = reinterpret_cast<const XHTMLTREEMSGDATA*>(wParam);
        EXPECT_EQ(data->hCtrl, tree.m_hWnd);
        EXPECT_EQ(data->nCtrlId, 41u);
        told.push_back({message, data->hItem, lParam});
        result = 0;
        return true;
      }
      if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NM_CLICK) ++clicks;
      if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TVN_ENDLABELEDIT) {
        // Without TRUE in answer to the end of an edit, the control would throw the new text away.
        result = TRUE;  // the parent takes edited texts
        return true;
      }
      return false;
    };
  }
  // Inserts seven items, a root with two groups of three leaves and one leaf, so the root has six
  // descendants. The branches stay closed until a test opens them.
  void Create(DWORD style = TVS_CHECKBOXES, bool smart = true, CRect rect = CRect(10, 10, 310, 260)) {
    tree.SetSmartCheckBox(smart);
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | style, rect, &parent, 41));
    tree.SetSmartCheckBox(smart);
    root = tree.InsertItem(u"基金");
    stocks = tree.InsertItem(u"股票型", root);
    s1 = tree.InsertItem(u"成长", stocks);
    s2 = tree.InsertItem(u"积极", stocks);
    s3 = tree.InsertItem(u"增长", stocks);
    bonds = tree.InsertItem(u"债券型", root);
    b1 = tree.InsertItem(u"国债", bonds);
    PumpUpToRoot();
  }
  // The state image index sits in bits 12 to 15 of the item state. It may combine the mark with
  // the hot or disabled variant, so the tests compare it with sums or bits.
  int Image(HTREEITEM item) { return static_cast<int>(tree.GetItemState(item, TVIS_STATEIMAGEMASK) >> 12); }
  // Counts checked descendants at any depth, not just direct children. The item needs a live
  // record.
  int Checked(HTREEITEM item) { return tree.GetItemDataStruct(item)->nCheckedChildren; }
  size_t CountTold(UINT message) {
    return static_cast<size_t>(std::count_if(told.begin(), told.end(), [&](const Told& t) { return t.message == message; }));
  }
  CPoint Screen(CPoint client) {
    tree.ClientToScreen(&client);
    return client;
  }
  // The middle of an item's check box, in client coordinates.
  CPoint Box(HTREEITEM item) {
    // Scrolling comes first because it moves the rows; a rectangle taken before it would be stale.
    // Eight pixels left of the text is inside the check box.
    tree.EnsureVisible(item);
    CRect label;
    tree.CTreeCtrl::GetItemRect(item, &label, TRUE);
    return {label.left - 8, label.CenterPoint().y};
  }
  CPoint Label(HTREEITEM item) {
    tree.EnsureVisible(item);
    // Calls the base class by name to measure the control's own text rectangle; 4 pixels in from
    // its left is on the text.
    CRect label;
    tree.CTreeCtrl::GetItemRect(item, &label, TRUE);
    return {label.left + 4, label.CenterPoint().y};
  }
  void Key(UINT vk) {
    tree.SetFocus();
    InjectKey(WM_KEYDOWN, vk);
    InjectKey(WM_KEYUP, vk);
    PumpUpToRoot();
  }
};

TEST_F(XHtmlTreeTest, SmartParentsFollowTheirDescendants) {
  Create();
  EXPECT_EQ(tree.GetItemDataStruct(root)->nChildren, 6);
  EXPECT_EQ(tree.GetItemDataStruct(stocks)->nChildren, 3);
  tree.SetCheck(s1);
  // The null in the first row means no further check, since the first leaf is already on. The last
  // row's 4 is the three leaves plus their group.
  const struct {
    const char* name;
    HTREEITEM check;
    int stocksImage;
    BOOL stocksCheck;
    int rootChecked;
  } steps[] = {{"one of three", nullptr, CXHtmlTree::kPartlyChecked, FALSE, 1},
               {"two of three", s2, CXHtmlTree::kPartlyChecked, FALSE, 2},
               // The third leaf turns the group on: the root counts the leaf and the group.
               {"all three", s3, CXHtmlTree::kChecked, TRUE, 4}};
  for (const auto& s : steps) {
    if (s.check) tree.SetCheck(s.check);
    EXPECT_EQ(Image(stocks), s.stocksImage) << s.name;
    EXPECT_EQ(tree.GetCheck(stocks), s.stocksCheck) << s.name;
    EXPECT_EQ(Checked(root), s.rootChecked) << s.name;
  }
  EXPECT_TRUE(tree.GetItemDataStruct(stocks)->bChecked);
  EXPECT_EQ(Image(root), CXHtmlTree::kPartlyChecked);
  EXPECT_EQ(tree.GetCheckedCount(), 4);
  EXPECT_EQ(tree.GetChildrenCheckedCount(), 4);
  // The root is only partly checked and so does not count as checked; the group is the first that
  // does. After the last leaf there is nothing checked, and going back from the second group meets
  // that leaf.
  EXPECT_EQ(tree.GetFirstCheckedItem(), stocks);
  EXPECT_EQ(tree.GetNextCheckedItem(s3), nullptr);
  EXPECT_EQ(tree.GetPrevCheckedItem(bonds), s3);
}

TEST_F(XHtmlTreeTest, CheckingAPartlyCheckedParentReachesEveryEnabledDescendant) {
  Create();
  tree.SetCheck(s1);
  // Leaves one leaf on, one off and one disabled, so checking the group has to skip the first,
  // change the second and pass over the third.
  tree.EnableItem(s3, FALSE);
  EXPECT_EQ(Image(s3), CXHtmlTree::kUnchecked + CXHtmlTree::kDisabled);
  tree.SetCheck(stocks, TRUE);
  EXPECT_TRUE(tree.GetCheck(s1));
  EXPECT_TRUE(tree.GetCheck(s2));
  EXPECT_FALSE(tree.GetItemDataStruct(s3)->bChecked) << "a disabled item keeps its mark";
  EXPECT_EQ(Image(s2), CXHtmlTree::kChecked);
  tree.SetCheck(s3, TRUE);
  EXPECT_FALSE(tree.GetItemDataStruct(s3)->bChecked) << "nor can it be checked";
  tree.EnableItem(s3, TRUE);
  tree.SetCheck(s3, TRUE);
  tree.SetCheck(stocks, FALSE);
  for (HTREEITEM item : {stocks, s1, s2, s3}) EXPECT_FALSE(tree.GetCheck(item));
  EXPECT_EQ(Checked(root), 0);
  // The whole tree from its roots.
  tree.CheckAll(TRUE);
  // Seven is the whole tree: the root, both groups and four leaves.
  EXPECT_EQ(tree.GetCheckedCount(), 7);
  EXPECT_EQ(Image(root), CXHtmlTree::kChecked);
  tree.CheckAll(FALSE);
  EXPECT_EQ(tree.GetCheckedCount(), 0);
}

// Unchecking everything used to stop at a partly checked root: its own mark
// was already off, so nothing travelled down. The fixture checks one leaf of
// one group and the whole other group, leaving the root partly checked.
TEST_F(XHtmlTreeTest, UncheckingAllLeavesNothingCheckedOrPartlyChecked) {
  Create();
  tree.SetCheck(s1);
  tree.SetCheck(bonds);
  ASSERT_EQ(Image(root), CXHtmlTree::kPartlyChecked);
  tree.CheckAll(FALSE);
  EXPECT_EQ(tree.GetCheckedCount(), 0);
  // Each item is checked three ways, because the mark, the picture and the count are kept apart: a
  // partly checked box has its mark off but its picture and count not cleared.
  for (HTREEITEM item : {root, stocks, s1, s2, s3, bonds, b1}) {
    EXPECT_FALSE(tree.GetItemDataStruct(item)->bChecked);
    EXPECT_EQ(Image(item), CXHtmlTree::kUnchecked);
    EXPECT_EQ(Checked(item), 0);
  }
}

TEST_F(XHtmlTreeTest, InsertingAndDeletingKeepTheCountsRight) {
  Create();
  // Checking the group takes its one leaf along, so the root counts 2.
  tree.SetCheck(bonds, TRUE);
  EXPECT_TRUE(tree.GetCheck(bonds));
  EXPECT_EQ(Checked(root), 2);
  // An unchecked newcomer turns a fully checked parent off; the root loses the parent.
  const HTREEITEM b2 = tree.InsertItem(u"企业债", bonds);
  EXPECT_FALSE(tree.GetItemDataStruct(bonds)->bChecked);
  EXPECT_EQ(Image(bonds), CXHtmlTree::kPartlyChecked);
  EXPECT_EQ(Checked(root), 1);
  EXPECT_EQ(tree.GetItemDataStruct(root)->nChildren, 7);
  // Deleting the checked leaf lowers every ancestor's checked count; the unchecked one only the sizes.
  tree.DeleteItem(b1);
  EXPECT_EQ(Checked(bonds), 0);
  EXPECT_EQ(Checked(root), 0);
  EXPECT_EQ(tree.GetItemDataStruct(root)->nChildren, 6);
  // With this leaf on, deleting the unchecked newcomer must lower the size to 5 and leave the
  // checked count at 1. It also gives the branch deletion below a checked item to subtract.
  tree.SetCheck(s1);
  tree.DeleteItem(b2);
  EXPECT_EQ(Checked(root), 1);
  EXPECT_EQ(tree.GetItemDataStruct(root)->nChildren, 5);
  // A branch goes whole.
  tree.DeleteItem(stocks);
  // The root and the second group remain, so the root has one descendant, and the deleted leaf no
  // longer has a record.
  EXPECT_EQ(tree.GetCount(), 2u);
  EXPECT_EQ(tree.GetItemDataStruct(s1), nullptr);
  EXPECT_EQ(tree.GetItemDataStruct(root)->nChildren, 1);
  EXPECT_EQ(Checked(root), 0);
  tree.DeleteAllItems();
  EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(XHtmlTreeTest, EveryCheckIsToldEvenWithoutAChangeButNotForADisabledItem) {
  Create(TVS_CHECKBOXES, false);
  tree.SetCheck(s1, TRUE);
  tree.SetCheck(s1, TRUE);
  tree.EnableItem(s2, FALSE);
  tree.SetCheck(s2, TRUE);
  // Two calls on the first leaf give two messages though the second changes nothing; the call on
  // the disabled leaf gives none.
  ASSERT_EQ(CountTold(WM_XHTMLTREE_CHECKBOX_CLICKED), 2u);
  EXPECT_EQ(told[1].item, s1);
  EXPECT_EQ(told[1].lParam, TRUE);
  // Outside smart mode a parent's mark is its own, and deleting a checked child leaves it so.
  EXPECT_FALSE(tree.GetCheck(stocks));
  tree.DeleteItem(s1);
  EXPECT_FALSE(tree.GetCheck(stocks));
  // Six descendants less the deleted one. The disabled leaf is still there and is the 1 counted
  // below.
  EXPECT_EQ(tree.GetChildrenCount(nullptr), 5) << "the first root's descendants";
  EXPECT_EQ(tree.GetChildrenDisabledCount(stocks), 1);
}

TEST_F(XHtmlTreeTest, EnablingABranchCascadesAndADisabledItemIsNeverSelected) {
  Create();
  EXPECT_TRUE(tree.EnableBranch(stocks, FALSE));
  for (HTREEITEM item : {stocks, s1, s2, s3}) EXPECT_FALSE(tree.IsEnabled(item));
  // The group itself is among the four, with its three leaves.
  EXPECT_EQ(tree.GetChildrenDisabledCount(root), 4);
  EXPECT_FALSE(tree.EnableItem(s1, TRUE));
  EXPECT_TRUE(tree.EnableItem(nullptr, TRUE)) << "no record answers TRUE";
  tree.SelectItem(bonds);
  // The call answers TRUE although the selection stays where it was, so a caller has to ask for
  // the selected item to learn the outcome.
  EXPECT_TRUE(tree.SelectItem(s2));
  EXPECT_EQ(tree.GetSelectedItem(), bonds);
  // Not by the control either.
  tree.CTreeCtrl::SelectItem(s2);
  EXPECT_EQ(tree.GetSelectedItem(), bonds);
}

TEST_F(XHtmlTreeTest, ExpansionIsRecordedAndTold) {
  Create();
  tree.Expand(root, TVE_EXPAND);
  // The branch is already open, so this second call adds no message; the toggle then closes it and
  // gives the second one. Having been expanded once stays on record after closing.
  tree.Expand(root, TVE_EXPAND);
  EXPECT_TRUE(tree.IsExpanded(root));
  EXPECT_TRUE(tree.GetHasBeenExpanded(root));
  EXPECT_EQ(CountTold(WM_XHTMLTREE_ITEM_EXPANDED), 1u);
  tree.Expand(root, TVE_TOGGLE);
  EXPECT_FALSE(tree.IsExpanded(root));
  EXPECT_TRUE(tree.GetHasBeenExpanded(root));
  EXPECT_FALSE(tree.IsExpanded(s1)) << "a leaf is never expanded";
  tree.ExpandAll();
  for (HTREEITEM item : {root, stocks, bonds}) EXPECT_TRUE(tree.IsExpanded(item));
  EXPECT_EQ(tree.GetSelectedItem(), root);
  tree.CollapseAll();
  for (HTREEITEM item : {root, stocks, bonds}) EXPECT_FALSE(tree.IsExpanded(item));
  // Two from the single calls, three groups opened and three closed: 8 in all.
  EXPECT_EQ(CountTold(WM_XHTMLTREE_ITEM_EXPANDED), 2u + 3u + 3u);
  // A disabled item keeps its record, but the control still opens it.
  tree.EnableItem(bonds, FALSE);
  tree.Expand(bonds, TVE_EXPAND);
  // IsExpanded answers from the item's record, while the state flag below comes from the control.
  // For a disabled item the two may differ.
  EXPECT_FALSE(tree.IsExpanded(bonds));
  EXPECT_TRUE(tree.GetItemState(bonds, TVIS_EXPANDED) & TVIS_EXPANDED);
}

TEST_F(XHtmlTreeTest, TraversalAndWholeWordSearch) {
  Create();
  // Depth first, parents before children. Both directions are walked while the branches are
  // closed, so the order does not depend on what is open.
  const std::vector<HTREEITEM> order = {root, stocks, s1, s2, s3, bonds, b1};
  for (size_t i = 0; i + 1 < order.size(); ++i) {
    EXPECT_EQ(tree.GetNextItem(order[i]), order[i + 1]) << i;
    EXPECT_EQ(tree.GetPrevItem(order[i + 1]), order[i]) << i;
  }
  EXPECT_EQ(tree.GetLastItem(nullptr), b1);
  // The root is level 0 and its groups level 1.
  EXPECT_EQ(tree.GetIndentLevel(s2), 2);
  CStringArray texts;
  std::vector<HTREEITEM> items;
  EXPECT_TRUE(tree.GetItemPath(s2, texts, items));
  EXPECT_EQ(items, (std::vector<HTREEITEM>{root, stocks, s2}));
  EXPECT_EQ(texts[2], CString(u"积极"));

  // Three traps for whole words: the word runs on into more letters, an underscore before it
  // counts as part of the word, and the last one matches but for its capital. They follow the
  // second group in this order.
  const HTREEITEM network = tree.InsertItem(u"network", root);
  const HTREEITEM underscored = tree.InsertItem(u"my_net", root);
  const HTREEITEM asset = tree.InsertItem(u"Net asset", root);
  CString net = u"net";
  // The search leaves out its starting item: upwards from the last one it finds the neighbour
  // above, and downwards it has to wrap to find anything.
  const struct {
    const char* name;
    BOOL matchCase, down, wholeWord, wrap;
    HTREEITEM start, found;
  } cases[] = {
      {"whole word skips network and my_net", FALSE, TRUE, TRUE, FALSE, root, asset},
      {"any match finds network first", FALSE, TRUE, FALSE, FALSE, root, network},
      {"case kept: Net is not net", TRUE, TRUE, TRUE, FALSE, root, nullptr},
      {"the end without wrap", FALSE, TRUE, TRUE, FALSE, asset, nullptr},
      {"the end with wrap comes round", FALSE, TRUE, FALSE, TRUE, asset, network},
      {"upwards", FALSE, FALSE, FALSE, FALSE, asset, underscored},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tree.FindItem(net, c.matchCase, c.down, c.wholeWord, c.wrap, c.start), c.found) << c.name;
  CString empty;
  EXPECT_EQ(tree.FindItem(empty, FALSE, TRUE, FALSE, TRUE, root), nullptr);
}

TEST_F(XHtmlTreeTest, ItemAttributesAnswerThePreviousValue) {
  Create();
  // The previous value of an item with no colour of its own is -1, while a null item gives 0.
  EXPECT_EQ(tree.SetItemTextColor(s1, RGB(255, 0, 0)), static_cast<COLORREF>(-1));
  EXPECT_EQ(tree.GetItemTextColor(s1), RGB(255, 0, 0));
  EXPECT_EQ(tree.SetItemBold(s1, TRUE), FALSE);
  EXPECT_TRUE(tree.GetItemBold(s1));
  tree.SetItemNote(s1, u"成长型基金", 150);
  EXPECT_EQ(tree.GetItemNote(s1), CString(u"成长型基金"));
  EXPECT_EQ(tree.GetItemNoteWidth(s1), 150);
  EXPECT_EQ(tree.GetItemNoteWidth(s2), 0);
  EXPECT_EQ(tree.SetItemTextColor(nullptr, 1), 0u);
  // A leaf has no descendants, so 0 - 5 is held at 0.
  EXPECT_EQ(tree.IncrementChildren(s1, -5), 0) << "never below 0";
  // A prepared record gives its marks and look, not its note.
  XHTMLTREEDATA prepared;
  prepared.bChecked = TRUE;
  prepared.ds.bBold = TRUE;
  prepared.strNote = u"不复制";
  TVINSERTSTRUCT ins{root, TVI_LAST, {}};
  // The mask names the text alone, so the control ignores the other fields. The cast is needed
  // because pszText is not const, though an insertion only reads it.
  ins.item.mask = TVIF_TEXT;
  ins.item.pszText = const_cast<LPTSTR>(u"货币型");
  const HTREEITEM money = tree.InsertItem(&ins, &prepared);
  EXPECT_TRUE(tree.GetCheck(money));
  EXPECT_TRUE(tree.GetItemBold(money));
  EXPECT_TRUE(tree.GetItemNote(money).IsEmpty());
  // The mark from the prepared record reaches the ancestors as well: the root counts the new item.
  EXPECT_EQ(Checked(root), 1);
}

TEST_F(XHtmlTreeTest, ClicksOnBoxesToggleAndSelectButNotOnAReadOnlyTree) {
  Create();
  // Both levels must be open, since the clicks need rows that are shown.
  tree.Expand(root, TVE_EXPAND);
  tree.Expand(stocks, TVE_EXPAND);
  EXPECT_NE(tree.SendMessage(TVM_GETIMAGELIST, TVSIL_STATE), 0);
  UINT flags = 0;
  EXPECT_EQ(tree.HitTest(Box(s2), &flags), s2);
  ASSERT_TRUE(flags & TVHT_ONITEMSTATEICON);
  Click(Screen(Box(s2)));
  EXPECT_TRUE(tree.GetCheck(s2));
  EXPECT_EQ(tree.GetSelectedItem(), s2) << "the selection follows the check";
  // The pointer still rests on the box after the click, so the hot bit is set along with the mark.
  EXPECT_EQ(Image(s2), CXHtmlTree::kChecked | CXHtmlTree::kHot);
  EXPECT_EQ(clicks, 1);
  // A partly checked group checks everything below it.
  Click(Screen(Box(stocks)));
  EXPECT_TRUE(tree.GetCheck(s1) && tree.GetCheck(s3));
  // Space toggles the selected item.
  Key(VK_SPACE);
  EXPECT_FALSE(tree.GetCheck(stocks));
  tree.SetReadOnly(TRUE);
  clicks = 0;
  const size_t before = told.size();
  Click(Screen(Box(s1)));
  EXPECT_FALSE(tree.GetCheck(s1));
  EXPECT_EQ(clicks, 0) << "the parent hears nothing";
  EXPECT_EQ(told.size(), before);
  // The pointer leaving the tree takes the hot box away.
  Mouse(WM_MOUSEMOVE, Screen(Box(s1)));
  EXPECT_TRUE(Image(s1) & CXHtmlTree::kHot);
  // This point is outside the tree, which therefore gets no move of its own. The clock step and
  // the pump give it time to notice that the pointer has gone.
  Mouse(WM_MOUSEMOVE, {5, 5});
  clock.Advance(100);
  PumpUpToRoot();
  EXPECT_FALSE(Image(s1) & CXHtmlTree::kHot);
}

TEST_F(XHtmlTreeTest, DisabledItemsAreSteppedOverAndClicksOnThemGoNowhere) {
  Create();
  tree.Expand(root, TVE_EXPAND);
  tree.Expand(stocks, TVE_EXPAND);
  // The disabled leaf lies between two enabled ones, so Down must go from the first to the third
  // and Up back again.
  tree.EnableItem(s2, FALSE);
  tree.SelectItem(s1);
  Click(Screen(Label(s2)));
  EXPECT_EQ(tree.GetSelectedItem(), s1);
  Key(VK_DOWN);
  EXPECT_EQ(tree.GetSelectedItem(), s3);
  Key(VK_UP);
  EXPECT_EQ(tree.GetSelectedItem(), s1);
  // Right and left open and close a group of the selected item.
  tree.SelectItem(bonds);
  Key(VK_RIGHT);
  EXPECT_TRUE(tree.IsExpanded(bonds));
  Key(VK_LEFT);
  EXPECT_FALSE(tree.IsExpanded(bonds));
  // The numeric keypad's asterisk opens the branch under the selection, which Left had just
  // closed.
  Key(VK_MULTIPLY);
  EXPECT_TRUE(tree.IsExpanded(bonds));
}

TEST_F(XHtmlTreeTest, ASecondClickOnTheSelectedLabelEditsItAfterTheRelease) {
  Create(TVS_CHECKBOXES | TVS_EDITLABELS);
  tree.Expand(root, TVE_EXPAND);
  tree.SelectItem(stocks);
  PumpUpToRoot();
  const CPoint label = Screen(Label(stocks));
  Mouse(WM_LBUTTONDOWN, label);
  // Time alone must not open the editor while the button is held; the same 100 ms after the
  // release does.
  clock.Advance(100);
  PumpUpToRoot();
  EXPECT_EQ(tree.GetEditControl(), nullptr) << "the button is still down";
  Mouse(WM_LBUTTONUP, label);
  clock.Advance(100);
  PumpUpToRoot();
  HWND edit = tree.GetEditControl();
  ASSERT_NE(edit, nullptr);
  // The editor hugs the label and reaches the client's right edge.
  CRect r;
  ::GetWindowRect(edit, &r);
  tree.ScreenToClient(&r);
  CRect client;
  tree.GetClientRect(&client);
  EXPECT_EQ(r.right, client.right - 1);
  // The editor starts with its whole text selected, so one typed letter replaces it. Enter ends
  // the edit, and the fixture's parent accepts the result.
  InjectChar(u'A');
  PumpUpToRoot();
  InjectKey(WM_KEYDOWN, VK_RETURN);
  PumpUpToRoot();
  EXPECT_EQ(tree.GetItemText(stocks), CString(u"A"));
  // Released beside the label: no editor.
  const CPoint beside = Screen(CPoint(client.right - 5, Label(stocks).y));
  Mouse(WM_LBUTTONDOWN, beside);
  Mouse(WM_LBUTTONUP, beside);
  clock.Advance(100);
  PumpUpToRoot();
  EXPECT_EQ(tree.GetEditControl(), nullptr);
  // A read-only tree edits nothing.
  tree.SetReadOnly(TRUE);
  EXPECT_EQ(tree.EditLabel(stocks), nullptr);
}

TEST_F(XHtmlTreeTest, TipsShowNotesOrClippedTextsAndTheirWidthFollowsTheTree) {
  Create(TVS_CHECKBOXES, true, CRect(10, 10, 250, 260));  // 240 wide in a parent 600 wide
  tree.Initialize(TRUE, TRUE);
  EXPECT_EQ(tree.GetDefaultTipWidth(), 300) << "180 is below 200: half the parent";
  // Three quarters of 400 is also 300, but this time it comes from the tree and not the parent.
  // The width goes back to 240 afterwards so that the long text is clipped.
  tree.MoveWindow(10, 10, 400, 250);
  EXPECT_EQ(tree.GetDefaultTipWidth(), 300) << "three quarters of the tree";
  tree.MoveWindow(10, 10, 240, 250);
  const HTREEITEM shortText = tree.InsertItem(u"短");
  const CString longString(u'长', 60);
  const HTREEITEM longText = tree.InsertItem(longString);
  const HTREEITEM noted = tree.InsertItem(u"注");
  const CString note(u'注', 100);
  tree.SetItemNote(noted, note);
  // Painting creates the tip bands and records where each text ends, so it has to happen before
  // those are checked.
  tree.UpdateWindow();
  EXPECT_EQ(CountTold(WM_XHTMLTREE_INIT_TOOLTIP), 1u) << "bands made at the first paint";
  EXPECT_GT(tree.GetItemDataStruct(longText)->ds.nRightX, 240);
  // Moves the pointer onto the label first, as the tree decides by the item under it. The marker
  // text stands for a refused tip and differs from the texts used here.
  const auto tipOver = [&](HTREEITEM item) {
    Mouse(WM_MOUSEMOVE, Screen(Label(item)));
    CString text;
    return tree.PreDisplayToolTip(TRUE, text) ? text : CString(u"<none>");
  };
  EXPECT_EQ(tipOver(shortText), CString(u"<none>")) << "it fits";
  EXPECT_EQ(tipOver(longText), longString) << "clipped: its whole text";
  EXPECT_EQ(tipOver(noted), note);
  // The tip itself, after its delay, with the note cut to 78 characters.
  told.clear();
  clock.Advance(2000);
  PumpUpToRoot();
  EXPECT_EQ(CountTold(WM_XHTMLTREE_DISPLAY_TOOLTIP), 1u);
  EXPECT_TRUE(::IsWindowVisible(tree.GetToolTips()->m_hWnd));
  // A text request built by hand, with lpszText pointing at its own szText. That buffer holds 80
  // characters, so the note of 100 cut to 78 fits with its terminator.
  NMTTDISPINFOW request{};
  request.hdr = {tree.GetToolTips()->m_hWnd, 10000, TTN_NEEDTEXTW};
  request.lpszText = request.szText;
  LRESULT result = 0;
  EXPECT_TRUE(tree.OnToolTipText(10000, &request.hdr, &result));
  EXPECT_EQ(CString(request.szText), CString(u'注', 78));
  // The parent may refuse a tip.
  parent.answer = [](UINT message, WPARAM, LPARAM, LRESULT& answer) {
    answer = 1;
    return message == WM_XHTMLTREE_DISPLAY_TOOLTIP;
  };
  CString text;
  EXPECT_FALSE(tree.PreDisplayToolTip(TRUE, text));
}

TEST_F(XHtmlTreeTest, ItemsDrawInTheirColoursAndADisabledTreeGreys) {
  Create();
  tree.Expand(root, TVE_EXPAND);
  tree.SetItemTextColor(stocks, RGB(255, 0, 0));
  tree.UpdateWindow();
  PumpUpToRoot();
  const CRect row = [&] {
    CRect r;
    tree.CTreeCtrl::GetItemRect(stocks, &r, TRUE);
    return r;
  }();
  // Glyph edges blend into the background, so ink is counted by its hue.
  const auto redInk = [&] {
    // The global qualifier is needed because the fixture's method Image hides the type of the same
    // name.
    const ::Image shot = CaptureClient(tree.m_hWnd);
    int n = 0;
    for (int x = row.left; x < row.left + 60; ++x)
      for (int y = row.top; y < row.bottom; ++y) {
        // Asks for strong red with little green and blue, which the pale background and dark text
        // of the other rows do not meet.
        const COLORREF c = shot.At(x, y);
        n += GetRValue(c) > 200 && GetGValue(c) < 120 && GetBValue(c) < 120;
      }
    return n;
  };
  EXPECT_GT(redInk(), 5);
  EXPECT_EQ(tree.GetItemDataStruct(stocks)->ds.nRightX > row.left, true);
  tree.EnableWindow(FALSE);
  tree.UpdateWindow();
  PumpUpToRoot();
  // A point 100 pixels past the label's start, clear of its short text, shows the grey background
  // of the disabled tree.
  EXPECT_EQ(CaptureClient(tree.m_hWnd).At(row.left + 100, row.top + 2), RGB(245, 245, 245));
  // Channels drop by 10, so 100 gives 90 and 255 gives 245, but 5 is too small to lower and stays.
  EXPECT_EQ(CXHtmlTree::GetDisabledColor(RGB(5, 100, 255)), RGB(5, 90, 245));
}

}  // namespace
