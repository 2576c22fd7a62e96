/*
 * Writes small menu files, loads them into the one shared MenuItemMap and checks the lookups,
 * paths and generated texts built from them. A file holds a count and the items, then the tree in
 * depth-first order. The fixture loads a standard file before each test and clears the model
 * afterwards, so a test must not count on what another one loaded. Other tests replace that file,
 * damage it or make it very deep.
 */
#include "core/menu/MenuItemMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/CArchiveException.h"
#include "platform/base/CFile.h"
#include "platform/base/tests/TempFolder.h"

namespace {

using Qn::Core::MenuItem;
using Qn::Core::MenuItemMap;

// A tree node of the menu file: id, then its children.
struct TreeSpec {
  UINT id;
  std::vector<TreeSpec> children;
};

void WriteTree(CArchive& ar, const std::vector<TreeSpec>& nodes) {
  // The count comes before the nodes, and each id is followed at once by its own subtree. A leaf
  // is thus its id and a count of 0.
  ar << static_cast<int32_t>(nodes.size());
  for (const TreeSpec& node : nodes) {
    ar << node.id;
    WriteTree(ar, node.children);
  }
}

void WriteMenuFile(const CString& path, const std::vector<MenuItem>& items, const std::vector<TreeSpec>& tree) {
  CFile file(path, CFile::modeCreate | CFile::modeWrite);
  // Declared after the file, the archive is destroyed first and writes out its buffer while the
  // file is still open.
  CArchive ar(&file, CArchive::store);
  ar << static_cast<int32_t>(items.size());
  for (const MenuItem& item : items)
    ar << item;
  WriteTree(ar, tree);
}

MenuItemMap& Model() { return *MenuItemMap::GetInstance(); }

std::vector<UINT> Ids(const std::vector<MenuItem*>& items) {
  std::vector<UINT> ids;
  for (const MenuItem* item : items)
    ids.push_back(item->m_nID);
  return ids;
}

class MenuItemMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 1 A { 2 B { 3 C } }, 4 D; 99 names no item.
    WriteMenuFile(path, {{1, u"A", u"", 0, 0}, {2, u"B", u"", 0, 0}, {3, u"C", u"全称", 5, 0}, {4, u"D", u"", 0, 0}},
                  {{1, {{2, {{3, {}}}}}}, {99, {{4, {}}}}, {4, {}}});
    ASSERT_TRUE(Model().Load(path));
  }
  void TearDown() override { Model().Clear(); }

  TempFolder temp;
  CString path = temp.Windows(u"MenuItem_Fund.dat");
};

TEST(MenuItemTest, FieldsAndModeHalves) {
  // The mode packs two 16-bit halves: 2 in the low one is the window mode, 3 in the high one the
  // image index. An empty full text is replaced by the short text.
  const MenuItem plain(7, u"文本", u"", 1, (3 << 16) | 2);
  EXPECT_EQ(plain.m_strFullText, u"文本");
  EXPECT_EQ(plain.GetWindowMode(), 2u);
  EXPECT_EQ(plain.GetImageIndex(), 3u);
  // As 32 bits, -2 is 0xFFFFFFFE. Both halves are read without a sign, giving 0xFFFE and 0xFFFF.
  const MenuItem negative(8, u"x", u"长文本", 0, -2);
  EXPECT_EQ(negative.m_strFullText, u"长文本");
  EXPECT_EQ(negative.GetWindowMode(), 0xFFFEu);
  EXPECT_EQ(negative.GetImageIndex(), 0xFFFFu);
  EXPECT_STREQ(plain.GetRuntimeClass()->m_lpszClassName, "MenuItem");
  EXPECT_TRUE(plain.IsKindOf(RUNTIME_CLASS(CObject)));
}

TEST(TreeNodeTest, AddChildRefusesNullAndCycles) {
  using Node = tree_node<int>;
  Node root;
  Node* child = new Node(1);
  Node* grandchild = new Node(2);
  root.AddChild(child);
  child->AddChild(grandchild);
  root.AddChild(nullptr);
  grandchild->AddChild(&root);  // would make a cycle
  EXPECT_EQ(grandchild->GetChildCount(), 0);
  EXPECT_EQ(root.GetChildCount(), 1);
  // With true the count takes in all descendants, here the child and the grandchild; without it,
  // only direct children.
  EXPECT_EQ(root.GetChildCount(true), 2);
  EXPECT_EQ(root.GetChild(0), child);
  EXPECT_EQ(root.GetChild(1), nullptr);
  EXPECT_EQ(root.GetChild(-1), nullptr);
  EXPECT_EQ(grandchild->GetDepth(), 2);
  EXPECT_TRUE(root.Contains(grandchild));
  EXPECT_FALSE(grandchild->Contains(&root));
}

