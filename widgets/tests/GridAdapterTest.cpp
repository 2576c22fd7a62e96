// The grid adapter without a window: columns, headers, find, bookmarks,
// comments and locking over the demonstration layout or a row count of
// the test's choosing.
#include <gtest/gtest.h>

#include "widgets/grid/GridAdapter.h"
#include "widgets/tests/DrawTestSupport.h"

namespace {

// An adapter with the demonstration layout and a row count to choose.
struct CountedAdapter : GridAdapter {
  // Plain data, so that a test can change the row count between calls.
  int rows = 90;
  int GetRowCount() const override { return rows; }
  using GridAdapter::_RecalcFixedColCellRect;
  using GridAdapter::_RecalcFixedRowCellRect;
  using GridAdapter::_SetFitNoColWidth;
};

// Four plain columns a, b, c, d (actual 0-3) and 5 rows.
struct FourColumnAdapter : GridAdapter {
  void InitAdapter() override {
    // Clearing comes first so that a second call does not add the four columns again. The visible
    // columns are set up last, from the column infos filled in between.
    _ClearCurrentInfo();
    for (const char16_t* title : {u"a", u"b", u"c", u"d"}) m_colInfos.emplace_back(title, 60, true, true);
    _InitVisibleColInfo();
  }
  int GetRowCount() const override { return 5; }
};

// Lists the titles from left to right as shown, so one comparison covers both the order and the
// hiding of columns.
std::vector<CString> Titles(const GridAdapter& adapter) {
  std::vector<CString> titles;
  for (int c = 0; c < adapter.GetVisibleColCount(); ++c) titles.push_back(adapter.GetColTitle(c));
  return titles;
}

TEST(GridAdapterTest, SerialColumnWidthGrowsWithTheDigitsOfTheRowCount) {
  // Up to four digits fit into 40 pixels, and each further digit adds 8: 10000 has five digits and
  // needs 48, 100000 has six and needs 56.
  const struct {
    int rows;
    int width;
  } cases[] = {{0, 40}, {999, 40}, {9999, 40}, {10000, 48}, {99999, 48}, {100000, 56}};
  CountedAdapter adapter;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    adapter.rows = c.rows;
    adapter._SetFitNoColWidth();
    EXPECT_EQ(adapter.GetSerialColWidth(), c.width);
  }
}

TEST(GridAdapterTest, DemonstrationLayoutHasThreeHeaderBandsAndThreeRowTitleLevels) {
  CountedAdapter adapter;
  adapter.InitAdapter();
  EXPECT_EQ(adapter.GetActualColCount(), 20);
  EXPECT_EQ(adapter.GetVisibleColCount(), 15);
  // Titles count from 1 and indices from 0: the hidden columns are the actual ones 10 to 12, so
  // grid column 10 is the actual column 13.
  EXPECT_EQ(adapter.ColIndexGridToActual(10), 13);  // 列-14: 11, 12 and 13 are hidden
  EXPECT_EQ(adapter.GetColDefaultWidth(0), 80);
  EXPECT_FALSE(adapter.IsColSizeable(6));
  EXPECT_TRUE(adapter.IsColSizeable(7));
  EXPECT_TRUE(adapter.IsColSizeable(-1));
  EXPECT_EQ(adapter.GetHeaderLevelCount(), 3);
  // Three bands of 23 pixels each.
  EXPECT_EQ(adapter.GetHeaderHeight(), 69);
  EXPECT_EQ(adapter.GetFixedColLevelWidths(), (std::vector<int>{60, 30, 30}));
  // The serial column's 40 pixels come before the levels, which take 60 + 30 + 30.
  EXPECT_EQ(adapter.GetFixedColAreaWidth(), 40 + 120);

  // Column titles fill the bands below the lowest complex cell over them.
  const struct {
    int col;
    int top;
  } titles[] = {{0, 0}, {1, 23}, {2, 46}, {3, 46}, {5, 23}, {6, 23}, {8, 0}};
  for (const auto& t : titles) {
    SCOPED_TRACE(t.col);
    // The rectangle goes in with the full height of the header, and the call moves its top down by
    // 23 for each band covered. Column 2 has two bands above it and starts at 46; column 0 has
    // none and keeps the full height.
    CRect rect(0, 0, 80, 69);
    adapter._RecalcFixedRowCellRect(t.col, rect);
    EXPECT_EQ(rect.top, t.top);
    EXPECT_EQ(rect.bottom, 69);
  }
  // Row titles start past the serial column and the levels covered beside them.
  const struct {
    int row;
    int left;
  } rows[] = {{0, 40}, {1, 40 + 30}, {3, 40 + 30 + 30}, {9, 40}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    // The rectangle starts as wide as the whole fixed area, 160, and the call moves its left edge.
    // Row 3 lies beside two covered levels of 30 and starts at 100.
    CRect rect(0, 0, 160, 23);
    adapter._RecalcFixedColCellRect(r.row, rect);
    EXPECT_EQ(rect.left, r.left);
  }
}

