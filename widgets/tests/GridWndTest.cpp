// The grid window's layout and geometry on the headless screen: regions,
// layers, visible column positions, hit tests and cell rectangles.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "StripGrid.h"

namespace {

using PosCol = GridWnd::PosCol;

// The right edge is counted from the left of the data area, just past the serial column: P(100, 1)
// says that column 1 ends 100 pixels in. A list begins with P(0, -1), the edge before the first
// column.
PosCol P(int right, int col) { return {right, col}; }

// Columns 50 wide (column 2 is 80), 10 rows; no header levels, no row titles.
struct FiftyWideAdapter : GridAdapter {
  explicit FiftyWideAdapter(int cols = 6, int rows = 10) : m_rows(rows) {
    for (int i = 0; i < cols; ++i) m_colInfos.emplace_back(FormatString(u"c%d", i), i == 2 ? 80 : 50, true, true);
    _InitVisibleColInfo();
    _SetFitNoColWidth();
  }
  int GetRowCount() const override { return m_rows; }
  // Tests change this while the grid is attached and without telling it; GetRowCount passes the
  // new value on at the next question.
  int m_rows;
};

class TestGrid : public StripGrid {
 public:
  // Goes straight to the step that updates the positions after a scroll. Nothing here checks the
  // column or moves the scroll bar, so the caller must pass one that exists and is not locked.
  void ScrollToCol(int col) {
    m_topCol = col;
    _ResetPosCol_Scroll();
  }
  // Unlike columns, rows share one height, so no position list has to follow.
  void ScrollToRow(int row) { m_topRow = row; }
  // The list _ResetPosCol builds; the grid keeps its own.
  std::vector<PosCol> Rebuilt() {
    // The copy holds the grid's current list while _ResetPosCol overwrites the member. The swap
    // then puts the old list back and leaves the rebuilt one to return, so asking does not disturb
    // later steps.
    std::vector<PosCol> list = m_posCols;
    _ResetPosCol();
    std::swap(list, m_posCols);
    return list;
  }
  // Moves only the stored right edge and not the window, so the resize step is tested apart from
  // the rest of the layout.
  void ResizeScroll(int right) {
    m_scroll.right = right;
    _ResetPosCol_Resize();
  }
};

class GridWndTest : public ::testing::Test {
 protected:
  menutest::RecorderWnd frame{CRect(0, 0, 800, 600)};

  // A grid whose client area has the size, whichever scroll bars it shows,
  // at the frame's top-left; serial column 40 wide.
  void Create(TestGrid& grid, int width, int height) {
    // A fatal assertion in a helper leaves only the helper; the calling test goes on after it.
    ASSERT_TRUE(grid.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &frame, 100));
    menutest::Pump();
    CRect client;
    grid.GetClientRect(&client);
    // Adds to the wanted size whatever the scroll bars take. If a bar uses 17 of 300 pixels, the
    // client is 283 wide and the window becomes 600 - 283 = 317. This holds as long as the same
    // bars stay after the move.
    grid.MoveWindow(0, 0, 2 * width - client.Width(), 2 * height - client.Height());
    menutest::Pump();
  }
};

