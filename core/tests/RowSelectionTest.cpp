/*
 * Checks the functions that pick rows of one table by key and append them to another. The tests
 * share a source table whose layout is the reverse of its stored order, so a result shows which of
 * the two orders a function follows. Targets start with the same columns and no rows, except in
 * the last test, where the target has rows and column types of its own.
 */
#include <gtest/gtest.h>

#include "core/table/RowSelection.h"
#include "core/tests/TableFixtures.h"

using namespace Qn::Core;
using Qn::Core::Testing::ColumnValues;

namespace {

// Columns: int key, text name, 64-bit figure, byte class. Rows in stored
// order as given; the layout is the reverse, to show stored order matters.
Table Source() {
  const int32_t keys[] = {3, 1, 3, 2, 1};
  const uint8_t classes[] = {1, 2, 1, 3, 2};
  Table table;
  table.AddCol(dtype_int4, false);
  table.AddCol(dtype_val_string, false);
  table.AddCol(dtype_int8, false);
  table.AddCol(dtype_byte, false);
  table.AddRow(5);
  for (uint32_t r = 0; r < 5; ++r) {
    table.SetCell(0, r, keys[r]);
    table.SetCell(1, r, FormatString(u"r%d", r));
    table.SetCell(2, r, int64_t{100} * r);
    table.SetCell(3, r, classes[r]);
  }
  // Moving the last row to 0, 1, 2 and 3 in turn gives the layout 4, 3, 2, 1, 0, so layout row n
  // is stored row 4 - n.
  for (uint32_t r = 0; r < 4; ++r) table.MoveRow(4, r);
  return table;
}

Table EmptyLike(const Table& source) {
  Table target;
  target.CopyColumnInfoFrom(source);
  return target;
}

const uint32_t kNameAndFigure[] = {1, 2};

}  // namespace

TEST(RowSelection, SelectRowsInSetTakesKeysInOrderAndRowsInStoredOrder) {
  const Table source = Source();
  Table target = EmptyLike(source);
  // The set hands out 1, 3, 9. Key 1 is in stored rows 1 and 4, key 3 in 0 and 2, and 9 matches
  // nothing.
  SelectRowsInSet(0, source, target, kNameAndFigure, 2, std::set<int32_t>{3, 1, 9});
  EXPECT_EQ(ColumnValues<CString>(target, 1), (std::vector<CString>{u"r1", u"r4", u"r0", u"r2"}));
  EXPECT_EQ(ColumnValues<int64_t>(target, 2), (std::vector<int64_t>{100, 400, 0, 200}));
  EXPECT_EQ(ColumnValues<int32_t>(target, 0), std::vector<int32_t>(4, 0));  // not listed

  Table byClass = EmptyLike(source);
  SelectRowsInSet(3, source, byClass, kNameAndFigure, 2, std::set<uint8_t>{3});
  EXPECT_EQ(ColumnValues<CString>(byClass, 1), std::vector<CString>{u"r3"});

  Table wrongType = EmptyLike(source);
  // The set's type must match the column's: bytes against an int column select nothing, and
  // neither does column 9, which does not exist.
  SelectRowsInSet(0, source, wrongType, kNameAndFigure, 2, std::set<uint8_t>{3});
  SelectRowsInSet(9, source, wrongType, kNameAndFigure, 2, std::set<int32_t>{3});
  EXPECT_EQ(wrongType.GetRowCount(), 0u);
}

TEST(RowSelection, SelectRowsInVectorFollowsTheVector) {
  const Table source = Source();
  Table target = EmptyLike(source);
  // Unlike a set, the vector keeps its order and its duplicates, so the row with key 2 is copied
  // twice.
  SelectRowsInVector(0, source, target, kNameAndFigure, 1, std::vector<int32_t>{2, 1, 2});
  EXPECT_EQ(ColumnValues<CString>(target, 1), (std::vector<CString>{u"r3", u"r1", u"r4", u"r3"}));

  Table byName = EmptyLike(source);
  // The shifted pointer with count 1 lists the figure column alone. A name without a match is
  // skipped.
  SelectRowsInVector(1, source, byName, kNameAndFigure + 1, 1, std::vector<CString>{u"r4", u"none", u"r0"});
  EXPECT_EQ(ColumnValues<int64_t>(byName, 2), (std::vector<int64_t>{400, 0}));
}

