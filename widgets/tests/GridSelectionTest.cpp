// The grid window's selection, mouse and keyboard on the headless screen.
#include "GridInputSupport.h"

namespace {

using gridtest::ColourAdapter;
using gridtest::GridInputTest;
using gridtest::InputGrid;
using gridtest::kColWidth;
using layouttest::MoveTo;
using layouttest::Release;

// The selected cells of rows 0..rows-1 and columns 0..cols-1, row by row.
std::string Selected(const GridWnd& grid, int rows, int cols) {
  // The fixed order lets a test compare the whole selection as one string, which shows missing and
  // surplus cells alike. Cells beyond the given rows and columns are not reported.
  std::string out;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (grid.IsCellSelected(r, c)) out += "(" + std::to_string(r) + "," + std::to_string(c) + ")";
  return out;
}

// No window is created here: the selection calls need only the grid object and its adapter.
TEST(GridSelectionModelTest, RegionsReplaceAddAndToggle) {
  ColourAdapter adapter;
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  std::vector<CRect> rects;
  EXPECT_EQ(grid.GetSelectedRectArray(rects), 0);
  EXPECT_TRUE(rects.empty());

  grid.SelectCell(1, 1, 1, 1, GridWnd::kSelectReplace, true);
  grid.SelectCell(3, 4, 3, 4, GridWnd::kSelectAdd, true);
  ASSERT_EQ(grid.GetSelectedRectArray(rects), 3) << "the bounding box, then the two cells";
  // Columns are x, rows are y, and right and bottom are one past the end. Cells (1,1) and (3,4)
  // span columns 1 to 4 and rows 1 to 3, hence (1, 1, 5, 4).
  EXPECT_EQ(rects[0], CRect(1, 1, 5, 4));
  EXPECT_EQ(rects[1], CRect(1, 1, 2, 2));
  EXPECT_EQ(rects[2], CRect(4, 3, 5, 4));
  EXPECT_EQ(grid.GetSelEndCell(), RowCol(3, 4));

  // A toggle previews while it is not final, then flips the cells.
  grid.SelectCell(CRect(1, 1, 3, 3), GridWnd::kSelectToggle, false);
  EXPECT_EQ(Selected(grid, 4, 5), "(1,2)(2,1)(2,2)(3,4)");
  // The final call gives the same cells as the preview, because it flips the selection from before
  // the preview and not the previewed state.
  grid.SelectCell(CRect(1, 1, 3, 3), GridWnd::kSelectToggle, true);
  EXPECT_EQ(Selected(grid, 4, 5), "(1,2)(2,1)(2,2)(3,4)");
  grid.SelectCell(CRect(0, 0, 1, 1), GridWnd::kSelectReplace, true);
  EXPECT_EQ(Selected(grid, 4, 5), "(0,0)");
  grid.SelectCell(CRect(0, 0, 9, 9), 1, true);
  EXPECT_EQ(Selected(grid, 4, 5), "(0,0)") << "an unknown type changes nothing";

  grid.ClearSelected();
  EXPECT_EQ(grid.GetSelectedRectArray(rects), 0);
  // A final toggle without a selection takes the toggled cells.
  grid.SelectCell(CRect(2, 2, 3, 3), GridWnd::kSelectToggle, true);
  EXPECT_EQ(Selected(grid, 4, 5), "(2,2)");
  // ...or the previewed ones when there are some.
  grid.ClearSelected();
  // The preview shows row 1, columns 0 and 1. The final call then names cell (3,4), yet the
  // previewed cells are the ones kept.
  grid.SelectCell(CRect(0, 1, 2, 2), GridWnd::kSelectToggle, false);
  grid.SelectCell(CRect(4, 3, 5, 4), GridWnd::kSelectToggle, true);
  EXPECT_EQ(Selected(grid, 4, 5), "(1,0)(1,1)");

  // The focus is clamped to the grid.
  grid.SetFocusCell(50, -7, true, false);
  // Row 50 stops at 19, the last of 20 rows. The lowest column is -1, not 0.
  EXPECT_EQ(grid.GetFocusCell(), RowCol(19, -1));
}

TEST_F(GridInputTest, AClickNotifiesOnReleaseOnTheSameCellOnly) {
  ColourAdapter adapter;
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 400);
  // The press alone already captures the mouse and starts the selection; the notification waits
  // until it is known whether a drag follows.
  layouttest::Press(grid, Cell(grid, 5, 2));
  EXPECT_TRUE(adapter.notes.empty()) << "the click arrives after the release";
  Release(grid, Cell(grid, 5, 2));
  EXPECT_EQ(adapter.notes, std::vector<std::string>{"cell 5,2"});
  EXPECT_EQ(grid.GetFocusCell(), RowCol(5, 2));
  EXPECT_EQ(Selected(grid, 8, 6), "(5,2)");
  // The capture must be given back on release, or later mouse input would still go to this grid.
  EXPECT_EQ(::GetCapture(), nullptr);