TEST_F(GridWndTest, RegionsLayersAndPageRows) {
  FiftyWideAdapter adapter;
  adapter.SetLockedRowCount(1);
  adapter.SetLockedColCount(1);
  TestGrid grid;
  grid.AssignAdapter(&adapter);
  // The height is the 23-pixel header, one locked row of 23 and 100 pixels for scrolling rows.
  Create(grid, 300, 23 + 23 + 100);
  EXPECT_EQ(adapter.GetOwnerWnd(), &grid);
  EXPECT_EQ(grid.GetLayoutRect(), CRect(0, 0, 300, 146));
  EXPECT_EQ(grid.GetCornerRect(), CRect(0, 0, 40, 23));
  EXPECT_EQ(grid.GetHeaderRect(), CRect(40, 0, 300, 23));
  EXPECT_EQ(grid.GetRowTitleRect(), CRect(0, 23, 40, 146));
  EXPECT_EQ(grid.GetLockedRowRect(), CRect(40, 23, 300, 46));
  EXPECT_EQ(grid.GetLockedColRect(), CRect(40, 23, 90, 146));
  EXPECT_EQ(grid.GetScrollRect(), CRect(90, 46, 300, 146));
  EXPECT_EQ(grid.GetPageRows(), 4) << "100 pixels of 23-pixel rows";
  // The top row and column are the first ones that scroll, so with one of each locked both start
  // at 1.
  EXPECT_EQ(grid.GetTopRow(), 1);
  EXPECT_EQ(grid.GetTopCol(), 1);
  // The bands do not overlap here, unlike the getters above: the locked-row rectangle from 40 to
  // 300 is split at 90, where the locked column ends, and the locked-column rectangle is split at
  // 46 in the same way.
  const std::vector<CRect> layers = {CRect(0, 0, 40, 23),    CRect(40, 0, 300, 23),  CRect(0, 23, 40, 146),
                                     CRect(40, 23, 90, 46),  CRect(90, 23, 300, 46), CRect(40, 46, 90, 146),
                                     CRect(90, 46, 300, 146)};
  EXPECT_EQ(grid.GetLayers(), layers);
  // Limit 50 + 210: the column passing it is the last listed.
  EXPECT_EQ(grid.GetPosCols(), (std::vector<PosCol>{P(0, -1), P(50, 0), P(100, 1), P(180, 2), P(230, 3), P(280, 4)}));
  // An index outside the columns gives the default width of 60 rather than an error.
  for (int col : {-1, grid.GetColCount()}) EXPECT_EQ(grid.GetColWidth(col), 60) << col;
  // With two indices the result is the sum over both ends: 50 + 80.
  EXPECT_EQ(grid.GetColWidth(1, 2), 130);
  // A flag change drops the layers; the list keeps its seven places, but each is empty.
  grid.ModifyOpFlags(GRID_OP_FIND, 0);
  EXPECT_EQ(grid.GetLayers(), std::vector<CRect>(7));
}

TEST_F(GridWndTest, ANarrowLayoutLeavesNoDataArea) {
  FiftyWideAdapter adapter;
  TestGrid grid;
  grid.AssignAdapter(&adapter);
  // 30 pixels are less than the serial column's 40, so the row titles are cut at the client edge
  // and nothing is left for columns.
  Create(grid, 30, 100);
  EXPECT_EQ(grid.GetRowTitleRect(), CRect(0, 23, 30, 100));
  EXPECT_TRUE(grid.GetHeaderRect().IsRectEmpty());
  EXPECT_TRUE(grid.GetLockedColRect().IsRectEmpty());
  EXPECT_TRUE(grid.GetScrollRect().IsRectEmpty());
  CRect cell;
  grid.GetCellRect(0, 0, cell);
  EXPECT_TRUE(cell.IsRectEmpty());
  int row = 0;
  int col = 0;
  EXPECT_EQ(grid.GetCellFromPoint1(CPoint(20, 30), row, col), GridWnd::kRowTitle);
}

TEST_F(GridWndTest, WithoutAnAdapterEverythingIsEmpty) {
  TestGrid grid;
  Create(grid, 200, 100);
  grid.AssignAdapter(nullptr);
  EXPECT_EQ(grid.GetRowCount(), 0);
  EXPECT_EQ(grid.GetCornerRect(), CRect(0, 0, 0, 0));
  // Without header or titles the scroll area takes the whole client, yet a point in it hits
  // nothing, since there are no rows.
  EXPECT_EQ(grid.GetScrollRect(), CRect(0, 0, 200, 100));
  int row = 0;
  int col = 0;
  EXPECT_EQ(grid.GetCellFromPoint1(CPoint(50, 50), row, col), GridWnd::kNothing);
  EXPECT_FALSE(grid.IsVisibleRow(0));
  EXPECT_FALSE(grid.IsVisibleCol(0));
}

