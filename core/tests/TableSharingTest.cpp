/*
 * Checks the operations by which tables share or copy column storage: attaching to a lender,
 * cloning, drilling out a rectangle, and copying column descriptions or data. A borrowed column
 * points at the lender's storage, so the tests read the lender again after the borrower has
 * changed, and compare m_pColumn pointers or the m_bBorrowed flag to tell sharing from copying. An
 * attach that fills the lender needs its steps in order: attach, add rows, set cells, then
 * FinishAttach.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/tests/TableFixtures.h"

using namespace Qn::Core;
using Qn::Core::Testing::ColumnValues;
using Qn::Core::Testing::FillInts;
using Qn::Core::Testing::RecordingTable;

namespace {

// Two int columns: values and values * 10.
void FillPairs(Table& table, const std::vector<int32_t>& values) {
  // FillInts adds the rows first, so the second column is created at the full row count and its
  // cells can be set at once.
  FillInts(table, values);
  table.AddCol(dtype_int4, false);
  for (uint32_t r = 0; r < values.size(); ++r) table.SetCell(1, r, values[r] * 10);
}

}  // namespace

// Three rows against four are refused without a notification. One added row makes the counts
// equal, and the same call then borrows the lender's column.
TEST(TableSharing, AttachWithAppendNeedsEqualRowCounts) {
  Table lender;
  FillInts(lender, {1, 2, 3, 4});
  RecordingTable borrower;
  FillInts(borrower, {5, 6, 7});
  borrower.notes.clear();
  borrower.Attach(lender, true);
  EXPECT_EQ(borrower.GetColCount(), 1u);
  EXPECT_TRUE(borrower.notes.empty());

  borrower.AddRow(1);
  borrower.Attach(lender, true);
  ASSERT_EQ(borrower.GetColCount(), 2u);
  EXPECT_TRUE(borrower.Info(1).m_bBorrowed);
  EXPECT_EQ(ColumnValues<int32_t>(borrower, 1), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(borrower.notes.back().first, 1u);
  EXPECT_EQ(borrower.notes.back().second, 1u);
}

// A table attached to itself with append borrowed from itself while it
// grew, so an open range never ended and a closed one borrowed the columns
// it had just borrowed. Nothing happens now.
TEST(TableSharing, AttachingATableToItselfWithAppendDoesNothing) {
  const struct {
    const char* name;
    std::function<void(Table&)> attach;
  } cases[] = {
      {"AttachColumn, range past the last column", [](Table& t) { t.AttachColumn(t, 1, 3, true); }},
      {"AttachColumn, open range", [](Table& t) { t.AttachColumn(t, 0, Table::NOT_FOUND, true); }},
      {"Attach", [](Table& t) { t.Attach(t, true); }},
  };
  // Each case would have to borrow from the table itself, so both columns must stay owned, with
  // their values unchanged and no notification sent.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingTable table;
    FillPairs(table, {1, 2});
    table.notes.clear();
    c.attach(table);
    ASSERT_EQ(table.GetColCount(), 2u);
    EXPECT_FALSE(table.Info(1).m_bBorrowed);
    EXPECT_TRUE(table.notes.empty());
    EXPECT_EQ(ColumnValues<int32_t>(table, 1), (std::vector<int32_t>{10, 20}));
  }
}

// The borrower writes straight into the lender's storage, and FinishAttach makes the new rows
// count in the lender. Cells that were not set keep their defaults: 0 in row 0 of the numbers and
// an empty text in row 1.
TEST(TableSharing, AttachFillFinishAttachGrowsTheLender) {
  Table lender;
  lender.AddCol(dtype_int4, false);
  lender.AddCol(dtype_val_string, false);

  RecordingTable borrower;
  borrower.AttachColumn(lender, 0, 1, false);
  EXPECT_EQ(borrower.notes.back().second, 0u);
  borrower.AddRow(2);
  borrower.SetCell(0, 1, int32_t{42});
  borrower.SetCell(1, 0, CString(u"基金"));
  borrower.FinishAttach(lender);

  EXPECT_EQ(lender.GetRowCount(), 2u);
  EXPECT_EQ(ColumnValues<int32_t>(lender, 0), (std::vector<int32_t>{0, 42}));
  EXPECT_EQ(ColumnValues<CString>(lender, 1), (std::vector<CString>{u"基金", u""}));
}

// FinishAttach leaves the borrower with no rows, but the four entries that Attach took over remain
// in its arrangement. Row count and arrangement size must therefore not be assumed equal.
TEST(TableSharing, AttachWithoutAppendCopiesTheLendersArrangement) {
  Table lender;
  FillInts(lender, {1, 2, 3, 4});
  RecordingTable borrower;
  borrower.Attach(lender, false);
  borrower.FinishAttach(lender);
  EXPECT_EQ(borrower.GetRowCount(), 0u);
  EXPECT_EQ(borrower.Arrangement().size(), 4u);
}

// Ownership is kept column by column: the owned column gets new storage, while the borrowed one
// still points at the lender's storage, so the lender must outlive the clone too.
TEST(TableSharing, CloneCopiesOwnedColumnsAndKeepsBorrowedOnesShared) {
  Table lender;
  FillInts(lender, {7, 8, 9});
  RecordingTable source;
  FillInts(source, {3, 2, 1});
  source.Attach(lender, true);
  ASSERT_TRUE(source.SetSortRange(0, 1));

  RecordingTable clone;
  clone.Clone(source);
  EXPECT_FALSE(clone.Info(0).m_bBorrowed);
  EXPECT_NE(clone.Info(0).m_pColumn, source.Info(0).m_pColumn);
  EXPECT_TRUE(clone.Info(1).m_bBorrowed);
  EXPECT_EQ(clone.Info(1).m_pColumn, lender.GetColumn(0)->m_pColumn);
  // With the range 0 to 1 only the first two rows are sorted, so 3, 2, 1 becomes 2, 3, 1. A full
  // sort would give 1, 2, 3.
  clone.Sort(0, true);  // the sort range came along
  EXPECT_EQ(ColumnValues<int32_t>(clone, 0), (std::vector<int32_t>{2, 3, 1}));
  EXPECT_EQ(ColumnValues<int32_t>(source, 0), (std::vector<int32_t>{3, 2, 1}));
}

// The source shows 2, 3, 1 after the move and 3, 1 after the delete. The clone stores just those
// two rows in that order, so its arrangement is the identity and the deleted row is left behind.
TEST(TableSharing, CloneTakesTheSourceInLayoutOrder) {
  RecordingTable source;
  FillPairs(source, {1, 2, 3});
  source.MoveRow(0, 2);
  source.DeleteRow(0, 1);
  RecordingTable clone;
  clone.Clone(source);
  EXPECT_EQ(clone.Arrangement(), (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(ColumnValues<int32_t>(clone, 0), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(ColumnValues<int32_t>(clone, 1), (std::vector<int32_t>{30, 10}));
  EXPECT_EQ(clone.Info(0).m_pColumn->Size(), 2u);
}

// The clone starts with rows, a column and a sort range of its own, all of which must give way to
// the source. With no rows left, even the range 0 to 0 is refused.
TEST(TableSharing, CloneOfATableWithoutRowsKeepsItsColumnTypes) {
  Table source;
  source.AddCol(dtype_double, false);
  source.AddCol(dtype_val_string, true);
  RecordingTable clone;
  FillInts(clone, {1, 2, 3});
  ASSERT_TRUE(clone.SetSortRange(0, 1));
  clone.Clone(source);
  EXPECT_EQ(clone.GetColCount(), 2u);
  EXPECT_EQ(clone.GetColType(0), dtype_double);
  EXPECT_TRUE(clone.Info(1).m_bSingleCell);
  EXPECT_EQ(clone.GetRowCount(), 0u);
  EXPECT_FALSE(clone.SetSortRange(0, 0));
}

// Moving the last row to the front makes layout and stored order differ. Layout rows 1 and 2 hold
// 1 and 2, whereas stored rows 1 and 2 hold 2 and 3, so the result shows that the bounds are
// layout rows. The third column lies outside the rectangle and must not come along.
TEST(TableSharing, SubDrillSharesOrCopiesARectangle) {
  for (bool share : {true, false}) {
    Table source;
    FillPairs(source, {1, 2, 3, 4});
    source.AddCol(dtype_int4, false);
    source.MoveRow(3, 0);  // rows 4, 1, 2, 3
    {
      RecordingTable destination;
      source.SubDrill(0, 1, 1, 2, destination, share);
      EXPECT_EQ(destination.GetRowCount(), 2u);
      EXPECT_EQ(destination.GetColCount(), 2u);
      EXPECT_EQ(ColumnValues<int32_t>(destination, 0), (std::vector<int32_t>{1, 2}));
      EXPECT_EQ(ColumnValues<int32_t>(destination, 1), (std::vector<int32_t>{10, 20}));
      EXPECT_EQ(destination.Info(0).m_bBorrowed, share);
      // Arranging the destination must neither change what it shows nor disturb the source, whose
      // order is checked below for the shared case as well.
      destination.Arrange();
      EXPECT_EQ(ColumnValues<int32_t>(destination, 1), (std::vector<int32_t>{10, 20}));
    }
    EXPECT_EQ(ColumnValues<int32_t>(source, 0), (std::vector<int32_t>{4, 1, 2, 3}));
  }
}

// The bounds are either reversed or reach past the two rows and two columns. A refused call must
// leave the destination as it was, so its 9 survives all four.
TEST(TableSharing, SubDrillRefusesRangesOutsideTheTable) {
  Table source;
  FillPairs(source, {1, 2});
  RecordingTable destination;
  FillInts(destination, {9});
  const uint32_t bad[][4] = {{0, 0, 1, 2}, {0, 1, 1, 0}, {1, 0, 0, 1}, {0, 0, 2, 1}};
  for (const auto& r : bad) source.SubDrill(r[0], r[1], r[2], r[3], destination, false);
  EXPECT_EQ(ColumnValues<int32_t>(destination, 0), std::vector<int32_t>{9});
}

// Column 1 of the source is borrowed. Without a list the copy takes column 0 and stops, so the
// text column after it is missed as well.
TEST(TableSharing, CopyColumnInfoFromStopsAtTheFirstBorrowedColumn) {
  Table lender;
  FillInts(lender, {1});
  RecordingTable source;
  source.AddCol(dtype_double, true);
  source.AddRow(1);
  source.Attach(lender, true);
  source.AddCol(dtype_val_string, false);

  RecordingTable copy;
  copy.CopyColumnInfoFrom(source);
  ASSERT_EQ(copy.GetColCount(), 1u);
  EXPECT_TRUE(copy.Info(0).m_bSingleCell);
  EXPECT_EQ(copy.GetRowCount(), 0u);

  // Columns 2 and 0 are taken in listed order, then the borrowed column 1 ends the copy, so the
  // second mention of 2 is not reached.
  const uint32_t listed[] = {2, 0, 1, 2};
  copy.CopyColumnInfoFrom(source, listed, 4);
  ASSERT_EQ(copy.GetColCount(), 2u);
  EXPECT_EQ(copy.GetColType(0), dtype_val_string);
  EXPECT_EQ(copy.GetColType(1), dtype_double);
}

// Listed indexes past the source's columns were read out of bounds; they
// are passed over, and the listed columns that exist are copied in order.
TEST(TableSharing, CopyColumnInfoFromPassesOverIndexesPastTheSource) {
  Table source;
  source.AddCol(dtype_double, false);
  source.AddCol(dtype_val_string, true);
  const struct {
    std::vector<uint32_t> listed;
    std::vector<tagDataType> types;
  } cases[] = {
      {{2}, {}},
      {{1, 2, 0}, {dtype_val_string, dtype_double}},
      {{Table::NOT_FOUND, 0}, {dtype_double}},
      {{7, 1}, {dtype_val_string}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.listed));
    // The copy starts with a column and a row, so the case that yields no types also shows that
    // the old contents are dropped even when no listed index exists.
    Table copy;
    FillInts(copy, {1});
    copy.CopyColumnInfoFrom(source, c.listed.data(), static_cast<uint32_t>(c.listed.size()));
    std::vector<tagDataType> types;
    for (uint32_t col = 0; col < copy.GetColCount(); ++col) types.push_back(copy.GetColType(col));
    EXPECT_EQ(types, c.types);
    EXPECT_EQ(copy.GetRowCount(), 0u);
  }
}

TEST(TableSharing, CopyColumnDataCopiesMatchingColumns) {
  Table source;
  FillPairs(source, {1, 2, 3});
  source.AddCol(dtype_val_string, true);
  source.SetCell(2, 0, CString(u"同"));

  Table empty;
  empty.AddCol(dtype_int4, false);
  // The arguments are the source column, then the destination column. A destination without rows
  // takes on the source's three.
  empty.CopyColumnData(source, 1, 0);
  EXPECT_EQ(ColumnValues<int32_t>(empty, 0), (std::vector<int32_t>{10, 20, 30}));

  Table single;
  single.AddCol(dtype_val_string, true);
  single.CopyColumnData(source, 2, 0);
  // A single-cell source column gives an empty destination one row, not the three rows of the
  // source table.
  EXPECT_EQ(single.GetRowCount(), 1u);
  EXPECT_EQ(ColumnValues<CString>(single, 0), std::vector<CString>{u"同"});

  Table otherType;
  otherType.AddCol(dtype_double, false);
  otherType.CopyColumnData(source, 0, 0);
  EXPECT_EQ(otherType.GetRowCount(), 0u);

  Table otherRows;
  FillInts(otherRows, {5, 6});
  otherRows.CopyColumnData(source, 0, 0);
  EXPECT_EQ(ColumnValues<int32_t>(otherRows, 0), (std::vector<int32_t>{5, 6}));
}

// Copying over a borrowed column gives the borrower a column of its own instead of writing through
// to the lender. The inner scope destroys the borrower before the lender is read, so its
// destructor is covered too.
TEST(TableSharing, CopyColumnDataNeverFreesABorrowedDestination) {
  Table lender;
  FillInts(lender, {1, 2, 3});
  Table source;
  FillInts(source, {7, 8, 9});
  {
    RecordingTable borrower;
    FillInts(borrower, {0, 0, 0});
    borrower.Attach(lender, true);
    borrower.CopyColumnData(source, 0, 1);
    EXPECT_FALSE(borrower.Info(1).m_bBorrowed);
    EXPECT_EQ(ColumnValues<int32_t>(borrower, 1), (std::vector<int32_t>{7, 8, 9}));
  }
  EXPECT_EQ(ColumnValues<int32_t>(lender, 0), (std::vector<int32_t>{1, 2, 3}));
}