  // Elsewhere, so that the second press is no double click.
  adapter.notes.clear();
  layouttest::Press(grid, Cell(grid, 1, 4));
  MoveTo(grid, Cell(grid, 2, 4));
  Release(grid, Cell(grid, 2, 4));
  EXPECT_TRUE(adapter.notes.empty()) << "a drag is no click";
  // The drag from (1,4) to (2,4) selects both cells it covers instead of counting as a click.
  EXPECT_EQ(Selected(grid, 8, 6), "(1,4)(2,4)");
}

TEST_F(GridInputTest, CtrlDragTogglesTheCellsItCrosses) {
  ColourAdapter adapter;
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 400);
  layouttest::Press(grid, Cell(grid, 2, 2));
  Release(grid, Cell(grid, 2, 2));
  // Ctrl goes down before the press and up only after the release, so the whole drag is made with
  // it held.
  Key(WM_KEYDOWN, VK_CONTROL);
  layouttest::Press(grid, Cell(grid, 1, 1));
  MoveTo(grid, Cell(grid, 2, 2));
  // The drag box is rows 1 and 2 of columns 1 and 2. Cell (2,2) was selected by the click before
  // and flips off, the other three flip on.
  EXPECT_EQ(Selected(grid, 4, 4), "(1,1)(1,2)(2,1)") << "during the drag (2,2) shows unselected";
  Release(grid, Cell(grid, 2, 2));
  Key(WM_KEYUP, VK_CONTROL);
  EXPECT_EQ(Selected(grid, 4, 4), "(1,1)(1,2)(2,1)");
  std::vector<CRect> rects;
  // The bounding box comes first, and two more rectangles cover the three cells, which form no
  // single rectangle.
  EXPECT_EQ(grid.GetSelectedRectArray(rects), 3);
}

TEST_F(GridInputTest, ShiftClickStretchesFromTheFocus) {
  ColourAdapter adapter;
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 400);
  layouttest::Press(grid, Cell(grid, 2, 1));
  Release(grid, Cell(grid, 2, 1));
  Key(WM_KEYDOWN, VK_SHIFT);
  layouttest::Press(grid, Cell(grid, 10, 4));
  Release(grid, Cell(grid, 10, 4));
  Key(WM_KEYUP, VK_SHIFT);
  // The focus is the fixed corner of the stretch, so a Shift click moves only the opposite one.
  EXPECT_EQ(grid.GetFocusCell(), RowCol(2, 1));
  std::vector<CRect> rects;
  ASSERT_EQ(grid.GetSelectedRectArray(rects), 2);
  // Right and bottom are one past the end: columns 1 to 4 and rows 2 to 10 give (1, 2, 5, 11).
  EXPECT_EQ(rects[0], CRect(1, 2, 5, 11)) << "rows 2-10 of columns 1-4";
}

TEST_F(GridInputTest, AHeaderClickSelectsTheColumnAndAShiftClickStretchesToRowZero) {
  ColourAdapter adapter;
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 400);
  CRect header;
  grid._GetHeaderCellRect1(3, header);
  layouttest::Press(grid, header.CenterPoint());
  Release(grid, header.CenterPoint());
  EXPECT_EQ(adapter.notes, std::vector<std::string>{"col -1,3"});
  // A header has no data row of its own, so the focus goes to row 0 of the column.
  EXPECT_EQ(grid.GetFocusCell(), RowCol(0, 3));
  std::vector<CRect> rects;
  ASSERT_EQ(grid.GetSelectedRectArray(rects), 2);
  // Bottom 20 is the row count: the selection takes in every row of column 3.
  EXPECT_EQ(rects[0], CRect(3, 0, 4, 20));

  // A plain click first moves the focus to (6,1), which the Shift click then stretches from.
  layouttest::Press(grid, Cell(grid, 6, 1));
  Release(grid, Cell(grid, 6, 1));
  Key(WM_KEYDOWN, VK_SHIFT);
  layouttest::Press(grid, header.CenterPoint());
  Release(grid, header.CenterPoint());
  Key(WM_KEYUP, VK_SHIFT);
  ASSERT_EQ(grid.GetSelectedRectArray(rects), 2);
  EXPECT_EQ(rects[0], CRect(1, 0, 4, 7)) << "from the focus (6,1) to row 0 of column 3";
}