TEST_F(GridWndTest, HeaderGripsBelongToTheColumnOnTheLeft) {
  FiftyWideAdapter adapter(8);
  adapter.SetLockedColCount(2);
  TestGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 500, 200);
  // The columns on screen are then 0, 1, 4, 5 and so on, so column 4 starts where locked column 1
  // ends.
  grid.ScrollToCol(4);  // columns 2 and 3 scrolled out
  // Data x = 40 + d; positions: 0 | 50 c0 | 100 c1 | 150 c4 | 200 c5 | ...
  const struct {
    int x;
    int area;
    int col;
  } cases[] = {
      {40 + 50 + 2, GridWnd::kGrip, 0},     // 2 right of column 1's left edge
      {40 + 100 + 2, GridWnd::kGrip, 1},    // first scrolling column: the last locked one
      {40 + 150 - 1, GridWnd::kGrip, 4},    // 1 left of column 4's right edge
      {40 + 150 - 3, GridWnd::kHeader, 4},  // 3 left of it
      {40 + 120, GridWnd::kHeader, 4},
      {38, GridWnd::kGrip, -1},  // the row-title area's edge
      {30, GridWnd::kCorner, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    int row = 0;
    int col = 0;
    EXPECT_EQ(grid.GetCellFromPoint1(CPoint(c.x, 10), row, col), c.area);
    EXPECT_EQ(col, c.col);
    EXPECT_EQ(row, -1);
  }

  FiftyWideAdapter plain(8);
  TestGrid unlocked;
  unlocked.AssignAdapter(&plain);
  Create(unlocked, 500, 200);
  // The left neighbour, column 2, is scrolled out and no locked column stands in for it, so the
  // grip names no column.
  unlocked.ScrollToCol(3);
  int row = 0;
  int col = 0;
  EXPECT_EQ(unlocked.GetCellFromPoint1(CPoint(40 + 2, 10), row, col), GridWnd::kGrip);
  EXPECT_EQ(col, -1) << "no locked columns: nothing on the left";
}

TEST_F(GridWndTest, DataHitsRowsBelowTheLastAndCellRectangles) {
  FiftyWideAdapter adapter(6, 5);
  TestGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 300, 23 + 100);
  int row = 0;
  int col = 0;
  // x 100 is 60 into the data area, between column 0's end at 50 and column 1's at 100. y 51 is 28
  // below the header, and 28 / 23 gives row 1.
  EXPECT_EQ(grid.GetCellFromPoint1(CPoint(40 + 60, 23 + 23 + 5), row, col), GridWnd::kData);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 1);
  EXPECT_EQ(grid.GetCellFromPoint1(CPoint(10, 23 + 5), row, col), GridWnd::kRowTitle);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, -1);

  // The grid is not told about the change, so the hit test must ask the adapter for the row count
  // each time. The count is restored below because the table needs row 4.
  adapter.m_rows = 2;  // the rows end inside the scroll area
  EXPECT_EQ(grid.GetCellFromPoint1(CPoint(40 + 60, 23 + 2 * 23 + 5), row, col), GridWnd::kNothing);
  EXPECT_EQ(row, -1);
  EXPECT_EQ(col, -1);
  adapter.m_rows = 5;

  // Cell (1,2) starts at 40 + 100 = 140 and is 80 wide; its top is 23 + 23 = 46. Row 4 starts at
  // 23 + 4 * 23 = 115 and would end at 138, so the bottom stops it at 123. Column 4 would end at
  // 320, so it is cut at 300, and column 5 has no width left.
  const struct {
    int row;
    int col;
    CRect rect;
  } cells[] = {
      {0, 0, CRect(40, 23, 90, 46)},
      {1, 2, CRect(140, 46, 220, 69)},
      {4, 0, CRect(40, 115, 90, 123)},  // row top + page rows: clipped at the scroll bottom
      {0, 4, CRect(270, 23, 300, 46)},  // clipped at the right
      {0, 5, CRect(300, 23, 300, 46)},  // wholly past it: pinned to the edge
      {0, 6, CRect()},
      {-1, 0, CRect()},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
    CRect rect;
    grid.GetCellRect(c.row, c.col, rect);
    EXPECT_EQ(rect, c.rect);
    // The message uses one RECT both ways: the row goes in as left and the column as top, and the
    // cell's rectangle overwrites them.
    RECT asked = {c.row, c.col, 0, 0};
    EXPECT_EQ(grid.SendMessage(WM_GRID_GET_CELL_RECT, 0, reinterpret_cast<LPARAM>(&asked)), 1);
    EXPECT_EQ(CRect(asked), c.rect);
  }
  grid.ScrollToRow(2);
  CRect above;
  grid.GetCellRect(1, 0, above);
  EXPECT_TRUE(above.IsRectEmpty()) << "above the top row and not locked";
  EXPECT_FALSE(grid.IsVisibleRow(1));
  EXPECT_FALSE(grid.IsVisibleRow(0)) << "row 0 scrolled out of view is not visible";
  EXPECT_TRUE(grid.IsVisibleCol(4));
  EXPECT_FALSE(grid.IsVisibleCol(5));
}

