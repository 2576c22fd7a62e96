// The layout grid: area sizes shared with a partner, cell rectangles and cell names.
#include <gtest/gtest.h>

#include "platform/base/TextConvert.h"
#include "widgets/layout/LayoutItem.h"

namespace {

// The grid has no insertion of its own, so the tests shape it here.
struct Grid : LayoutItem {
  using LayoutItem::m_children;
  using LayoutItem::m_cols;
  using LayoutItem::m_rect;
  using LayoutItem::m_rows;
  // Builds a grid directly from its records, with an empty child slot for each row and column
  // pair. Slots run row by row: with 2 columns, row 2, column 1 is slot 2 * 2 + 1 = 5. The
  // rectangle is stored as given and is not checked against the record sizes.
  Grid(std::vector<LayoutInfo> rows, std::vector<LayoutInfo> cols, CRect rect) {
    m_rows = std::move(rows);
    m_cols = std::move(cols);
    m_children.assign(m_rows.size() * m_cols.size(), nullptr);
    m_rect = rect;
  }
  // Gives the cell a child and answers it.
  Grid* Adopt(int index, Grid* child) {
    // The slot is a raw pointer and is overwritten without freeing what it held, so adopt into an
    // empty cell only. The index must lie below rows times columns; nothing here checks it.
    m_children[index] = child;
    return child;
  }
};

// Builds one row or column record. A max of 0 means no upper limit: Info(100) can still grow to
// 150 in the partner cases.
LayoutInfo Info(int size, int min = 0, int max = 0, int gap = 0, bool collapsed = false) {
  LayoutInfo info;
  info.size = size;
  info.min = min;
  info.max = max;
  info.gap = gap;
  info.collapsed = collapsed;
  return info;
}

TEST(LayoutItemTest, ANewItemIsOneEmptyCellThatCannotGrow) {
  LayoutItem item;
  EXPECT_EQ(item.GetRowCount(), 1);
  EXPECT_EQ(item.GetColCount(), 1);
  // A lone record has no other record to take up the difference, so resizing it is refused.
  EXPECT_FALSE(item.SetRowHeight(0, 10, -1));
  EXPECT_FALSE(item.SetColWidth(0, 10, -1));
  EXPECT_FALSE(item.InsertRow(0));
  EXPECT_FALSE(item.InsertCol(0));
  // Starts as a rectangle that is not null, so the null check below proves that the call wrote its
  // answer.
  CRect rect(1, 1, 1, 1);
  EXPECT_TRUE(item.GetCellRect(0, 0, rect));
  EXPECT_TRUE(rect.IsRectNull());
  bool error = true;
  EXPECT_EQ(item.GetChildItem(u"0,0", error), nullptr);
  EXPECT_FALSE(error);
  // The second part asks to go down through cell 0,0, which holds no child. That is an error,
  // while naming the empty cell alone is not.
  EXPECT_EQ(item.GetChildItem(u"0,0-1,1", error), nullptr);
  EXPECT_TRUE(error);
}

TEST(LayoutItemTest, APartnerAbsorbsTheChange) {
  // Resizing keeps the sum of the two records: 100 and 200 with the first set to 150 give 150 and
  // 150. Limits clamp the request first, so 10 against a minimum of 80 becomes 80 and the partner
  // gets the remaining 20. Partner -1 means the neighbour. The last record accepts even partner 5,
  // yet a record before the end is refused a partner out of range.
  const struct {
    const char* name;
    std::vector<LayoutInfo> rows;
    int index, size, partner;
    // A size of 0 or less collapses the record: it keeps its stored 100, is marked, and the
    // partner grows from 200 to 300 and loses its own mark. If the partner's limits forbid its new
    // size, the call answers false.
    bool result;
    std::vector<int> sizes;
    std::vector<bool> collapsed;
  } cases[] = {
      {"grow into the next", {Info(100), Info(200)}, 0, 150, -1, true, {150, 150}, {false, false}},
      {"the last record moves its partner", {Info(100), Info(200)}, 1, 150, 5, true, {150, 150}, {false, false}},
      {"clamped to the minimum", {Info(100, 80), Info(200)}, 0, 10, -1, true, {80, 220}, {false, false}},
      {"clamped to the maximum", {Info(100, 0, 120), Info(200)}, 0, 500, -1, true, {120, 180}, {false, false}},
      {"unchanged after clamping", {Info(100, 0, 100), Info(200)}, 0, 300, -1, true, {100, 200}, {false, false}},
      {"partner below its minimum", {Info(100), Info(200, 190)}, 0, 120, -1, false, {100, 200}, {false, false}},
      {"partner above its maximum", {Info(100), Info(200, 0, 210)}, 0, 80, -1, false, {100, 200}, {false, false}},
      {"a far partner", {Info(10), Info(20), Info(30)}, 0, 15, 2, true, {15, 20, 25}, {false, false, false}},
      {"partner is the record", {Info(10), Info(20), Info(30)}, 1, 15, 1, false, {10, 20, 30}, {false, false, false}},
      {"partner past the end", {Info(10), Info(20), Info(30)}, 0, 15, 3, false, {10, 20, 30}, {false, false, false}},
      {"negative index", {Info(10), Info(20)}, -1, 15, -1, false, {10, 20}, {false, false}},
      {"index past the end", {Info(10), Info(20)}, 2, 15, -1, false, {10, 20}, {false, false}},
      {"collapse", {Info(100), Info(200, 0, 0, 0, true)}, 0, 0, -1, true, {100, 300}, {true, false}},
      {"collapse over the partner's maximum", {Info(100), Info(200, 0, 250)}, 0, -5, -1, false, {100, 200},
       {false, false}},
      {"a resize keeps the collapsed mark", {Info(100, 0, 0, 0, true), Info(200)}, 0, 50, -1, true, {50, 250},
       {true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same table runs once as rows and once as columns, so both directions must obey one rule.
    Grid rows(c.rows, {Info(10)}, CRect());
    Grid cols({Info(10)}, c.rows, CRect());
    EXPECT_EQ(rows.SetRowHeight(c.index, c.size, c.partner), c.result);
    EXPECT_EQ(cols.SetColWidth(c.index, c.size, c.partner), c.result);
    // Sizes are compared after refused calls too: a false answer must leave the records as they
    // were.
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      EXPECT_EQ(rows.m_rows[i].size, c.sizes[i]) << "row " << i;
      EXPECT_EQ(rows.m_rows[i].collapsed, c.collapsed[i]) << "row " << i;
      EXPECT_EQ(cols.m_cols[i].size, c.sizes[i]) << "col " << i;
    }
  }
}

TEST(LayoutItemTest, CellsFollowTheSizesGapsAndCollapsedRecords) {
  // Rows advance along x, columns along y.
  Grid grid({Info(100, 0, 0, 4), Info(50, 0, 0, 2, true), Info(30)}, {Info(20, 0, 0, 1), Info(40)},
            CRect(10, 10, 500, 500));
  // Worked along x from 10: row 0 ends at 110 and its gap of 4 puts row 1 at 114. Row 1 is
  // collapsed, so it has no width, but its gap of 2 still counts and row 2 runs from 116 to 146.
  // The 500 in the grid's rectangle stretches nothing.
  const struct {
    int row, col;
    bool result;
    CRect rect;
  } cases[] = {
      {0, 0, true, CRect(10, 10, 110, 30)},   {0, 1, true, CRect(10, 31, 110, 71)},
      {1, 0, true, CRect(114, 10, 114, 30)},  {2, 1, true, CRect(116, 31, 146, 71)},
      {3, 0, false, CRect()},                 {0, 2, false, CRect()},
      {-1, 0, false, CRect()},                {0, -1, false, CRect()},
  };
  for (const auto& c : cases) {
    CRect rect(0, 0, 0, 0);
    EXPECT_EQ(grid.GetCellRect(c.row, c.col, rect), c.result) << c.row << "," << c.col;
    if (c.result) {
      EXPECT_EQ(rect, c.rect) << c.row << "," << c.col;
    }
  }
  int index = -1, row = -1, col = -1;
  // With 2 columns, row 2, column 1 is 2 * 2 + 1 = 5, and the inverse call below must undo exactly
  // that.
  EXPECT_TRUE(grid.RowColToIndex(2, 1, index));
  EXPECT_EQ(index, 5);
  EXPECT_FALSE(grid.RowColToIndex(2, 2, index));
  EXPECT_TRUE(grid.IndexToRowCol(5, row, col));
  EXPECT_EQ(row, 2);
  EXPECT_EQ(col, 1);
}

TEST(LayoutItemTest, NamesAddressCellsOfChildren) {
  Grid grid({Info(100), Info(100)}, {Info(50), Info(50)}, CRect(0, 0, 200, 100));
  // Slot 3 is row 1, column 1. The child's rectangle is set by hand to that cell's area, because
  // adopting does not place it.
  Grid* child = grid.Adopt(3, new Grid({Info(30), Info(70)}, {Info(50)}, CRect(100, 50, 200, 100)));
  // Its corner at 7,7 lies outside its parent's cell on purpose: cell rectangles start from the
  // item's own rectangle, hence 7 + 5 = 12 in the cases.
  Grid* grandchild = child->Adopt(1, new Grid({Info(5)}, {Info(5)}, CRect(7, 7, 7, 7)));
  // A name is "row,col" parts joined by dashes, each part going one child deeper. A rectangle is
  // answered only when the walk ends on a cell without a child; a cell that holds one gives false.
  const struct {
    const char16_t* name;
    LayoutItem* child;
    bool error;
    bool hasRect;
    CRect rect;
  } cases[] = {
      {u"0,1", nullptr, false, true, CRect(0, 50, 100, 100)},
      {u"0,1-5,5", nullptr, true, true, CRect(0, 50, 100, 100)},  // no child: the rest is ignored
      {u"1,1", child, false, false, CRect()},
      {u"1,1-1,0", grandchild, false, false, CRect()},
      {u"1,1-0,0", nullptr, false, true, CRect(100, 50, 130, 100)},
      {u"1,1-1,0-0,0", nullptr, false, true, CRect(7, 7, 12, 12)},
      {u"1,1-2,0", nullptr, true, false, CRect()},
      {u"2,0", nullptr, true, false, CRect()},
      {u"-1,0", nullptr, true, false, CRect()},
      {u"", nullptr, true, false, CRect()},
      {u"11", nullptr, true, false, CRect()},
      {u"1-1,1", nullptr, true, false, CRect()},
      {u"01,01", child, false, false, CRect()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    // Starts as the opposite of the expected value, so a call that leaves the flag unwritten fails
    // the case.
    bool error = !c.error;
    EXPECT_EQ(grid.GetChildItem(c.name, error), c.child);
    EXPECT_EQ(error, c.error);
    CRect rect(0, 0, 0, 0);
    EXPECT_EQ(grid.GetCellRect(c.name, rect), c.hasRect);
    if (c.hasRect) {
      EXPECT_EQ(rect, c.rect);
    }
  }

  // A copy owns children of its own: clearing one leaves the other whole.
  Grid copy = grid;
  grid.ClearChildren();
  bool error = true;
  EXPECT_EQ(grid.GetChildItem(u"1,1", error), nullptr);
  LayoutItem* copied = copy.GetChildItem(u"1,1", error);
  ASSERT_NE(copied, nullptr);
  // The copy was made while child still existed, so equal addresses would mean that the two grids
  // share it.
  EXPECT_NE(copied, child);
  CRect rect;
  // Walks two levels down in the copy, which shows that the grandchild was copied as well.
  EXPECT_TRUE(copy.GetCellRect(u"1,1-1,0-0,0", rect));
  EXPECT_EQ(rect, CRect(7, 7, 12, 12));
}

}  // namespace
