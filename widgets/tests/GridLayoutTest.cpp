// The simple grid's layout: building from a display table, scrolling,
// column order, hit tests and selection.
#include <gtest/gtest.h>

#include "driver/tables/Table_Display.h"
#include "widgets/grid/IGridLayout.h"

namespace {

// A table of rows x columns of int32 cells; titles from the list.
struct GridTable {
  // The number of titles sets the number of columns. The columns are set up before the rows are
  // added.
  GridTable(int rows, std::vector<CString> titles) {
    for (size_t c = 0; c < titles.size(); ++c) {
      table.AddCol(Qn::Core::dtype_int4, false);
      table.SetTitle(static_cast<uint32_t>(c), titles[c]);
      table.SetDefaultWidth(static_cast<uint32_t>(c), 80);
    }
    table.AddRow(static_cast<uint32_t>(rows));
  }
  Qn::Core::Table_Display table;
};

// A layout attached and unlocked over a 500 x 300 grid.
struct UnlockedLayout : IGridLayout {
  // The lock is released last, when the table and the area are both in place. The layout is given
  // a pointer, so each test declares its table first and the table outlives the layout.
  explicit UnlockedLayout(Qn::Core::Table_Display* table) {
    AttachQNDataBuffer(table);
    SetGridRect(CRect(0, 0, 500, 300));
    UnlockLayout();
  }
};

TEST(GridLayoutTest, AttachingATableAddsTheTitleRowAndSerialColumn) {
  GridTable data(3, {u"", u"净值"});
  UnlockedLayout layout(&data.table);
  // Three data rows and the title row make 4; two data columns and the serial column make 3.
  EXPECT_EQ(layout.GetRowCount(), 4);
  EXPECT_EQ(layout.GetFixedRowCount(), 1);
  EXPECT_EQ(layout.GetColCount(), 3);
  EXPECT_EQ(layout.GetFixedColCount(), 1);
  ASSERT_EQ(layout.GetVisibleColCount(), 3);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(layout.GetColIndex(c), c);
  EXPECT_EQ(layout.GetColInfo(0).title, CString(u"序号"));
  EXPECT_EQ(layout.GetColInfo(0).width, 60);
  // The first title was empty, so the layout makes one from the column's number.
  EXPECT_EQ(layout.GetColInfo(1).title, CString(u"第 1 列"));
  EXPECT_EQ(layout.GetColInfo(2).title, CString(u"净值"));
  EXPECT_EQ(layout.GetColInfo(2).alignment, 2);
  EXPECT_EQ(layout.GetColInfo(2).format, CString(u"%ld"));
  // Index 3 is one past the last column and gives the right edge of them all, 220.
  EXPECT_EQ(layout.GetColPos(3), 60 + 80 + 80);
  // Row 9 is beyond the 4 rows. GetCellText answers with an error text there, GetDisplayStr with
  // an empty one.
  EXPECT_EQ(layout.GetCellText(9, 0), CString(u"Error"));
  EXPECT_EQ(layout.GetCellText(1, 2), CString(u"1, 2"));
  EXPECT_EQ(layout.GetDisplayStr(9, 1), CString());
}

TEST(GridLayoutTest, LongTablesScrollInScaledUnits) {
  // The title row counts too: 70000 rows become 70001, squeezed into a range of 1000, while 501
  // rows keep one unit to a row.
  const struct {
    int rows;
    int max;
    double scale;
  } cases[] = {{70000, 1000, 1000.0 / 70001}, {500, 501, 1.0}};
  for (const auto& c : cases) {
    GridTable data(c.rows, {u"a"});
    UnlockedLayout layout(&data.table);
    EXPECT_TRUE(layout.IsVScrolling()) << c.rows;
    EXPECT_EQ(layout.GetVScrollInfo().nMax, c.max) << c.rows;
    EXPECT_DOUBLE_EQ(layout.GetVScale(), c.scale) << c.rows;
    layout.SetTopRow(c.rows);  // clamped so the last rows fill the area
    // With 15 fitting rows, say, 501 rows would give 501 + 1 - 15 = 487. Rows 487 to 500 are then
    // left to show, one fewer than fit.
    EXPECT_EQ(layout.GetTopRow(), layout.GetRowCount() + 1 - layout.GetFittingRows()) << c.rows;
  }
}

TEST(GridLayoutTest, MoveColToShiftsTheColumnsBetween) {
  GridTable data(2, {u"a", u"b", u"c"});
  UnlockedLayout layout(&data.table);
  // MoveColTo counts data columns from 0, whereas GetColIndex counts places with the serial column
  // at 0. Moving the third column to the front turns 1, 2, 3 into 3, 1, 2.
  layout.MoveColTo(2, 0);
  EXPECT_EQ(layout.GetColIndex(1), 3);
  EXPECT_EQ(layout.GetColIndex(2), 1);
  EXPECT_EQ(layout.GetColIndex(3), 2);
  // Column 3 stands first now, and moving it to the end restores the order 1, 2, 3.
  layout.MoveColTo(0, 99);  // clamped to the last place
  EXPECT_EQ(layout.GetColIndex(3), 3);
  layout.MoveColTo(5, 0);  // outside: nothing
  EXPECT_EQ(layout.GetColIndex(1), 1);
}

TEST(GridLayoutTest, TitleCellsHaveSizersAtTheirEdges) {
  GridTable data(2, {u"a", u"b"});
  UnlockedLayout layout(&data.table);
  // Column 1 spans x 60 to 140. A point just inside its left edge belongs to the sizer of column
  // 0, because a sizer works on the column that ends there. Data rows have no sizers.
  const struct {
    const char* name;
    POINT point;
    int col;
    bool onSizer;
  } cases[] = {
      {"2 left of the right edge", {60 + 80 - 2, 5}, 1, true},
      {"2 right of the left edge", {60 + 2, 5}, 0, true},
      {"middle", {60 + 40, 5}, 1, false},
      {"data row", {60 + 80 - 2, 25}, 1, false},
  };
  for (const auto& c : cases) {
    int row, col;
    bool onSizer;
    layout.GetCellFromPoint(c.point, row, col, onSizer);
    EXPECT_EQ(col, c.col) << c.name;
    EXPECT_EQ(onSizer, c.onSizer) << c.name;
  }
  EXPECT_EQ(layout.GetSizeColIndex(POINT{60 + 80 - 2, 5}), 1);
  RECT rect;
  ASSERT_TRUE(layout.GetCellRect(2, 2, rect));
  // The left edge is 60 + 80 and the top is two rows of 20. Row 3 below fails because the title
  // and two data rows end at row 2.
  EXPECT_EQ(rect.left, 140);
  EXPECT_EQ(rect.top, 40);
  EXPECT_FALSE(layout.GetCellRect(3, 0, rect));
}

TEST(GridLayoutTest, ACtrlDragTogglesCellsWhenFinished) {
  GridTable data(5, {u"a", u"b"});
  UnlockedLayout layout(&data.table);
  // The arguments are the two corner cells as row and column, then the type and whether the
  // selection is final. Type 0 replaces, 2 adds and 3 toggles.
  layout.SelectCell(2, 1, 2, 1, 0, true);
  EXPECT_TRUE(layout.IsSelectedCell(2, 1));
  layout.SelectCell(2, 1, 3, 1, 3, false);  // dragging over it
  EXPECT_FALSE(layout.IsSelectedCell(2, 1));
  EXPECT_TRUE(layout.IsSelectedCell(3, 1));
  // The final call repeats the box and must give what the drag showed. The toggle is applied to
  // the selection from before the drag; applied to the preview it would flip the cells back.
  layout.SelectCell(2, 1, 3, 1, 3, true);
  EXPECT_FALSE(layout.IsSelectedCell(2, 1));
  EXPECT_TRUE(layout.IsSelectedCell(3, 1));
  EXPECT_TRUE(layout.IsSelectedCell(0, 1));  // its title: the column is in the box
  std::vector<CRect> rects;
  EXPECT_EQ(layout.GetSelectedRectArray(rects), 2);
  // Columns are x and rows are y, with right and bottom one past the end, so this is the single
  // cell (3, 1).
  EXPECT_EQ(rects[0], CRect(1, 3, 2, 4));
  layout.SelectCell(1, 2, 1, 2, 2, true);  // Alt adds
  EXPECT_TRUE(layout.IsSelectedCell(1, 2));
  EXPECT_TRUE(layout.IsSelectedCell(3, 1));
  layout.ClearSelect();
  EXPECT_FALSE(layout.IsSelectedCell(3, 1));
  EXPECT_EQ(layout.GetSelectedRectArray(rects), 0);
}

TEST(GridLayoutTest, FocusIsClampedToDataCells) {
  GridTable data(3, {u"a"});
  UnlockedLayout layout(&data.table);
  // Row 0 is the title and column 0 the serial numbers, so the lowest focus is (1, 1). Column 9
  // falls back to 1, the last one.
  layout.SetFocusCell(-4, 9, true, true);
  EXPECT_EQ(layout.GetFocusRow(), 1);
  EXPECT_EQ(layout.GetFocusCol(), 1);
  // Row 1 + 5 would be 6 and stops at 3, the last data row. The selection follows the focus there.
  layout.OffsetFocusCell(5, 0);
  EXPECT_EQ(layout.GetFocusRow(), 3);
  EXPECT_TRUE(layout.IsSelectedCell(3, 1));
}

}  // namespace