TEST_F(GridWndTest, ScrollAndResizeRebuildTheSamePositions) {
  FiftyWideAdapter adapter(12);
  adapter.SetLockedColCount(2);
  TestGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 200);
  // Starts at 2, the first column that is not locked, then jumps forward to the last column and
  // back again, so columns have to be both dropped and brought back.
  for (int top : {2, 5, 9, 11, 3}) {
    SCOPED_TRACE(top);
    grid.ScrollToCol(top);
    const std::vector<PosCol> scrolled = grid.GetPosCols();
    EXPECT_EQ(grid.Rebuilt(), scrolled);
  }
  // The two locked columns end at 140, so 60 and 95 leave the scroll area without any width. The
  // other values grow and shrink it, and 400 returns to the size it was created with.
  for (int right : {60, 150, 500, 900, 95, 400}) {
    SCOPED_TRACE(right);
    grid.ResizeScroll(right);
    const std::vector<PosCol> resized = grid.GetPosCols();
    EXPECT_EQ(grid.Rebuilt(), resized);
  }
}

TEST_F(GridWndTest, TheMenuBarStripTakesTheTop25PixelsWhenItHasItems) {
  FiftyWideAdapter adapter(4, 5);  // fits without scroll bars
  TestGrid grid;
  grid.withMenu = true;
  Create(grid, 300, 200);
  grid.AssignAdapter(&adapter);
  EXPECT_EQ(grid.GetLayoutRect(), CRect(0, 25, 300, 200));
  CRect bar;
  grid.GetMenuBar()->GetWindowRect(&bar);
  grid.ScreenToClient(&bar);
  EXPECT_EQ(bar, CRect(0, 0, 300, 25));
  EXPECT_TRUE(grid.GetMenuBar()->IsWindowVisible());
  // Hiding the strip gives its 25 pixels back even though the bar still has its items.
  grid.SetShowMenuBar(false);
  EXPECT_EQ(grid.GetLayoutRect(), CRect(0, 0, 300, 200));
  EXPECT_FALSE(grid.GetMenuBar()->IsWindowVisible());
}

