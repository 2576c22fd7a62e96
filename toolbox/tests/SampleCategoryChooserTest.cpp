// The category chooser over the demo universe's collections: the tree each
// form builds, the securities of the checked categories, the notice its
// parent gets for a check change, and the plain form leaving samples alone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/gui/Input.h"
#include "toolbox/SampleCategoryChooser.h"
#include "toolbox/tests/SampleWorld.h"
#include "widgets/trees/XHtmlTree.h"

namespace {

using Branch = std::vector<std::pair<int, int32_t>>;  // depth, collection id

class SampleCategoryChooserTest : public SampleWorldTest {
 protected:
  void Make(bool multi) {
    chooser = std::make_unique<SampleCategoryChooser>(multi);
    ASSERT_TRUE(chooser->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(10, 10, 310, 410),
                                &host, 4097));
    host.watched = {WM_SAMPLE_CHECKED};
  }
  CXHtmlTree& Tree() { return chooser->Tree(); }
  // The tree in document order.
  Branch Items() {
    Branch items;
    for (HTREEITEM item = Tree().GetRootItem(); item; item = Tree().GetNextItem(item))
      items.emplace_back(Tree().GetIndentLevel(item), static_cast<int32_t>(Tree().GetItemData(item)));
    return items;
  }
  HTREEITEM Find(int32_t id) {
    for (HTREEITEM item = Tree().GetRootItem(); item; item = Tree().GetNextItem(item))
      if (static_cast<int32_t>(Tree().GetItemData(item)) == id) return item;
    ADD_FAILURE() << "no item of " << id;
    return nullptr;
  }
  // A left click on the item's check box, through the input queue.
  void ClickBox(HTREEITEM item) {
    Tree().EnsureVisible(item);
    CRect label;
    Tree().CTreeCtrl::GetItemRect(item, &label, TRUE);
    CPoint box(label.left - 8, label.CenterPoint().y);
    Tree().ClientToScreen(&box);
    ::InjectMouse(WM_LBUTTONDOWN, box);
    ::InjectMouse(WM_LBUTTONUP, box);
    pumptest::PumpUpToRoot();
  }

  std::unique_ptr<SampleCategoryChooser> chooser;
};

const Branch kFundsAndShares = {{0, 50010112}, {1, 50010101}, {1, 50010102}, {1, 50010103}, {1, 50010104},
                                {1, 50010105}, {0, 50010032}, {1, 50010011}, {1, 50010013}};

TEST_F(SampleCategoryChooserTest, TheMultiFormShowsAllFundsAndASharesWhateverIsPassed) {
  Make(true);
  EXPECT_TRUE(Tree().GetHasCheckBoxes());
  for (const auto& [first, second] : {std::pair{50010112, 50010032}, {50010200, 0}, {0, 0}}) {
    SCOPED_TRACE(std::to_string(first) + "," + std::to_string(second));
    chooser->Load(4104, first, second);
    EXPECT_EQ(Items(), kFundsAndShares);
    EXPECT_EQ(chooser->GetLoadFlags(), 4104u);
  }
  EXPECT_EQ(std::string(ToUtf8(Tree().GetItemText(Find(50010112)).View())), "全部基金");
}

TEST_F(SampleCategoryChooserTest, ThePlainFormShowsThePassedCollectionsAndTouchesNoSamples) {
  Make(false);
  EXPECT_FALSE(Tree().GetHasCheckBoxes());
  chooser->Load(8, 50010032, 123);  // 123 is no collection
  EXPECT_EQ(Items(), (Branch{{0, 50010032}, {1, 50010011}, {1, 50010013}}));
  Tree().SelectItem(Find(50010011));
  std::vector<int> samples = {7, 8};
  chooser->GetCurrentSamples(samples);
  chooser->GetCurrentBlock(samples);
  EXPECT_EQ(samples, (std::vector<int>{7, 8}));
}

TEST_F(SampleCategoryChooserTest, CheckedCategoriesGiveTheirSecuritiesOnceInTreeOrder) {
  Make(true);
  chooser->Load(4104, 50010112, 50010032);
  const struct {
    const char* name;
    std::vector<int32_t> checked;
    std::vector<int> expected;
  } cases[] = {
      {"nothing", {}, {}},
      {"one fund leaf", {50010103}, Members(50010103)},
      // The parent's box checks its leaves too: each security still comes once.
      {"A shares", {50010032}, MembersOf({50010011, 50010013})},
      {"all funds", {50010112}, MembersOf({50010101, 50010102, 50010103, 50010104, 50010105})},
      // Checked in the other order: the tree's order counts.
      {"a stock leaf and a fund leaf", {50010011, 50010102}, MembersOf({50010102, 50010011})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (HTREEITEM item = Tree().GetRootItem(); item; item = Tree().GetNextItem(item))
      if (Tree().GetCheck(item)) Tree().SetCheck(item, FALSE);
    for (const int32_t id : c.checked) Tree().SetCheck(Find(id), TRUE);
    std::vector<int> samples = {-1}, block = {-2};
    chooser->GetCurrentSamples(samples);
    chooser->GetCurrentBlock(block);
    EXPECT_EQ(samples, c.expected);
    EXPECT_EQ(block, c.expected);
  }
  EXPECT_FALSE(Members(50010103).empty()) << "the demo has exchange-traded funds";
}

TEST_F(SampleCategoryChooserTest, ACheckChangeIsPostedOnceToTheParent) {
  Make(true);
  chooser->Load(4104, 0, 0);
  pumptest::PumpUpToRoot();
  const HTREEITEM lof = Find(50010102);
  ClickBox(lof);
  EXPECT_TRUE(Tree().GetCheck(lof));
  ClickBox(Find(50010032));  // a parent: its leaves follow without notices of their own
  ClickBox(lof);
  const std::vector<SampleHostWnd::Heard> expected = {
      {WM_SAMPLE_CHECKED, 50010102, 1}, {WM_SAMPLE_CHECKED, 50010032, 1}, {WM_SAMPLE_CHECKED, 50010102, 0}};
  EXPECT_EQ(host.heard, expected);
}

}  // namespace