TEST(RowSelection, SelectRowsInRangeSortsTheSourceAndCopiesTheRange) {
  struct Case {
    int32_t low, high;
    bool inclusive;
    std::vector<int32_t> keys;
  };
  // Without inclusive only the low bound is left out: 1 to 2 gives {2}. A reversed range gives no
  // rows.
  const Case cases[] = {
      {1, 2, true, {1, 1, 2}}, {1, 2, false, {2}},  {2, 9, true, {2, 3, 3}},
      {4, 9, true, {}},        {3, 1, true, {}},    {-5, 0, true, {}},
  };
  const uint32_t keyAndName[] = {0, 1};
  for (const Case& c : cases) {
    // A fresh source for each case, because the call sorts the table it is given.
    Table source = Source();
    Table target = EmptyLike(source);
    SelectRowsInRange(0, source, target, keyAndName, 2, c.low, c.high, c.inclusive);
    EXPECT_EQ(ColumnValues<int32_t>(target, 0), c.keys) << c.low << ".." << c.high;
    if (c.low <= c.high) {
      EXPECT_EQ(ColumnValues<int32_t>(source, 0), (std::vector<int32_t>{1, 1, 2, 3, 3}));
    }
  }

  Table source = Source();
  Table target = EmptyLike(source);
  // The bounds need not occur in the column; 150 to 300 takes in 200 and 300.
  SelectRowsInRange(2, source, target, keyAndName, 2, int64_t{150}, int64_t{300}, true);
  EXPECT_EQ(ColumnValues<CString>(target, 1), (std::vector<CString>{u"r2", u"r3"}));
}

TEST(RowSelection, FindRowsOfValueGivesLayoutRowsInStoredOrder) {
  const Table source = Source();
  // The 7 put in beforehand shows that matches are appended and the vector is not cleared.
  std::vector<uint32_t> rows{7};
  FindRowsOfValue(rows, source, 0, int32_t{3});
  // Key 3 is in stored rows 0 and 2, which are layout rows 4 and 2.
  EXPECT_EQ(rows, (std::vector<uint32_t>{7, 4, 2}));
  FindRowsOfValue(rows, source, 2, int64_t{400});
  EXPECT_EQ(rows, (std::vector<uint32_t>{7, 4, 2, 0}));
  // The value 400 exists, but as a 64-bit figure; a 32-bit search finds nothing.
  FindRowsOfValue(rows, source, 2, int32_t{400});
  EXPECT_EQ(rows.size(), 4u);
}

TEST(RowSelection, CopyRowsAppendsWholeColumnsAndOtherColumnsCellByCell) {
  // The target has rows of its own in reversed layout; its figure column holds
  // doubles (an int8 cell writes nothing there) and its class is one cell
  // for every row (the last copied row's class stays).
  const Table source = Source();  // layout: stored rows 4, 3, 2, 1, 0
  Table target;
  target.AddCol(dtype_int4, false);
  target.AddCol(dtype_val_string, false);
  target.AddCol(dtype_double, false);
  target.AddCol(dtype_byte, true);
  target.AddRow(2);
  target.SetCell(1, 0, CString(u"t0"));
  target.SetCell(1, 1, CString(u"t1"));
  target.MoveRow(1, 0);
  const uint32_t all[] = {0, 1, 2, 3};
  // The row numbers are layout rows and may repeat: 0, 1, 0 are stored rows 4, 3, 4, with keys 1,
  // 2, 1.
  CopyRows(source, target, all, 4, {0, 1, 0});
  EXPECT_EQ(ColumnValues<int32_t>(target, 0), (std::vector<int32_t>{0, 0, 1, 2, 1}));
  EXPECT_EQ(ColumnValues<CString>(target, 1), (std::vector<CString>{u"t1", u"t0", u"r4", u"r3", u"r4"}));
  EXPECT_EQ(ColumnValues<double>(target, 2), std::vector<double>(5, 0.0));
  // The shared cell went to 2, 3 and 2 again, and the target's first two rows read it too.
  EXPECT_EQ(ColumnValues<uint8_t>(target, 3), std::vector<uint8_t>(5, 2));
}