TEST_F(GridWndTest, TheAdapterPlacesTheInPlaceEditorOverTheCell) {
  FiftyWideAdapter adapter;
  TestGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 300, 200);
  EditEx* editor = grid.GetInPlaceEditor();
  ASSERT_TRUE(::IsWindow(editor->m_hWnd));
  EXPECT_FALSE(editor->IsWindowVisible());
  CRect cell;
  grid.GetCellRect(1, 2, cell);
  // The editor belongs to the grid, but the adapter moves, fills and shows it, and remembers the
  // edited cell until EndEdit.
  ASSERT_TRUE(adapter.EditCell(1, 2, cell, editor));
  EXPECT_TRUE(editor->IsWindowVisible());
  CRect placed;
  editor->GetWindowRect(&placed);
  grid.ScreenToClient(&placed);
  EXPECT_EQ(placed, cell);
  CString text;
  editor->GetWindowText(text);
  EXPECT_EQ(text, u"1, 2");
  EXPECT_EQ(editor->m_margins, CRect(2, 0, 1, 0));
  EXPECT_EQ(editor->GetStyle() & (ES_CENTER | ES_RIGHT), 0u) << "the data drawer centres: left-aligned";
  EXPECT_EQ(adapter.GetEditedCell(), RowCol(1, 2));
  adapter.EndEdit(editor);
  EXPECT_FALSE(editor->IsWindowVisible());
  EXPECT_EQ(adapter.GetEditedCell(), RowCol(-1, -1));

  // An editor object without a window is refused just like a null pointer, so nothing is placed.
  EditEx windowless;
  EXPECT_FALSE(adapter.EditCell(0, 0, cell, &windowless));
  EXPECT_FALSE(adapter.EditCell(0, 0, cell, nullptr));
}

}  // namespace

TEST(ScrollInfoTest, RangesAbove20000AreScaled) {
  // The divisor is the row count over 20000, rounded up: 50000 gives 3, 20001 gives 2, and exactly
  // 20000 stays unscaled, shown as 0. The last unit is 50000 / 3 = 16666 less 1, and a page of 20
  // rows becomes 20 / 3, rounded up to 7.
  const struct {
    int rows;
    int divisor;
    int nMax;
    UINT nPage;
  } cases[] = {
      {50000, 3, 16665, 7},  // 20 rows a page, rounded up to 7 units
      {20000, 0, 19999, 20},
      {20001, 2, 9999, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    ScrollInfo info;
    info.SetRange(c.rows);
    info.SetPage(20);
    EXPECT_EQ(info.GetDivisor(), c.divisor);
    EXPECT_EQ(info.GetInfo().nMax, c.nMax);
    EXPECT_EQ(info.GetInfo().nPage, c.nPage);
    // A position past the end is held at the last row, and it is kept in rows, not in scaled
    // units.
    info.SetPosition(c.rows + 5);
    EXPECT_EQ(info.GetPosition(), c.rows - 1);
  }
  ScrollInfo info;
  info.SetRange(50000);
  info.SetPage(20);
  EXPECT_EQ(info.ThumbToLogical(1000), 3000);
  // 16665 * 3 would be 49995, but the last page of 20 rows starts at 49980.
  EXPECT_EQ(info.ThumbToLogical(16665), 50000 - 20) << "never past the last page";
  info.SetRange(0);
  EXPECT_EQ(info.GetRange(), 50000) << "an empty range is ignored";
}

TEST_F(GridWndTest, FiftyThousandRowsScrollByScaledThumbPagesAndWheel) {
  FiftyWideAdapter adapter(3, 50000);
  TestGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 300, 23 + 460);
  EXPECT_EQ(grid.GetPageRows(), 20);
  EXPECT_TRUE(grid.GetStyle() & WS_VSCROLL);
  // The three columns take 50 + 50 + 80 = 180 of the 260 pixels beside the serial column.
  EXPECT_FALSE(grid.GetStyle() & WS_HSCROLL);
  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 1000), 0);
  // One thumb unit stands for three rows, so unit 1000 is row 3000, and the bar reports the same
  // unit back below.
  EXPECT_EQ(grid.GetTopRow(), 3000);
  SCROLLINFO bar{};
  ASSERT_TRUE(grid.GetScrollInfo(SB_VERT, &bar));
  EXPECT_EQ(bar.nMax, 16665);
  EXPECT_EQ(bar.nPage, 7u);
  EXPECT_EQ(bar.nPos, 1000);

  // The steps build on each other, each starting at the row the one before it left. A wheel turn
  // of -480, four notches of 120, still moves a single row, and both ends hold the position.
  const struct {
    UINT message;
    WPARAM wParam;
    int top;
  } steps[] = {
      {WM_VSCROLL, SB_PAGEDOWN, 3020},
      {WM_VSCROLL, SB_LINEUP, 3019},
      {WM_MOUSEWHEEL, MAKEWPARAM(0, 1), 3018},  // any positive delta is one row up
      {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-480)), 3019},
      {WM_VSCROLL, SB_BOTTOM, 50000 - 20},
      {WM_VSCROLL, SB_LINEDOWN, 50000 - 20},
      {WM_VSCROLL, SB_TOP, 0},
      {WM_VSCROLL, SB_PAGEUP, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.message << " " << s.wParam);
    grid.SendMessage(s.message, s.wParam, 0);
    EXPECT_EQ(grid.GetTopRow(), s.top);
  }
  EXPECT_EQ(CWnd::GetFocus(), &grid) << "scrolling takes the focus";
}