TEST(GridAdapterTest, OutOfRangeColumnsGetNeutralAnswersAndChangeNothing) {
  FourColumnAdapter adapter;
  adapter.InitAdapter();
  // One below the first column, one past the last, and one far outside.
  for (int col : {-1, 4, 1000}) {
    SCOPED_TRACE(col);
    EXPECT_EQ(adapter.ColIndexGridToActual(col), -1);
    EXPECT_EQ(adapter.ColIndexActualToGrid(col), -1);
    EXPECT_EQ(adapter.GetColTitle(col), u"");
    EXPECT_EQ(adapter.GetColDefaultWidth(col), 60);
    EXPECT_FALSE(adapter.IsActualColVisible(col));
    // The cell text shows the actual column it was resolved to, here -1.
    EXPECT_EQ(adapter.GetCellText(0, col), u"0, -1");
    // The calls from here on would change the adapter if they accepted the column. The titles
    // compared after the loop show that none did.
    adapter.SetColTitle(col, u"x");
    adapter.HideCol(col);
    adapter.SetActualColVisible(col, false);
    EXPECT_FALSE(adapter.MoveCol(col, 0));
    EXPECT_EQ(adapter.ToggleBookmark(0, col), -1);
    EXPECT_FALSE(adapter.AddComment(0, col, u"c", true, true));
  }
  EXPECT_EQ(Titles(adapter), (std::vector<CString>{u"a", u"b", u"c", u"d"}));
  EXPECT_EQ(adapter.GetRowTitle(0), u"第1行");
}

TEST(GridAdapterTest, MoveColThenHideRestoresActualOrder) {
  FourColumnAdapter adapter;
  adapter.InitAdapter();
  // Moving a column onto itself is reported as no move.
  EXPECT_FALSE(adapter.MoveCol(1, 1));
  ASSERT_TRUE(adapter.MoveCol(0, 2));
  // The 2 is the place the column has after the move: "a" ends up at grid column 2, and "b" and
  // "c" close the gap on its left.
  EXPECT_EQ(Titles(adapter), (std::vector<CString>{u"b", u"c", u"a", u"d"}));
  EXPECT_EQ(adapter.ColIndexActualToGrid(0), 2);
  // Hiding a column builds the visible ones anew from the actual order, so the earlier move is
  // lost and "a" is first again.
  adapter.HideCol(3);
  EXPECT_EQ(Titles(adapter), (std::vector<CString>{u"a", u"b", u"c"}));
  adapter.HideCol(0);
  // "d" returns to its place in the actual order, after "c".
  adapter.SetActualColVisible(3, true);
  EXPECT_EQ(Titles(adapter), (std::vector<CString>{u"b", u"c", u"d"}));
}

