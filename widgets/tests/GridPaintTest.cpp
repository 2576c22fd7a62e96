// The grid window's paint pass, resize line and fitting on the headless
// screen: pixels out.
#include "GridInputSupport.h"

namespace {

using gridtest::ColourAdapter;
using gridtest::GridInputTest;
using gridtest::InputGrid;
using layouttest::Settled;

// Neither black nor white, and with so little green that the selection shading takes that channel
// down to zero.
constexpr COLORREF kViolet = RGB(100, 20, 200);

TEST_F(GridInputTest, WithoutAnAdapterOnlyTheWorkAreaColourShows) {
  InputGrid grid;
  Create(grid, 200, 120);
  // The expected colour is read from the grid's own drawing objects, so the test holds whatever
  // that colour is.
  const COLORREF work = GridAdapter::GDIObjects().workBackground;
  const Image shot = Settled(grid);
  // The corner points are the first and last pixels of the 200 x 120 client area, so the fill has
  // to reach its edges.
  for (const CPoint p : {CPoint(0, 0), CPoint(100, 60), CPoint(199, 119)}) EXPECT_EQ(shot.At(p.x, p.y), work) << p.x;
}

TEST_F(GridInputTest, SelectionShadingDarkensCellsAndKeepsBlack) {
  ColourAdapter adapter;
  adapter.colours[RowCol(1, 2)] = kViolet;
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 300);
  CRect white;
  CRect violet;
  CRect plain;
  grid.GetCellRect(1, 1, white);
  grid.GetCellRect(1, 2, violet);
  grid.GetCellRect(2, 2, plain);
  Image shot = Settled(grid);
  EXPECT_EQ(shot.At(violet.left + 10, violet.top + 10), kViolet);
  // SetSel takes columns as x and rows as y, and here right and bottom are included: this is row
  // 1, columns 1 and 2. SelectCell with a rectangle leaves its right and bottom out.
  grid.SetSel(CRect(1, 1, 2, 1), true);
  shot = Settled(grid);
  EXPECT_EQ(shot.At(white.left + 10, white.top + 10), RGB(182, 202, 234));
  // Each channel drops by 30 and stops at zero: 100 to 70, 20 to 0, 200 to 170. White does not
  // follow this and turns into the fixed colour checked above.
  EXPECT_EQ(shot.At(violet.left + 10, violet.top + 10), RGB(70, 0, 170));
  // This is the black pixel that the adapter draws one in from the corner of each cell.
  EXPECT_EQ(shot.At(violet.left + 1, violet.top + 1), RGB(0, 0, 0)) << "black pixels keep their colour";
  EXPECT_EQ(shot.At(plain.left + 10, plain.top + 10), gridtest::kWhite) << "row 2 is not selected";
}

TEST_F(GridInputTest, RowModeMarksTheFocusRowWithABarInsteadOfShading) {
  ColourAdapter adapter;
  // The flag is added to those already set, so the other borders stay as they are. With it the
  // grid goes into row mode.
  adapter.SetBorderFlags(adapter.GetBorderFlags() | GridAdapter::kFocusUnderline);
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 300);
  grid.SetFocusCell(3, 1, true, false);
  grid.SetSel(CRect(0, 2, 4, 5), true);
  const Image shot = Settled(grid);
  CRect focus;
  grid.GetCellRect(3, 1, focus);
  CRect other;
  grid.GetCellRect(4, 3, other);
  // The points run from the first to the last pixel of the 400 wide client area: the bar spans the
  // whole width, not just one cell, and takes up the lowest two pixel lines of the row.
  for (const int x : {0, 200, 399}) {
    EXPECT_EQ(shot.At(x, focus.bottom - 1), RGB(170, 170, 0)) << x;
    EXPECT_EQ(shot.At(x, focus.bottom - 2), RGB(170, 170, 0)) << x;
  }
  // Cell (4, 3) lies inside the selected columns 0 to 4 and rows 2 to 5, so only the mode can keep
  // it white.
  EXPECT_EQ(shot.At(other.left + 10, other.top + 10), gridtest::kWhite) << "no shading in row mode";
}

