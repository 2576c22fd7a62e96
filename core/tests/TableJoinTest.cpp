/*
 * Checks how one table's rows or columns are joined to another. Most tests build a source with
 * FillRecords, which gives a column per value, a text column and a single-cell column, then join
 * it and read the target back with ColumnValues in layout order. Columns arrive either copied or
 * shared with the source, and RecordingTable stands in for the target where a test must see the
 * borrowed flag.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/tests/TableFixtures.h"

using namespace Qn::Core;
using Qn::Core::Testing::ColumnValues;
using Qn::Core::Testing::FillInts;
using Qn::Core::Testing::RecordingTable;

namespace {

// An int column, a text column and a decimal single-cell column.
void FillRecords(Table& table, const std::vector<int32_t>& numbers, double constant) {
  FillInts(table, numbers);
  table.AddCol(dtype_val_ansi_string, false);
  table.AddCol(dtype_decimal, true);
  for (uint32_t r = 0; r < numbers.size(); ++r) table.SetCell(1, r, FormatString(u"行%d", numbers[r]));
  table.SetCell(2, 0, constant);
}

}  // namespace

// Row 1 is deleted but not yet arranged when the append runs, so the source rows must follow the
// two live rows and not the three stored ones: 2, 3, then 4, 5.
TEST(TableJoin, AppendTableByRowAppendsTheSourceRows) {
  Table target, source;
  FillRecords(target, {1, 2, 3}, 0.5);
  FillRecords(source, {4, 5}, 0.5);
  target.DeleteRow(0, 1);
  target.AppendTableByRow(source);
  EXPECT_EQ(ColumnValues<int32_t>(target, 0), (std::vector<int32_t>{2, 3, 4, 5}));
  EXPECT_EQ(ColumnValues<CString>(target, 1), (std::vector<CString>{u"行2", u"行3", u"行4", u"行5"}));
}

// In each case the first two columns agree and the mismatch concerns the third. Adding rows while
// still comparing columns would leave the target longer than 3 before the mismatch is met.
TEST(TableJoin, AppendTableByRowChecksEveryColumnBeforeAddingRows) {
  struct Case {
    const char* name;
    void (*change)(Table& source);
  };
  const Case cases[] = {
      {"other single-cell value", [](Table& s) { s.SetCell(2, 0, 0.25); }},
      {"other type in the last column",
       [](Table& s) {
         s.DeleteCol(2, 1);
         s.AddCol(dtype_double, true);
       }},
      {"other column count", [](Table& s) { s.DeleteCol(2, 1); }},
  };
  for (const Case& c : cases) {
    Table target, source;
    FillRecords(target, {1, 2, 3}, 0.5);
    FillRecords(source, {4, 5}, 0.5);
    c.change(source);
    target.AppendTableByRow(source);
    EXPECT_EQ(target.GetRowCount(), 3u) << c.name;
  }
}

TEST(TableJoin, AppendColumnCopiesOrSharesTheSourceColumns) {
  for (bool share : {false, true}) {
    Table source;
    FillRecords(source, {4, 5}, 0.5);
    RecordingTable target;
    FillInts(target, {1, 2});
    // Both bounds are inclusive: columns 0 and 1 join the target's one column, which makes three.
    target.AppendColumn(source, 0, 1, share);
    ASSERT_EQ(target.GetColCount(), 3u) << share;
    EXPECT_EQ(target.Info(1).m_bBorrowed, share);
    EXPECT_EQ(ColumnValues<CString>(target, 2), (std::vector<CString>{u"行4", u"行5"}));
  }
}

// The source has 2 rows against the target's 3, so its first column already ends the append, and
// the single-cell column behind it is not taken either.
TEST(TableJoin, AppendStopsAtAColumnOfAnotherRowCount) {
  Table source;
  FillRecords(source, {4, 5}, 0.5);
  Table target;
  FillInts(target, {1, 2, 3});
  target.AppendColumn(source, 0, 2, false);
  EXPECT_EQ(target.GetColCount(), 1u);

  // An empty table takes the columns by copy with AppendColumn, but
  // AppendTableByColumn stops at the first column with rows.
  Table empty;
  empty.AppendColumn(source, 0, 2, false);
  EXPECT_EQ(empty.GetColCount(), 3u);
  EXPECT_EQ(ColumnValues<int32_t>(empty, 0), (std::vector<int32_t>{4, 5}));
  Table empty2;
  empty2.AppendTableByColumn(source, false);
  EXPECT_EQ(empty2.GetColCount(), 0u);
}

TEST(TableJoin, AppendTableByColumnTakesExactlyTheSourceColumns) {
  Table source;
  FillRecords(source, {4, 5}, 0.5);
  for (bool share : {false, true}) {
    Table target;
    FillInts(target, {1, 2});
    target.AppendTableByColumn(source, share);
    EXPECT_EQ(target.GetColCount(), 4u) << share;
    double constant = 0;
    // The value was set through row 0, and reading it at row 1 shows that the column is still
    // single-cell after the join.
    target.GetCell(3, 1, constant);
    EXPECT_EQ(constant, 0.5);
  }
}

// A table appended to itself counted its columns while it added them, so an
// open range never ended and a closed one copied or borrowed its new columns
// too. It takes the columns it had: copied, or none when shared (a table
// never borrows its own columns).
TEST(TableJoin, AppendingATableToItselfTakesTheColumnsItHad) {
  struct Case {
    const char* name;
    std::function<void(Table&)> append;
    uint32_t columns;
  };
  const Case cases[] = {
      {"range past the last column copied", [](Table& t) { t.AppendColumn(t, 2, 4, false); }, 4},
      {"range past the last column shared", [](Table& t) { t.AppendColumn(t, 0, 4, true); }, 3},
      {"open range copied", [](Table& t) { t.AppendColumn(t, 0, Table::NOT_FOUND, false); }, 6},
      {"whole table copied", [](Table& t) { t.AppendTableByColumn(t, false); }, 6},
      {"whole table shared", [](Table& t) { t.AppendTableByColumn(t, true); }, 3},
  };
  // The range 2 to 4 covers one existing column, so 3 + 1 = 4; the open range and the whole table
  // take all three, so 3 + 3 = 6.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingTable table;
    FillRecords(table, {1, 2}, 0.5);
    c.append(table);
    ASSERT_EQ(table.GetColCount(), c.columns);
    for (uint32_t col = 0; col < c.columns; ++col) EXPECT_FALSE(table.Info(col).m_bBorrowed) << col;
    EXPECT_EQ(table.GetRowCount(), 2u);
  }
  // The copies hold the values the columns had.
  Table table;
  // The copy of column n lands at n + 3, which is why columns 3, 4 and 5 are read here.
  FillRecords(table, {1, 2}, 0.5);
  table.AppendTableByColumn(table, false);
  EXPECT_EQ(ColumnValues<int32_t>(table, 3), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(ColumnValues<CString>(table, 4), (std::vector<CString>{u"行1", u"行2"}));
  double constant = 0;
  table.GetCell(5, 1, constant);
  EXPECT_EQ(constant, 0.5);
}
