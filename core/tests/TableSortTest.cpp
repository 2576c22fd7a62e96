/*
 * Checks single-column, multi-column and partial sorting, and the sort range that limits Sort.
 * Sorting changes the order in which rows are shown, so results are read with ColumnValues in
 * layout order. KeyTable adds each row's original position as a third column, which tells rows
 * with equal keys apart. The rules of a MultiSortRule apply in the order they were added, a later
 * one deciding between rows the earlier ones leave equal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/table/NoValue.h"
#include "core/tests/TableFixtures.h"

using namespace Qn::Core;
using Qn::Core::Testing::ColumnValues;
using Qn::Core::Testing::FillInts;
using Qn::Core::Testing::RecordingTable;

namespace {

// Rows of (int key, text key, original position).
RecordingTable KeyTable(const std::vector<std::pair<int32_t, const char16_t*>>& rows) {
  RecordingTable table;
  table.AddCol(dtype_int4, false);
  table.AddCol(dtype_val_string, false);
  table.AddCol(dtype_int4, false);
  table.AddRow(static_cast<uint32_t>(rows.size()));
  for (uint32_t r = 0; r < rows.size(); ++r) {
    table.SetCell(0, r, rows[r].first);
    table.SetCell(1, r, CString(rows[r].second));
    table.SetCell(2, r, int32_t(r));
  }
  return table;
}

}  // namespace

// Row "c" leads in both cases because its first key is 0. The other two rows tie on 1, so the
// direction of the second key alone decides between "a" and "b".
TEST(TableSort, MultiColumnSortTakesTheKeysInOrder) {
  struct Case {
    bool secondAscending;
    std::vector<CString> expected;
  };
  const Case cases[] = {{true, {u"c", u"a", u"b"}}, {false, {u"c", u"b", u"a"}}};
  for (const Case& c : cases) {
    RecordingTable table = KeyTable({{1, u"b"}, {1, u"a"}, {0, u"c"}});
    // Filling the table sends notifications too; they are dropped so that the single one counted
    // below comes from the sort.
    table.notes.clear();
    MultiSortRule rules;
    rules.AddRule(0, true);
    rules.AddRule(1, c.secondAscending);
    table.SortInMultiCol(rules);
    EXPECT_EQ(ColumnValues<CString>(table, 1), c.expected);
    ASSERT_EQ(table.notes.size(), 1u);
    EXPECT_EQ(table.notes[0].kind, Table::NOTIFY_SORT);
  }
}

// Both sorts ran over the whole arrangement, deleted rows included, so rows
// deleted but not yet arranged came back: {10, 11, 12} less its first row
// sorted to "10 11".
TEST(TableSort, SortsLeaveDeletedRowsOut) {
  for (const bool multi : {false, true}) {
    SCOPED_TRACE(multi ? "SortInMultiCol" : "Sort");
    RecordingTable table = KeyTable({{10, u"a"}, {11, u"b"}, {12, u"c"}});
    table.DeleteRow(0, 1);
    if (multi) {
      MultiSortRule rules;
      rules.AddRule(0, true);
      table.SortInMultiCol(rules);
    } else {
      table.Sort(0, true);
    }
    EXPECT_EQ(ColumnValues<int32_t>(table, 0), (std::vector<int32_t>{11, 12}));
  }
}

// All texts are equal, so the first rule decides nothing. The second puts the 2s before the 1s,
// and within each group the original positions must still rise: 0, 2, 4, then 1, 3.
TEST(TableSort, MultiColumnSortIsStable) {
  RecordingTable table = KeyTable({{2, u"x"}, {1, u"x"}, {2, u"x"}, {1, u"x"}, {2, u"x"}});
  MultiSortRule rules;
  rules.AddRule(1, true);
  rules.AddRule(0, false);
  table.SortInMultiCol(rules);
  EXPECT_EQ(ColumnValues<int32_t>(table, 2), (std::vector<int32_t>{0, 2, 4, 1, 3}));
}

TEST(TableSort, MultiColumnSortPassesLevelFirstKeysToTheNext) {
  struct Case {
    const char* name;
    bool singleCellFirst;
    std::vector<int32_t> expected;  // original positions
  };
  // Rows: (1, "b"), (0, "b"), (1, "a"), (0, "a").
  const Case cases[] = {{"single-cell first key", true, {1, 0, 3, 2}}, {"text first key", false, {2, 3, 0, 1}}};
  // The single-cell column ties all rows, so the text decides next, descending: the "b" rows at
  // positions 1 and 0 by ascending number, then the "a" rows at 3 and 2. With text first and
  // ascending, numbers descend within each letter: 2, 3, then 0, 1.
  for (const Case& c : cases) {
    RecordingTable table = KeyTable({{1, u"b"}, {0, u"b"}, {1, u"a"}, {0, u"a"}});
    table.AddCol(dtype_int4, true);
    MultiSortRule rules;
    rules.AddRule(c.singleCellFirst ? 3 : 1, true);
    rules.AddRule(c.singleCellFirst ? 1 : 0, false);
    if (c.singleCellFirst) rules.AddRule(0, true);
    table.SortInMultiCol(rules);
    EXPECT_EQ(ColumnValues<int32_t>(table, 2), c.expected) << c.name;
  }
}

TEST(TableSort, NoValueSortsAsTheTypesOwnValue) {
  Table ints;
  FillInts(ints, {5, NOVALUE_INT4, 3});
  ints.Sort(0, true);
  EXPECT_EQ(ColumnValues<int32_t>(ints, 0), (std::vector<int32_t>{NOVALUE_INT4, 3, 5}));

  Table doubles;
  doubles.AddCol(dtype_double, false);
  doubles.AddRow(3);
  doubles.SetCell(0, 0, 1.0);
  doubles.SetCell(0, 1, NOVALUE_DOUBLE);
  doubles.SetCell(0, 2, std::numeric_limits<double>::quiet_NaN());
  doubles.Sort(0, false);
  const auto values = ColumnValues<double>(doubles, 0);
  // These two take rows 1 and 2, so NaN leads the descending order. It is not compared directly
  // because NaN is unequal even to itself.
  EXPECT_EQ(values[1], 1.0);
  EXPECT_EQ(values[2], NOVALUE_DOUBLE);
}

TEST(TableSort, SortRangeLimitsSortAndClearResetsIt) {
  RecordingTable table;
  FillInts(table, {9, 8, 7, 6, 5});
  // The bounds are inclusive and checked against the current row count: 2 to 1 is reversed, and 5
  // is past the last row, 4.
  EXPECT_FALSE(table.SetSortRange(2, 1));
  EXPECT_FALSE(table.SetSortRange(0, 5));
  EXPECT_TRUE(table.SetSortRange(1, 3));
  table.DeleteRow(4, 1);
  table.Sort(0, true);  // arranges first, then rows 1 to 3 only
  EXPECT_EQ(ColumnValues<int32_t>(table, 0), (std::vector<int32_t>{9, 6, 7, 8}));
  EXPECT_EQ(table.Arrangement().size(), 4u);

  table.Clear();
  FillInts(table, {3, 2, 1});
  // A range of 1 to 3 left over from before Clear would keep the 3 in the first row.
  table.Sort(0, true);
  EXPECT_EQ(ColumnValues<int32_t>(table, 0), (std::vector<int32_t>{1, 2, 3}));
}

TEST(TableSort, PartialSortTakesEitherBoundFirstAndRefusesOutOfRange) {
  Table table;
  FillInts(table, {4, 3, 2, 1});
  // Bounds 2 and 0 mean rows 0 to 2: 4, 3, 2 becomes 2, 3, 4 and the last row stays put.
  table.PartialSort(0, 2, 0, true);
  EXPECT_EQ(ColumnValues<int32_t>(table, 0), (std::vector<int32_t>{2, 3, 4, 1}));
  // Row 4 is one past the last row, and column 5 does not exist; both calls must change nothing.
  table.PartialSort(0, 0, 4, true);
  table.PartialSort(5, 0, 3, true);
  EXPECT_EQ(ColumnValues<int32_t>(table, 0), (std::vector<int32_t>{2, 3, 4, 1}));
}
