// Menu items: the flags word, the tree and the drawers.
#include <gtest/gtest.h>

#include "platform/gui/tests/MemoryBitmap.h"
#include "platform/mfc/CDC.h"
#include "widgets/menu/MenuDrawer.h"

namespace {

// Each case builds a flags word with the setters, applies one change and compares the whole word,
// so a setter that disturbs a neighbouring bit fails. The table fixes the layout: the command id
// in bits 0 to 15, then hidden, disabled, has-child, check and separator in bits 16 to 20, and the
// mode in the top byte.
TEST(MenuNodeDataTest, EachSetterChangesOnlyItsOwnBits) {
  const struct {
    const char* name;
    uint32_t before;
    void (*change)(MenuNodeData&);
    uint32_t after;
  } cases[] = {
      {"command id keeps has-child and check", (1u << 18) | (1u << 19),
       [](MenuNodeData& d) { d.SetCommandId(4660); }, (1u << 18) | (1u << 19) | 4660},
      {"command id replaces the old one", 0xFF1FFFFF, [](MenuNodeData& d) { d.SetCommandId(1); }, 0xFF1F0001},
      {"mode keeps its low byte", 0x001FFFFF, [](MenuNodeData& d) { d.SetMode(511); }, 0xFF1FFFFF},
      {"mode 0 clears the byte", 0xFF1FFFFF, [](MenuNodeData& d) { d.SetMode(0); }, 0x001FFFFF},
      {"hide", 0, [](MenuNodeData& d) { d.SetVisible(false); }, 1u << 16},
      {"show", 0xFF1FFFFF, [](MenuNodeData& d) { d.SetVisible(true); }, 0xFF1EFFFF},
      {"disable", 0, [](MenuNodeData& d) { d.SetEnable(false); }, 1u << 17},
      {"enable", 0xFF1FFFFF, [](MenuNodeData& d) { d.SetEnable(true); }, 0xFF1DFFFF},
      {"has child", 0, [](MenuNodeData& d) { d.SetHasChild(true); }, 1u << 18},
      {"uncheck", 0xFF1FFFFF, [](MenuNodeData& d) { d.SetCheck(false); }, 0xFF17FFFF},
      {"separator", 0xFF0F0001, [](MenuNodeData& d) { d.SetSeparator(true); }, 0xFF1F0001},
  };
  for (const auto& c : cases) {
    MenuNodeData item;
    item.SetCommandId(static_cast<unsigned short>(c.before & 0xFFFF));
    // Bits 16 and 17 are stored inverted: a set bit means hidden or disabled, hence the negation
    // here and on the next line.
    item.SetVisible(!(c.before & (1u << 16)));
    item.SetEnable(!(c.before & (1u << 17)));
    item.SetHasChild(c.before & (1u << 18));
    item.SetCheck(c.before & (1u << 19));
    item.SetSeparator(c.before & (1u << 20));
    item.SetMode(static_cast<int>(c.before >> 24));
    // Proves the starting word was really reached before the change is judged. A new case may not
    // set bits 21 to 23, as none of these setters writes them and this check would end the test.
    ASSERT_EQ(item.GetFlags(), c.before) << c.name;
    c.change(item);
    EXPECT_EQ(item.GetFlags(), c.after) << c.name;
  }
  MenuNodeData item(u"a", 7);
  // 511 is 0x1FF; only the low byte 0xFF is kept, so the mode reads 255 and the ninth bit must not
  // spill into the id.
  item.SetMode(511);
  EXPECT_EQ(item.GetMode(), 255);
  EXPECT_EQ(item.GetCommandId(), 7);
  item.SetVisible(false);
  EXPECT_FALSE(item.IsVisible());
  item.SetVisible(true);
  EXPECT_TRUE(item.IsVisible());
}

TEST(MenuNodeDataTest, ASeparatorIsZeroWideAndKeepsItsHeight) {
  MenuNodeData plain(u"分隔线的文字", 1);
  // Copying the item keeps the text the same, so the separator flag alone accounts for the
  // difference in width.
  MenuNodeData separator(plain);
  separator.SetSeparator(true);
  EXPECT_GT(plain.GetFitSize().cx, 12);
  EXPECT_EQ(separator.GetFitSize().cx, 0);
  EXPECT_EQ(separator.GetFitSize().cy, plain.GetFitSize().cy);
}

TEST(MenuNodeTest, CountsContainsAndRemoval) {
  MenuNode root{MenuNodeData(u"root", 0)};
  MenuNode* a = root.AddChild(MenuNodeData(u"a", 1));
  root.AddChild(MenuNodeData(u"b", 2));
  for (int i = 0; i < 3; ++i) a->AddChild(MenuNodeData(u"leaf", 10));
  // With true the count takes in all descendants: a, b and the three leaves under a make 5. With
  // false it stops at the direct children, 2.
  EXPECT_EQ(root.GetChildCount(true), 5);
  EXPECT_EQ(root.GetChildCount(false), 2);
  MenuNode* leaf = a->GetChild(0);
  // A node counts as containing itself.
  EXPECT_TRUE(leaf->Contains(leaf));
  EXPECT_FALSE(leaf->Contains(&root));
  EXPECT_TRUE(root.Contains(leaf));
  EXPECT_EQ(root.GetChild(2), nullptr);
  EXPECT_EQ(root.RemoveChild(-1), nullptr);
  EXPECT_EQ(root.RemoveChild(2), nullptr);
  // RemoveChild hands the detached subtree to the caller, so the unique_ptr has to own it from
  // here on.
  std::unique_ptr<MenuNode> taken(root.RemoveChild(0));
  EXPECT_EQ(taken.get(), a);
  EXPECT_EQ(taken->GetParent(), nullptr);
  // The three leaves left together with a, so only b remains.
  EXPECT_EQ(root.GetChildCount(true), 1);
  // A node never takes its own ancestor as a child.
  leaf->AddChild(taken.get());
  // The leaf still hangs below the taken node, so accepting it would have closed a cycle in the
  // tree.
  EXPECT_EQ(leaf->GetChildCount(), 0);
}

// The states used are 0 for normal, 1 for hot and 2 for open. Two pixels tell the drawers apart:
// when hot, the default one colours the corner itself, while the pop-up one leaves it as paper and
// starts one pixel in.
TEST(MenuDrawerTest, AnItemWithoutADrawerDrawsWithTheDefaultOne) {
  MenuNode root{MenuNodeData()};
  MenuNode* shown = root.AddChild(MenuNodeData(u"x", 1));
  MenuNode* plain = root.AddChild(MenuNodeData(u"y", 2));
  shown->GetItem().SetMenuDrawer(PopupMenuDrawer::GetInstance());
  const COLORREF paper = RGB(255, 255, 255);
  const struct {
    const char* name;
    const MenuNode* node;
    int state;
    COLORREF corner;  // the rectangle's top-left pixel
    COLORREF inside;  // one pixel in
  } cases[] = {{"default hot", plain, 1, RGB(10, 36, 106), RGB(182, 189, 210)},
               {"default open", plain, 2, RGB(102, 102, 102), RGB(244, 243, 239)},
               {"default normal", plain, 0, paper, paper},
               {"pop-up hot", shown, 1, paper, RGB(10, 36, 106)}};
  for (const auto& c : cases) {
    // A fresh bitmap for each case keeps the pixels of the previous state out of the comparison.
    MemoryBitmap bmp(60, 24, paper);
    c.node->GetItem().Draw(CDC::FromHandle(bmp), CRect(0, 0, 60, 24), c.state);
    EXPECT_EQ(bmp.At(0, 0), c.corner) << c.name;
    EXPECT_EQ(bmp.At(1, 1), c.inside) << c.name;
  }
}

TEST(MenuDrawerTest, APopupItemShowsItsCheckMarkAndSubmenuArrow) {
  MenuNodeData item(u"", 1);
  item.SetCheck(true);
  item.SetHasChild(true);
  const COLORREF paper = RGB(255, 255, 255);
  MemoryBitmap bmp(200, 24, paper);
  PopupMenuDrawer::GetInstance()->Draw(CDC::FromHandle(bmp), CRect(0, 0, 200, 24), item, 0);
  EXPECT_EQ(bmp.At(2, 2), RGB(10, 36, 106));  // the box frame
  EXPECT_EQ(bmp.At(4, 4), RGB(212, 213, 216));
  // The tick: down from (10, 11) to (12, 13), then up to (16, 9); two pixels high.
  const struct {
    int x, top;
  } stamps[] = {{10, 11}, {11, 12}, {12, 13}, {13, 12}, {14, 11}, {15, 10}, {16, 9}};
  // Each column must be black in exactly two rows from its top: at x 12, rows 13 and 14 are black
  // and row 15 is not.
  for (const auto& s : stamps) {
    EXPECT_EQ(bmp.At(s.x, s.top), RGB(0, 0, 0)) << s.x;
    EXPECT_EQ(bmp.At(s.x, s.top + 1), RGB(0, 0, 0)) << s.x;
    EXPECT_NE(bmp.At(s.x, s.top + 2), RGB(0, 0, 0)) << s.x;
  }
  // The arrow lies in the last 16 pixels of the text rectangle (x 182 to 198).
  int arrow = 0;
  // Scans the whole bitmap for black pixels; x above 20 skips the tick, whose last column is 16.
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 24; ++y)
      if (x > 20 && bmp.At(x, y) == RGB(0, 0, 0)) {
        EXPECT_GE(x, 182);
        EXPECT_LT(x, 198);
        ++arrow;
      }
  // Without this count the test would pass when no arrow is drawn, as the range checks run only on
  // black pixels.
  EXPECT_GT(arrow, 0);
}

}  // namespace