TEST_F(GridInputTest, DoubleClicksPostTheirNotificationsAndAGripDoubleClickFits) {
  ColourAdapter adapter;
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  grid.ModifyOpFlags(GRID_OP_SORT, 0);
  Create(grid, 400, 400);
  const CPoint cell = Cell(grid, 4, 1);
  grid.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(cell.x, cell.y));
  CRect header;
  grid._GetHeaderCellRect1(2, header);
  grid.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(header.CenterPoint().x, header.CenterPoint().y));
  // The last pixel of the header belongs to the grip. A double click there fits the column and
  // adds no column notification, so only two notes are expected.
  grid.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(header.right - 1, header.CenterPoint().y));
  menutest::Pump();
  EXPECT_EQ(adapter.notes, (std::vector<std::string>{"cell dbl 4,1", "col dbl -1,2"}));
  EXPECT_NE(grid.GetColWidth(2), kColWidth) << "the grip's double click fitted column 2";
}

TEST_F(GridInputTest, AGripDraggedPastTheColumnsLeftEdgeHidesIt) {
  ColourAdapter adapter;
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 400);
  CRect header;
  grid._GetHeaderCellRect1(1, header);
  // The grip of column 1 is taken at the last pixel inside its header.
  const CPoint grip(header.right - 1, header.CenterPoint().y);
  layouttest::Press(grid, grip);
  EXPECT_EQ(grid.GetMouseMode(), GridWnd::kModeResize);
  MoveTo(grid, CPoint(grip.x + 20, grip.y));
  Release(grid, CPoint(grip.x + 20, grip.y));
  EXPECT_EQ(grid.GetColWidth(1), kColWidth + 20);
  // The drag moved the right edge by 20, so the grip has to be taken at its new place, here one
  // pixel further in.
  layouttest::Press(grid, CPoint(grip.x + 19, grip.y));
  // The pointer ends 30 pixels left of the column's own left edge. The width stops at 0 instead of
  // going negative.
  MoveTo(grid, CPoint(header.left - 30, grip.y));
  Release(grid, CPoint(header.left - 30, grip.y));
  EXPECT_EQ(grid.GetColWidth(1), 0);
  EXPECT_EQ(grid.GetMouseMode(), GridWnd::kModeNone);
}

TEST_F(GridInputTest, ASecondPressWhileCapturedDoesNothing) {
  ColourAdapter adapter;
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 400);
  layouttest::Press(grid, Cell(grid, 1, 1));
  const CPoint other = Cell(grid, 3, 3);
  // Sent directly to the window while the first button press is still held, so the grid gets a
  // second press with no release between.
  grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(other.x, other.y));
  // Focus, capture and selection must all still belong to the first press at (1,1).
  EXPECT_EQ(grid.GetFocusCell(), RowCol(1, 1));
  EXPECT_EQ(::GetCapture(), grid.m_hWnd);
  Release(grid, Cell(grid, 1, 1));
  EXPECT_EQ(Selected(grid, 4, 4), "(1,1)");
}

TEST_F(GridInputTest, CtrlDraggingAHeaderMovesTheColumn) {
  ColourAdapter adapter;
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 400);
  CRect from;
  CRect to;
  grid._GetHeaderCellRect1(1, from);
  grid._GetHeaderCellRect1(4, to);
  Key(WM_KEYDOWN, VK_CONTROL);
  layouttest::Press(grid, from.CenterPoint());
  // With Ctrl down the press on a header starts a move; without it the same press selects the
  // column.
  EXPECT_EQ(grid.GetMouseMode(), GridWnd::kModeMoveCol);
  MoveTo(grid, to.CenterPoint());
  Release(grid, to.CenterPoint());
  Key(WM_KEYUP, VK_CONTROL);
  // Taking c1 from place 1 to place 4 shifts those between down by one: c0, c2, c3, c4, c1, c5.
  EXPECT_EQ(adapter.GetColTitle(4), u"c1");
  EXPECT_EQ(adapter.GetColTitle(1), u"c2");
}