TEST(GridAdapterTest, LockedCountsAreClampedAndIgnoredWithoutRowsOrColumns) {
  FourColumnAdapter adapter;
  // Before InitAdapter there is nothing to lock, so the request is dropped and not remembered for
  // later.
  adapter.SetLockedColCount(2);  // no column visible yet
  EXPECT_EQ(adapter.GetLockedColCount(), 0);
  adapter.InitAdapter();
  adapter.HideCol(0);
  // With one of the four columns hidden the limit is 3: the visible columns count, not the actual
  // ones.
  adapter.SetLockedColCount(5);
  EXPECT_EQ(adapter.GetLockedColCount(), 3);
  adapter.SetLockedColCount(-2);
  EXPECT_EQ(adapter.GetLockedColCount(), 0);
  adapter.SetLockedRowCount(9);
  EXPECT_EQ(adapter.GetLockedRowCount(), 5);

  CountedAdapter empty;
  empty.rows = 0;
  empty.SetLockedRowCount(1);
  EXPECT_EQ(empty.GetLockedRowCount(), 0);
}

TEST(GridAdapterTest, FindAndFindNextWrapAndAnEmptyTextForgetsTheResults) {
  FourColumnAdapter adapter;
  adapter.InitAdapter();
  RowCol found;
  // Cell texts are "row, actual column": ", 3" is in column d of every row.
  EXPECT_EQ(adapter.Find(u", 3", found), 5);
  EXPECT_EQ(found, RowCol(0, 3));
  for (int row = 1; row < 5; ++row) {
    adapter.FindNext(found);
    EXPECT_EQ(found, RowCol(row, 3));
  }
  adapter.FindNext(found);
  EXPECT_EQ(found, RowCol(0, 3)) << "wraps to the first result";

  EXPECT_EQ(adapter.Find(u"4, 1", found), 1);
  adapter.FindNext(found);
  EXPECT_EQ(found, RowCol(4, 1)) << "a single result is reported again";
  // The results keep the actual column and turn it into a grid column only when reported. Hiding
  // the column therefore leaves the result in place but without a column to show.
  adapter.HideCol(1);
  adapter.FindNext(found);
  EXPECT_EQ(found, RowCol(4, -1)) << "its column was hidden";

  // A position that no search could produce, so it shows whether Find writes to found.
  found = RowCol(7, 7);
  EXPECT_EQ(adapter.Find(u"", found), 0);
  EXPECT_EQ(found, RowCol(7, 7));
  // The empty search has dropped the earlier results, so there is nothing left to step to.
  adapter.FindNext(found);
  EXPECT_EQ(found, RowCol(-1, -1));

  EXPECT_EQ(adapter.Find(u"none", found), 0);
  // Unlike an empty text, a text that is not found does overwrite found.
  EXPECT_EQ(found, RowCol(-1, -1));
}

TEST(GridAdapterTest, BookmarksToggleAndNavigateWithWrap) {
  FourColumnAdapter adapter;
  adapter.InitAdapter();
  // The result is the new state: 1 for set, 0 for removed, and -1 when the cell does not exist.
  EXPECT_EQ(adapter.ToggleBookmark(1, 1), 1);
  EXPECT_EQ(adapter.ToggleBookmark(1, 1), 0);
  EXPECT_FALSE(adapter.IsBookmark(1, 1));
  EXPECT_EQ(adapter.ToggleBookmark(5, 0), -1) << "row GetRowCount() is out of range";
  RowCol found;
  adapter.NextBookmark(RowCol(0, 0), found);
  EXPECT_EQ(found, RowCol(-1, -1));

  // The order is by row and then by column, so (1, 2) comes before (3, 0) although its column is
  // larger.
  ASSERT_EQ(adapter.ToggleBookmark(1, 2), 1);
  ASSERT_EQ(adapter.ToggleBookmark(3, 0), 1);
  EXPECT_EQ(adapter.GetBookmarkCount(), 2);
  // The starting cell need not be a bookmark: from (2, 1) the next is (3, 0) and the previous (1,
  // 2). With only two bookmarks, both directions from either of them lead to the other.
  const struct {
    RowCol from;
    RowCol next;
    RowCol previous;
  } cases[] = {
      {{0, 0}, {1, 2}, {3, 0}},  // before every bookmark
      {{1, 2}, {3, 0}, {3, 0}},  // on the first
      {{2, 1}, {3, 0}, {1, 2}},  // between them, not a bookmark
      {{3, 0}, {1, 2}, {1, 2}},  // on the last
      {{4, 3}, {1, 2}, {3, 0}},  // after every bookmark
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.row << "," << c.from.col);
    adapter.NextBookmark(c.from, found);
    EXPECT_EQ(found, c.next);
    adapter.PreviousBookmark(c.from, found);
    EXPECT_EQ(found, c.previous);
  }
  adapter.ClearBookmarks();
  EXPECT_EQ(adapter.GetBookmarkCount(), 0);
}