// Three rows and the header need 4 * 23 = 92 of 200 pixels, so no bar appears.
TEST_F(GridWndTest, WithoutAVerticalBarTheWheelDoesNotScroll) {
  FiftyWideAdapter adapter(3, 3);
  TestGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 300, 200);
  EXPECT_FALSE(grid.GetStyle() & WS_VSCROLL);
  grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(grid.GetTopRow(), 0);
}

TEST_F(GridWndTest, HorizontalPagesThumbAndRange) {
  FiftyWideAdapter adapter(8, 5);  // 430 pixels of columns in a 260-pixel scroll area
  TestGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 300, 23 + 5 * 23);
  EXPECT_TRUE(grid.GetStyle() & WS_HSCROLL);
  EXPECT_EQ(grid.GetHScrollInfo().GetRange(), 430 + 80) << "the widest of the last page's columns";
  // Run in order, each from the last top column. Columns 0 to 3 end at 230 of 260 pixels, so a
  // page right starts at column 4. The right edges are 50, 100 and 180, so thumb 120 lands on
  // column 2. The far right makes the last column, 7, the top one.
  const struct {
    WORD code;
    int thumb;
    int top;
  } steps[] = {
      {SB_PAGERIGHT, 0, 4},  // columns 0 to 3 fit wholly
      {SB_PAGELEFT, 0, 0},
      {SB_THUMBTRACK, 120, 2},  // the first column whose right edge reaches 120
      {SB_LINERIGHT, 0, 3},
      {SB_RIGHT, 0, 7},
      {SB_LINERIGHT, 0, 7},
      {SB_LEFT, 0, 0},
      {SB_LINELEFT, 0, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.code);
    grid.SendMessage(WM_HSCROLL, MAKEWPARAM(s.code, s.thumb), 0);
    EXPECT_EQ(grid.GetTopCol(), s.top);
  }
  grid.SendMessage(WM_HSCROLL, SB_RIGHT, 0);
  // 40 + 430 = 470 pixels now fit into 800. The view was scrolled to the last column, so it has to
  // come back to 0 when the bar goes.
  grid.MoveWindow(0, 0, 800, 200);
  menutest::Pump();
  EXPECT_FALSE(grid.GetStyle() & WS_HSCROLL) << "all columns fit";
  EXPECT_EQ(grid.GetTopCol(), 0);
}