TEST_F(MenuItemMapTest, LooksUpItemsAndPaths) {
  EXPECT_EQ(Model().GetMenuItem(3)->m_strFullText, u"全称");
  EXPECT_EQ(Model().GetMenuItem(3)->m_nNumber, 5);
  EXPECT_EQ(Model().GetMenuItem(5), nullptr);

  // Starts with an item in the vector, to show that GetSubMenu replaces the contents and does not
  // append to them.
  std::vector<MenuItem*> items{Model().GetMenuItem(1)};
  Model().GetSubMenu(items, 0);
  EXPECT_EQ(Ids(items), (std::vector<UINT>{1, 4}));  // the node of 99 and its subtree are skipped
  Model().GetSubMenu(items, 1);
  EXPECT_EQ(Ids(items), (std::vector<UINT>{2}));
  Model().GetSubMenu(items, 3);
  EXPECT_TRUE(items.empty());
  Model().GetFullPath(items, 3);
  // The path runs from the item up to its root, while GetFullText below joins the same items from
  // the root down.
  EXPECT_EQ(Ids(items), (std::vector<UINT>{3, 2, 1}));
  Model().GetFullPath(items, 5);
  EXPECT_TRUE(items.empty());

  struct Case {
    UINT id;
    const char16_t* text;
  };
  for (const Case& c : {Case{3, u"A->B->C"}, Case{1, u"A"}, Case{5, u""}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Model().GetFullText(c.id), c.text);
  }
}

TEST_F(MenuItemMapTest, TextsOfTheWholeTree) {
  EXPECT_EQ(Model().GetTestString(), u"    A(1)\r\n        B(2)\r\n            C(3)\r\n    D(4)\r\n");
  EXPECT_EQ(Model().GetSwitchString(),
            u"case 1:\t\t// A\r\n\tbreak;\r\ncase 2:\t\t// B\r\n\tbreak;\r\ncase 3:\t\t// C\r\n\tbreak;\r\n"
            u"case 4:\t\t// D\r\n\tbreak;\r\n");
}

TEST_F(MenuItemMapTest, FirstItemOfAnIdStaysAndEmptyFilesLoad) {
  WriteMenuFile(path, {{1, u"first", u"", 0, 0}, {1, u"second", u"", 0, 0}}, {{1, {}}});
  ASSERT_TRUE(Model().Load(path));
  EXPECT_EQ(Model().GetMenuItem(1)->m_strText, u"first");

  WriteMenuFile(path, {}, {});
  ASSERT_TRUE(Model().Load(path));
  std::vector<MenuItem*> items;
  Model().GetSubMenu(items, 0);
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(Model().GetMenuItem(1), nullptr);
}

TEST_F(MenuItemMapTest, AFailedLoadKeepsTheModel) {
  EXPECT_FALSE(Model().Load(temp.Windows(u"missing.dat")));
  EXPECT_EQ(Model().GetFullText(3), u"A->B->C");

  // Truncated in the tree, and counts far beyond the file's size.
  const std::string whole = temp.ReadFile("MenuItem_Fund.dat");
  // The first cut removes the child count of the last node. The bytes ff ff ff 7f are 2147483647
  // in little-endian order: alone they are the item count, and in the third case they replace the
  // child count of node 3, the seventh value from the end.
  const std::string damaged[] = {
      whole.substr(0, whole.size() - 4),
      std::string("\xff\xff\xff\x7f", 4),
      whole.substr(0, whole.size() - 4 * 7) + std::string("\xff\xff\xff\x7f", 4),
  };
  for (const std::string& content : damaged) {
    temp.WriteFile("damaged.dat", content);
    EXPECT_THROW(Model().Load(temp.Windows(u"damaged.dat")), CArchiveException);
    EXPECT_EQ(Model().GetFullText(3), u"A->B->C");
  }
}

TEST_F(MenuItemMapTest, DeepTreesNeedNoRecursion) {
  // A reader that calls itself once per level would risk running out of stack at this depth. The
  // file is written by a loop and not by WriteTree for the same reason.
  constexpr int kDepth = 200000;
  {
    // The inner scope closes the archive and then the file before Load opens the path.
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar << int32_t{1} << MenuItem(1, u"x", u"", 0, 0);
    ar << int32_t{1};
    // Each node has id 1 and one child, except the last, which has none. The path from the deepest
    // node therefore holds item 1 once for each of the 200000 levels.
    for (int i = 0; i < kDepth; ++i)
      ar << UINT{1} << int32_t{i + 1 < kDepth ? 1 : 0};
  }
  ASSERT_TRUE(Model().Load(path));
  std::vector<MenuItem*> items;
  Model().GetFullPath(items, 1);  // the node read last is the deepest
  EXPECT_EQ(items.size(), static_cast<size_t>(kDepth));
}

}  // namespace