TEST(GridAdapterTest, ASecondCommentOnACellIsRefusedAndKeepsTheFirst) {
  FourColumnAdapter adapter;
  adapter.InitAdapter();
  ASSERT_TRUE(adapter.AddComment(2, 1, u"first", false, false));
  // The refusal leaves the stored text alone; changing it takes SetComment.
  EXPECT_FALSE(adapter.AddComment(2, 1, u"second", true, true));
  CString text;
  ASSERT_TRUE(adapter.GetComment(2, 1, text));
  EXPECT_EQ(text, u"first");
  adapter.SetComment(2, 1, u"edited");
  adapter.SetComment(3, 1, u"nowhere");  // no comment there: nothing
  EXPECT_FALSE(adapter.IsComment(3, 1));
  ASSERT_TRUE(adapter.GetComment(2, 1, text));
  EXPECT_EQ(text, u"edited");
  EXPECT_TRUE(adapter.DeleteComment(2, 1)) << "the deletable flag is not consulted";
  EXPECT_FALSE(adapter.DeleteComment(2, 1));
  // Row 5 is one past the last, so no comment is stored and the count below stays at 0.
  EXPECT_FALSE(adapter.AddComment(5, 0, u"x", true, true));
  EXPECT_EQ(adapter.GetCommentCount(), 0);
}

TEST(GridAdapterTest, BookmarksAndCommentsAreMarkedInOppositeCorners) {
  FourColumnAdapter adapter;
  adapter.InitAdapter();
  ASSERT_EQ(adapter.ToggleBookmark(1, 1), 1);
  ASSERT_TRUE(adapter.AddComment(1, 1, u"c", true, true));
  MemoryBitmap bmp(60, 23, RGB(1, 2, 3));
  adapter.DrawCell(drawtest::Cdc(bmp), CRect(0, 0, 60, 23), 1, 1);
  constexpr COLORREF kBookmark = RGB(0, 0, 170);
  constexpr COLORREF kComment = RGB(170, 0, 0);
  // Strips one pixel high, each one narrower than the one before.
  const struct {
    int x;
    int y;
    COLORREF colour;
    bool marked;
  } pixels[] = {
      {0, 21, kBookmark, true},  {4, 21, kBookmark, true},  {5, 21, kBookmark, false},
      {0, 17, kBookmark, true},  {1, 17, kBookmark, false}, {0, 16, kBookmark, false},
      {54, 0, kComment, true},   {58, 0, kComment, true},   {53, 0, kComment, false},
      {58, 4, kComment, true},   {57, 4, kComment, false},  {58, 5, kComment, false},
  };
  for (const auto& p : pixels) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(bmp.At(p.x, p.y) == p.colour, p.marked);
  }
  MemoryBitmap plain(60, 23, RGB(1, 2, 3));
  // A cell without bookmark or comment, drawn at the same size, must have neither mark in its
  // corners.
  adapter.DrawCell(drawtest::Cdc(plain), CRect(0, 0, 60, 23), 2, 1);
  EXPECT_NE(plain.At(0, 21), kBookmark);
  EXPECT_NE(plain.At(58, 0), kComment);
  MemoryBitmap untouched(10, 10, RGB(1, 2, 3));
  // Cell (1, 1) has both marks, so this also shows that they are not drawn into a rectangle
  // without width.
  adapter.DrawCell(drawtest::Cdc(untouched), CRect(0, 0, 0, 10), 1, 1);
  const RECT ink = drawtest::InkBox(untouched, 10, 10, RGB(1, 2, 3));
  EXPECT_TRUE(IsRectEmpty(&ink)) << "an empty rectangle draws nothing";
}

}  // namespace