TEST_F(GridWndTest, LockingWhileScrolledAndRowHeight) {
  FiftyWideAdapter adapter(12, 40);
  TestGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 300, 23 + 10 * 23);
  grid.SendMessage(WM_HSCROLL, SB_RIGHT, 0);
  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 2), 0);
  ASSERT_EQ(grid.GetTopCol(), 11);
  grid.SetLockedColCount(1);
  EXPECT_EQ(grid.GetTopCol(), 11) << "the last column stays the top one";
  EXPECT_EQ(grid.GetLockedColRect(), CRect(40, 23, 40 + 50, 23 + 10 * 23));
  EXPECT_EQ(grid.GetScrollRect().left, 40 + 50);
  grid.SetLockedRowCount(4);
  // The top row was 2 and is now locked, so scrolling starts at row 4.
  EXPECT_EQ(grid.GetTopRow(), 4) << "below the locked rows";
  EXPECT_EQ(grid.GetScrollRect().top, 23 + 4 * 23);
  // The range counts only the rows that scroll: 40 - 4.
  EXPECT_EQ(grid.GetVScrollInfo().GetRange(), 36);

  grid.SetDefaultRowHeight(12);
  EXPECT_EQ(grid.GetRowHeight(), 23) << "below 13 pixels is refused";
  // The four locked rows now take 184 of the 230 pixels below the header, which leaves room for
  // one row of 46.
  grid.SetDefaultRowHeight(46);
  EXPECT_EQ(grid.GetPageRows(), 1);
  EXPECT_EQ(grid.GetScrollRect().top, 23 + 4 * 46);
}

TEST_F(GridWndTest, ColumnWidthsMoveTheBandsAndRange) {
  FiftyWideAdapter adapter(8, 5);
  adapter.SetLockedColCount(1);
  TestGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 300, 23 + 5 * 23);
  grid.SetColWidth(0, 70);
  EXPECT_EQ(grid.GetLockedColRect().right, 40 + 70);
  EXPECT_EQ(grid.GetScrollRect().left, 40 + 70);
  // A negative width is stored as 0, and the columns after it keep their indices.
  grid.SetColWidth(3, -20);
  EXPECT_EQ(grid.GetColWidth(3), 0) << "hidden but in place";
  // Entry 0 is the left edge, so entry 3 belongs to column 2.
  EXPECT_EQ(grid.GetPosCols()[3], P(70 + 50 + 80, 2));
  grid.SetColWidth(7, 200);  // out of view: the range counts it at once
  // The locked column 0 is left out. Columns 1 to 7 add up to 480, and the widest of them, 200, is
  // added on top.
  EXPECT_EQ(grid.GetHScrollInfo().GetRange(), 50 + 80 + 0 + 50 + 50 + 50 + 200 + 200);
  grid.SetColWidth(8, 10);
  EXPECT_EQ(grid.GetColWidth(8), 60) << "past the last column: nothing stored";
  // Scrolls column 2 out on the left first, so that making it visible has to move the top column
  // back to it.
  grid.SendMessage(WM_HSCROLL, SB_RIGHT, 0);
  grid.EnsureVisibleCell(0, 2);
  EXPECT_EQ(grid.GetTopCol(), 2);
}

TEST_F(GridWndTest, AMovedColumnTakesItsWidthAlong) {
  FiftyWideAdapter adapter(4, 5);
  TestGrid grid;
  grid.MoveCol(0, 1);  // no adapter: nothing
  grid.AssignAdapter(&adapter);
  Create(grid, 300, 23 + 5 * 23);
  grid.MoveCol(2, 0);
  EXPECT_EQ(adapter.GetColTitle(0), CString(u"c2"));
  // The width is looked up by position, so 80 at index 0 shows that it travelled with the column,
  // and the first right edge follows.
  EXPECT_EQ(grid.GetColWidth(0), 80);
  EXPECT_EQ(grid.GetPosCols()[1], P(80, 0));
  // With four columns the last valid place is 3, so the move changes neither order nor widths.
  grid.MoveCol(0, 4);  // refused by the adapter
  EXPECT_EQ(grid.GetColWidth(0), 80);
}