TEST_F(GridInputTest, KeysMoveTheFocusAndPageUpWrapsToTheLastRow) {
  ColourAdapter adapter(6, 100);
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 300, WS_VSCROLL);
  // The injected keys go to the window with the keyboard focus, so the grid must have it first.
  grid.SetFocus();
  grid.SetFocusCell(3, 2, true, true);
  // Each step starts from the focus that the one before left, so the order of the entries matters.
  const struct {
    UINT key;
    RowCol focus;
    int topRow;
  } steps[] = {
      {VK_DOWN, {4, 2}, 0},  {VK_RIGHT, {4, 3}, 0}, {VK_HOME, {4, 0}, 0},
      {VK_END, {4, 5}, 0},   {VK_PRIOR, {99, 5}, 0},  // at the top Page Up wraps to the last row
      {VK_NEXT, {0, 5}, 0},                           // at the bottom Page Down wraps to the first
  };
  for (const auto& step : steps) {
    Key(WM_KEYDOWN, step.key);
    Key(WM_KEYUP, step.key);
    EXPECT_EQ(grid.GetFocusCell(), step.focus) << "key " << step.key;
    // After Page Up has wrapped to row 99 the top row depends on how many rows fit, so it is left
    // unchecked. Page Down must bring it back to 0.
    if (step.key != VK_PRIOR) EXPECT_EQ(grid.GetTopRow(), step.topRow) << "key " << step.key;
  }
}

TEST_F(GridInputTest, UpFromTheTopRowScrollsRowZeroBackIntoView) {
  // Row 0 used to count as visible wherever it was, so the focus went up
  // out of view.
  ColourAdapter adapter(6, 100);
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 300, WS_VSCROLL);
  grid.SetFocus();
  grid.SetTopRow(1);
  grid.SetFocusCell(1, 1, true, false);
  // Makes sure row 0 really starts out of view; otherwise the checks after the key would prove
  // nothing.
  EXPECT_FALSE(grid.IsVisibleRow(0));
  Key(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(grid.GetFocusCell(), RowCol(0, 1));
  EXPECT_EQ(grid.GetTopRow(), 0);
  EXPECT_TRUE(grid.IsVisibleRow(0));
}

TEST_F(GridInputTest, ShiftArrowsStretchTheSelectionFromTheFocus) {
  ColourAdapter adapter;
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 400);
  grid.SetFocus();
  grid.SetFocusCell(2, 2, true, false);
  Key(WM_KEYDOWN, VK_SHIFT);
  Key(WM_KEYDOWN, VK_RIGHT);
  Key(WM_KEYDOWN, VK_DOWN);
  Key(WM_KEYDOWN, VK_DOWN);
  Key(WM_KEYUP, VK_SHIFT);
  // The arrows move the far end of the selection only: right to (2,3), then down twice to (4,3).
  // The focus stays at (2,2), giving rows 2 to 4 of columns 2 and 3.
  EXPECT_EQ(grid.GetFocusCell(), RowCol(2, 2));
  EXPECT_EQ(Selected(grid, 6, 6), "(2,2)(2,3)(3,2)(3,3)(4,2)(4,3)");
  Key(WM_KEYDOWN, VK_SHIFT);
  Key(WM_KEYDOWN, VK_LEFT);
  Key(WM_KEYUP, VK_SHIFT);
  // Left from the focus (2,2) gives (2,1). Carried on from the old end (4,3) it would have reached
  // (4,2) and kept three rows.
  EXPECT_EQ(Selected(grid, 6, 6), "(2,1)(2,2)") << "a new Shift press starts from the focus again";
}

TEST_F(GridInputTest, EditingEndsWhenTheViewScrolls) {
  ColourAdapter adapter(6, 100);
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 300, WS_VSCROLL);
  // Row 1 is in view at this point, so the editor opens; the same call after the scroll is
  // refused.
  grid._EditCell(RowCol(1, 1));
  EXPECT_TRUE(grid.IsEditing());
  EXPECT_TRUE(grid.GetInPlaceEditor()->IsWindowVisible());
  grid._EditCell(RowCol(1, 9));
  // The top row passes the edited row 1, so the editor would be left without its cell; the scroll
  // ends the edit and hides it.
  grid.SetTopRow(5);
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_FALSE(grid.GetInPlaceEditor()->IsWindowVisible());
  grid._EditCell(RowCol(1, 1));
  EXPECT_FALSE(grid.IsEditing()) << "row 1 is scrolled out of view";
}

}  // namespace