TEST_F(GridInputTest, TheMenuBarStripMovesTheDrawingDown) {
  ColourAdapter adapter;
  adapter.colours[RowCol(2, 0)] = kViolet;
  InputGrid grid;
  grid.withMenu = true;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 300);
  ASSERT_EQ(grid.GetLayoutRect().top, GridWnd::kMenuBarHeight);
  CRect cell;
  grid.GetCellRect(2, 0, cell);
  // The menu strip is 25 high, the header 23, and rows 0 and 1 take 23 each, which puts row 2 at
  // 94.
  EXPECT_EQ(cell.top, 25 + 23 + 2 * 23);
  const Image shot = Settled(grid);
  EXPECT_EQ(shot.At(cell.left + 10, cell.top), kViolet);
  EXPECT_EQ(shot.At(cell.left + 10, cell.top - 1), gridtest::kWhite) << "row 1 ends above it";
}

TEST_F(GridInputTest, ASelectionReachingScrolledOutRowsShadesOnlyTheLockedOnes) {
  ColourAdapter adapter(6, 100);
  adapter.SetLockedRowCount(2);
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 300, WS_VSCROLL);
  grid.SetTopRow(20);
  // Rows 0 to 10 are selected, but with the top row at 20 only the locked rows 0 and 1 of them are
  // on the screen.
  grid.SelectCell(0, 1, 10, 1, GridWnd::kSelectReplace, true);
  std::vector<CRect> shown;
  grid._ResetVisibleSelectRect(shown);
  CRect first;
  CRect last;
  grid.GetCellRect(0, 1, first);
  grid.GetCellRect(1, 1, last);
  // The two locked rows touch, so they come back as one rectangle from the top of row 0 to the
  // bottom of row 1.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], CRect(first.TopLeft(), last.BottomRight()));
  const Image shot = Settled(grid);
  CRect scrolled;
  grid.GetCellRect(20, 1, scrolled);
  EXPECT_EQ(shot.At(first.left + 10, first.top + 10), RGB(182, 202, 234));
  // Row 20 is on the screen but outside the selection, so it must stay white.
  EXPECT_EQ(shot.At(scrolled.left + 10, scrolled.top + 10), gridtest::kWhite);
}

TEST_F(GridInputTest, TheResizeLineIsDrawnAndRemovedByInversion) {
  ColourAdapter adapter;
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 300);
  CRect cell;
  grid.GetCellRect(3, 1, cell);
  const int x = cell.left + 20;
  const Image before = Settled(grid);
  grid._DrawSizeLine(x, false);
  Image shot = CaptureClient(grid);
  // White through a yellow brush inverts to blue, over the whole height.
  for (const int y : {0, cell.top + 5, 299}) {
    // The line is two pixels wide, at x - 1 and x, and the pixel at x + 1 is untouched. Red and
    // green are inverted while blue stays.
    EXPECT_EQ(shot.At(x - 1, y), before.At(x - 1, y) ^ RGB(255, 255, 0)) << y;
    EXPECT_EQ(shot.At(x, y), before.At(x, y) ^ RGB(255, 255, 0)) << y;
    EXPECT_EQ(shot.At(x + 1, y), before.At(x + 1, y)) << y;
  }
  EXPECT_EQ(shot.At(x, cell.top + 5), RGB(0, 0, 255));
  // Inverting twice restores the pixels, so the line is removed by drawing it again at the same x.
  // Another x would leave the first line standing and add a second.
  grid._DrawSizeLine(x, false);
  EXPECT_TRUE(layouttest::SameClient(CaptureClient(grid), before));
}

TEST_F(GridInputTest, FittingUsesMarginsEightToAHundred) {
  ColourAdapter adapter;
  InputGrid grid;
  grid.AssignAdapter(&adapter);
  Create(grid, 400, 300);
  // A margin of 0 is taken as 8 and one of 500 as 100.
  grid.SetColToFitWidth(1, 0);
  const int eight = grid.GetColWidth(1);
  grid.SetColToFitWidth(1, 500);
  const int hundred = grid.GetColWidth(1);
  grid.SetColToFitWidth(1, 3);
  const int three = grid.GetColWidth(1);
  EXPECT_GT(eight, 16) << "the text has a width";
  // The margin counts on both sides of the text, so going from 8 to 100 adds 184 and going from 8
  // to 3 takes away 10.
  EXPECT_EQ(hundred - eight, 2 * (100 - 8));
  EXPECT_EQ(eight - three, 2 * (8 - 3)) << "margins from 1 to 7 stand";
  // The six columns are 0 to 5, so 6 is the first index past the end.
  grid.SetColToFitWidth(6, 8);
  grid.SetColToFitWidth(-1, 8);
  EXPECT_EQ(grid.GetColWidth(1), three) << "columns out of range change nothing";
}

}  // namespace
