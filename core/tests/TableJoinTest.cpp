#include <gtest/gtest.h>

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

TEST(TableJoin, AppendTableByRowAppendsTheSourceRows) {
  Table target, source;
  FillRecords(target, {1, 2, 3}, 0.5);
  FillRecords(source, {4, 5}, 0.5);
  target.DeleteRow(0, 1);
  target.AppendTableByRow(source);
  EXPECT_EQ(ColumnValues<int32_t>(target, 0), (std::vector<int32_t>{2, 3, 4, 5}));
  EXPECT_EQ(ColumnValues<CString>(target, 1), (std::vector<CString>{u"行2", u"行3", u"行4", u"行5"}));
}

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
    target.AppendColumn(source, 0, 1, share);
    ASSERT_EQ(target.GetColCount(), 3u) << share;
    EXPECT_EQ(target.Info(1).m_bBorrowed, share);
    EXPECT_EQ(ColumnValues<CString>(target, 2), (std::vector<CString>{u"行4", u"行5"}));
  }
}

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
    target.GetCell(3, 1, constant);
    EXPECT_EQ(constant, 0.5);
  }
}
