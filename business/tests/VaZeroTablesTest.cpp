// The fund statistics object's table helpers on tables built by hand:
// report dates and titles from (year, code) pairs, plain dates to report
// dates, and keyed column fills. Expected dates follow the report calendar
// (period ends 0331, 0630, 0930, 1231), worked out by hand per row.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "business/tests/VaZeroProbe.h"

namespace {

using Qn::Business::VaZero;
using Qn::Core::Table_Indicator;
using Qn::Core::dtype_double;
using Qn::Core::dtype_int4;
using Qn::Core::dtype_val_string;

// Both spellings of the helper run on the same rows and must agree. The year stands in the column
// passed and the code in the one after it. The mapping cannot be reversed: 40040002 and 40040003
// both give 20080630, and 40040006 and 40040009 both give 20081231. A code without a period end is
// simply added, so 2008 with 40040005 gives 60120005.
TEST(VaZeroReportDatesTest, YearAndCodeBecomeTheReportDate) {
  const struct {
    int year, code, date;
  } rows[] = {
      {2008, 40040001, 20080331}, {2008, 40040002, 20080630}, {2008, 40040003, 20080630},
      {2008, 40040004, 20080930}, {2008, 40040006, 20081231}, {2008, 40040009, 20081231},
      // No period end: the plain formula's year × 10000 + code.
      {2008, 40040005, 20080000 + 40040005},
  };
  for (const bool secondName : {false, true}) {
    std::vector<std::vector<int>> cells;
    // The pair sits between the markers 7 and 99, so a helper that writes to or removes the wrong
    // column shows in the checks below.
    for (const auto& row : rows)
      cells.push_back({7, row.year, row.code, 99});
    Table_Indicator table = IntTable(cells, 4);
    VaZeroProbe fund;
    ASSERT_TRUE(secondName ? fund.TransReportDateToNormal2(table, 1) : fund.TransReportDateToNormal(table, 1));
    ASSERT_EQ(table.GetColCount(), 3u) << "the code column is gone";
    for (uint32_t i = 0; i < std::size(rows); ++i) {
      SCOPED_TRACE(testing::Message() << rows[i].year << " " << rows[i].code << (secondName ? " (2)" : ""));
      EXPECT_EQ(Cell<int>(table, 0, i), 7);
      EXPECT_EQ(Cell<int>(table, 1, i), rows[i].date);
      EXPECT_EQ(Cell<int>(table, 2, i), 99) << "the column after the pair moves up";
    }
  }
}

// With two columns the valid indexes are 0 and 1, so 2 is the first one outside. A refused call
// has to leave the column count and both cells untouched.
TEST(VaZeroReportDatesTest, AColumnPastTheTableChangesNothing) {
  Table_Indicator table = IntTable({{2008, 40040003}}, 2);
  VaZeroProbe fund;
  EXPECT_FALSE(fund.TransReportDateToNormal(table, 2));
  EXPECT_FALSE(fund.TransReportDateToNormal3(table, 2));
  EXPECT_FALSE(fund.TransReportDateToNormal(table, -1));
  ASSERT_EQ(table.GetColCount(), 2u);
  EXPECT_EQ(Cell<int>(table, 0, 0), 2008);
  EXPECT_EQ(Cell<int>(table, 1, 0), 40040003);
}

// A code the title has no words for is not an error: 40040005 and 0 both leave the bare year,
// 2008年.
TEST(VaZeroReportDatesTest, YearAndCodeBecomeTheReportTitle) {
  const struct {
    int code;
    const char16_t* title;
  } rows[] = {
      {40040001, u"2008年一季报"}, {40040002, u"2008年二季报"}, {40040003, u"2008年中报"},
      {40040004, u"2008年三季报"}, {40040006, u"2008年四季报"}, {40040009, u"2008年年报"},
      {40040005, u"2008年"},       {0, u"2008年"},
  };
  std::vector<std::vector<int>> cells;
  for (const auto& row : rows)
    cells.push_back({2008, row.code});
  Table_Indicator table = IntTable(cells, 2);
  // The pair is followed by a string and an int column, four in all. Two are left after the call,
  // the first of them a string column.
  table.AddCol(dtype_val_string, false);
  table.AddCol(dtype_int4, false);
  VaZeroProbe fund;
  ASSERT_TRUE(fund.TransReportDateToNormal3(table, 0));
  ASSERT_EQ(table.GetColCount(), 2u);
  EXPECT_EQ(table.GetColType(0), dtype_val_string) << "the title takes the pair's place";
  for (uint32_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(testing::Message() << rows[i].code);
    EXPECT_EQ(Cell<CString>(table, 0, i), CString(rows[i].title));
  }
}

// A date goes back to the latest period end that is not after it: 20080215 comes before 20080331
// and so falls to 20071231, while 20080815 falls to 20080630. A period end maps to itself. The
// values in the last line of rows, such as month 0 or month 13, come back unchanged.
TEST(VaZeroReportDatesTest, DatesBecomeTheEndOfTheirReportPeriod) {
  // 31 December used to map to the year before's 31 December; it keeps its year.
  const struct {
    int date, reportDate;
  } rows[] = {
      {20080101, 20071231}, {20080215, 20071231}, {20080320, 20071231}, {20080330, 20071231},
      {20080331, 20080331}, {20080629, 20080331}, {20080630, 20080630}, {20080815, 20080630},
      {20080929, 20080630}, {20080930, 20080930}, {20081230, 20080930}, {20081231, 20081231},
      {20080000, 20080000}, {0, 0},               {20081300, 20081300}, {INT_MIN, INT_MIN},
  };
  std::vector<std::vector<int>> cells;
  for (const auto& row : rows)
    cells.push_back({1, row.date});
  Table_Indicator table = IntTable(cells, 2);
  VaZeroProbe fund;
  ASSERT_TRUE(fund.ChangeDateColToReportCol(table, 1));
  for (uint32_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(testing::Message() << rows[i].date);
    EXPECT_EQ(Cell<int>(table, 1, i), rows[i].reportDate);
    EXPECT_EQ(Cell<int>(table, 0, i), 1);
  }
  // A table without columns counts as done, although it has no column 0.
  Table_Indicator empty;
  EXPECT_TRUE(fund.ChangeDateColToReportCol(empty, 0));
}

// A source of (key, double value) rows: key 5 twice (the first wins), key 6,
// and a no-value key.
Table_Indicator Source() {
  Table_Indicator source = IntTable({{5}, {6}, {5}, {INT_MIN}}, 1);
  source.AddCol(dtype_double, false);
  // 9.5 and 7.5 must not reach a target: the one belongs to the second row of key 5, the other to
  // the key without value.
  const double values[] = {1.5, 2.5, 9.5, 7.5};
  for (uint32_t row = 0; row < 4; ++row)
    source.SetCell(1, row, values[row]);
  return source;
}

TEST(VaZeroFillColumnTest, FillsRowsByKeyAndKeepsTheOthers) {
  for (const bool append : {false, true}) {
    SCOPED_TRACE(append ? "appended column" : "existing column");
    // INT_MIN is a key on both sides, so comparing the keys alone would match these two rows and
    // bring in 7.5.
    Table_Indicator target = IntTable({{6}, {7}, {5}, {INT_MIN}}, 1);
    if (!append) {
      target.AddCol(dtype_double, false);
      for (uint32_t row = 0; row < 4; ++row)
        target.SetCell(1, row, -1.0);
    }
    VaZeroProbe fund;
    Table_Indicator source = Source();
    // Column 1 is past the target with `append`, its double column without.
    ASSERT_TRUE(fund.FillColumn(source, 0, 1, target, 0, 1));
    ASSERT_EQ(target.GetColCount(), 2u);
    EXPECT_EQ(target.GetColType(1), dtype_double);
    // Rows without a match read 0.0 in a column the call has just added, and keep their -1.0 in
    // one that was there before.
    const double kept = append ? 0.0 : -1.0;
    EXPECT_EQ(Cell<double>(target, 1, 0), 2.5);
    EXPECT_EQ(Cell<double>(target, 1, 1), kept) << "key 7 is not in the source";
    EXPECT_EQ(Cell<double>(target, 1, 2), 1.5) << "the first source row of a key wins";
    EXPECT_EQ(Cell<double>(target, 1, 3), kept) << "a key without value matches nothing";
  }
}

// A refusal must come before the target is touched: after these calls ints still has its two
// columns and the 0 in its value column.
TEST(VaZeroFillColumnTest, RefusesWhatItCannotFill) {
  VaZeroProbe fund;
  Table_Indicator source = Source();
  Table_Indicator empty = IntTable({}, 2);
  Table_Indicator ints = IntTable({{5, 0}}, 2);
  EXPECT_FALSE(fund.FillColumn(empty, 0, 0, ints, 0, 1)) << "a source without rows";
  EXPECT_FALSE(fund.FillColumn(source, 0, 1, empty, 0, 1)) << "a target without rows";
  EXPECT_FALSE(fund.FillColumn(source, 0, 2, ints, 0, 1)) << "a value column past the source";
  EXPECT_FALSE(fund.FillColumn(source, 0, 1, ints, 0, 1)) << "a double into an int column";
  EXPECT_EQ(ints.GetColCount(), 2u);
  EXPECT_EQ(Cell<int>(ints, 1, 0), 0);
}

}  // namespace
