// The group and total rows of the holding statistics on hand-made tables.
// Expected rows come from business/tests/summary_rows_golden.py, which
// recomputes them with exact fractions from the same fixtures.
#include <gtest/gtest.h>

#include <vector>

#include "business/tests/CellValues.h"
#include "business/tests/VaZeroProbe.h"
#include "core/table/NoValue.h"

namespace {

using Qn::Business::GroupColumnsOf;
using Qn::Business::SummaryRow;
using Qn::Business::SummaryRowKind;
using Qn::Business::SummaryRows;
using Qn::Core::NOVALUE_DOUBLE;
using Qn::Core::NOVALUE_INT4;
using Qn::Core::Table_Indicator;
using K = SummaryRowKind;

// Feeds small fixture tables to the summary code and compares the rows it appends, or the group
// tables it builds, with figures worked out beforehand. One form of AddUpRow sums value columns
// per group and date; the longer forms also merge rows of the same key, rank them and fill the
// text columns. The fixture rows stay at the front of the table, so the expected rows are looked
// up from the old row count onwards, in step with the list of appended kinds. The last tests cover
// the row copy, the row sum and the grouping through a fund lookup.
CString NumberedText(const char16_t* prefix, int key) {
  CString text;
  text.Format(u"%s%d", prefix, key);
  return text;
}

// fund, date, company, style, bank, holders (int), A, B (double).
Table_Indicator ValueFixture() {
  struct Row {
    int fund, date, company, style, bank, holders;
    double a, b;
  };
  // The rows hold the awkward inputs on purpose: cells without value in an int and in both amount
  // columns, a zero, a negative amount, and style 0, which still forms a group of its own. The odd
  // date has 7 in each amount, so it would show in any sum it leaked into.
  const Row rows[] = {
      {1, 20130630, 101, 0, 301, 100, 10.5, kNo},  {2, 20130630, 101, 201, 302, NOVALUE_INT4, 20.25, 3},
      {3, 20130630, 102, 201, 301, 50, kNo, 4.5},  {1, 20131231, 101, 0, 301, 120, 11, 1},
      {2, 20131231, 101, 201, 302, 80, 0, kNo},    {3, 20131231, 102, 201, 301, 60, -5, 2},
      {1, 20130331, 101, 0, 301, 7, 7, 7},  // a date nobody asks for
  };
  Table_Indicator table;
  for (int col = 0; col < 6; ++col) table.AddParameterColumn(Qn::Core::dtype_int4, false);
  table.AddCol(Qn::Core::dtype_double, false);
  // This column is a decimal while its neighbour is a double; both are handed to AddUpRow in the
  // same list and read back as double.
  table.AddCol(Qn::Core::dtype_decimal, false);
  table.AddRow(std::size(rows));
  for (uint32_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    const int ints[] = {r.fund, r.date, r.company, r.style, r.bank, r.holders};
    for (uint32_t col = 0; col < 6; ++col) table.SetCell(col, i, ints[col]);
    table.SetCell(6, i, r.a);
    table.SetCell(7, i, r.b);
  }
  return table;
}

struct ValueRow {
  K kind;
  int key, date, holders;
  double a, b;
};

// Kind works as a set of bits: 1 must be present for anything to happen, 2 asks for companies, 4
// for styles, 8 for custodians and 16 for totals. So 19 = 16 + 2 + 1 gives companies and totals,
// and 1, 2 or 16 alone gives nothing.
TEST(SummaryRowsTest, ValueKinds) {
  const struct {
    int kind;
    // Cells without value and negative amounts are left out of the sums. On 20131231 the total of
    // A is 11 + 0 = 11, with the -5 of fund 3 skipped, and company 102, which has only that -5,
    // gets 0. A group with no usable cell also gets 0, as the holders of custodian 302 on 20130630
    // do.
    std::vector<ValueRow> rows;
  } cases[] = {
      {1, {}},
      {2, {}},
      {3,
       {
           {K::Company, 101, 20131231, 200, 11.0, 1.0},
           {K::Company, 101, 20130630, 100, 30.75, 3.0},
           {K::Company, 102, 20131231, 60, 0.0, 2.0},
           {K::Company, 102, 20130630, 50, 0.0, 4.5},
       }},
      {16, {}},
      {17,
       {
           {K::Total, 0, 20131231, 260, 11.0, 3.0},
           {K::Total, 0, 20130630, 150, 30.75, 7.5},
       }},
      {19,
       {
           {K::Company, 101, 20131231, 200, 11.0, 1.0},
           {K::Company, 101, 20130630, 100, 30.75, 3.0},
           {K::Company, 102, 20131231, 60, 0.0, 2.0},
           {K::Company, 102, 20130630, 50, 0.0, 4.5},
           {K::Total, 0, 20131231, 260, 11.0, 3.0},
           {K::Total, 0, 20130630, 150, 30.75, 7.5},
       }},
      {31,
       {
           {K::Company, 101, 20131231, 200, 11.0, 1.0},
           {K::Company, 101, 20130630, 100, 30.75, 3.0},
           {K::Company, 102, 20131231, 60, 0.0, 2.0},
           {K::Company, 102, 20130630, 50, 0.0, 4.5},
           {K::Style, 0, 20131231, 120, 11.0, 1.0},
           {K::Style, 0, 20130630, 100, 10.5, 0.0},
           {K::Style, 201, 20131231, 140, 0.0, 2.0},
           {K::Style, 201, 20130630, 50, 20.25, 7.5},
           {K::Custodian, 301, 20131231, 180, 11.0, 3.0},
           {K::Custodian, 301, 20130630, 150, 10.5, 4.5},
           {K::Custodian, 302, 20131231, 80, 0.0, 0.0},
           {K::Custodian, 302, 20130630, 0, 20.25, 3.0},
           {K::Total, 0, 20131231, 260, 11.0, 3.0},
           {K::Total, 0, 20130630, 150, 30.75, 7.5},
       }},
  };
  // Indexed by the numeric value of the row kind, so it depends on the order of that enum. The -1
  // for totals is also what the appended entry carries as its column.
  const int keyColumn[] = {2, 3, 4, -1};  // by kind: company, style, custodian, total
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    Table_Indicator table = ValueFixture();
    const uint32_t before = table.GetRowCount();
    VaZeroProbe fund;
    SummaryRows appended{{K::Total, -1}};  // stale entries go
    // The int column 5 and the amount columns 6 and 7 go in separate lists. Dates are taken in the
    // order listed, newest first here, and 20130930 matches no fixture row, so it must add no
    // summary row.
    ASSERT_TRUE(fund.AddUpRow(table, c.kind, GroupColumnsOf(c.kind, 2, 3, 4), {5}, {6, 7},
                              {20131231, 20130630, 20130930}, 1, appended));
    ASSERT_EQ(table.GetRowCount(), before + c.rows.size());
    ASSERT_EQ(appended.size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "appended row " << i);
      const ValueRow& want = c.rows[i];
      const uint32_t row = before + uint32_t(i);
      const int keyCol = keyColumn[int(want.kind)];
      EXPECT_EQ(appended[i], (SummaryRow{want.kind, keyCol}));
      EXPECT_EQ(Cell<int>(table, 0, row, -1), 0) << "the fund column stays 0";
      EXPECT_EQ(Cell<int>(table, 1, row), want.date);
      // Only the column the row is grouped by carries a key; the other group columns are 0. As
      // style 0 is a real key too, a reader has to tell the rows apart by the appended kind, not
      // by a nonzero cell.
      for (const int col : {2, 3, 4}) EXPECT_EQ(Cell<int>(table, col, row, -1), col == keyCol ? want.key : 0);
      EXPECT_EQ(Cell<int>(table, 5, row), want.holders);
      EXPECT_DOUBLE_EQ(Cell<double>(table, 6, row), want.a);
      EXPECT_DOUBLE_EQ(Cell<double>(table, 7, row), want.b);
    }
  }
}

// Typed cell access reads and writes nothing for a column of another type or
// past the table; the summing relies on it instead of checking its lists.
TEST(SummaryRowsTest, ColumnsOfAnotherTypeOrPastTheTableAreLeftAlone) {
  Table_Indicator table = ValueFixture();
  VaZeroProbe fund;
  SummaryRows appended;
  // Column 5 holds ints, not doubles; column 40 does not exist.
  ASSERT_TRUE(fund.AddUpRow(table, 19, {{40, K::Company}}, {6}, {5, 7}, {20130630}, 1, appended));
  // Since column 40 gives no key, the rows of the date fall into one company group. That leaves
  // one company row and one total, at 7 and 8 behind the seven fixture rows.
  ASSERT_EQ(appended.size(), 2u);
  for (const uint32_t row : {7u, 8u}) {
    EXPECT_EQ(Cell<int>(table, 5, row, -1), 0) << "an int column read as double gives nothing and gets nothing";
    EXPECT_EQ(Cell<double>(table, 6, row, -1), 0) << "a double column read as int gives nothing and gets nothing";
    // The valid column in the same list is still summed: 3 + 4.5 = 7.5, the first fund having no
    // value there.
    EXPECT_DOUBLE_EQ(Cell<double>(table, 7, row), 7.5);
  }
}

// fund, date, company, style, base, rank, key, code, name, holders, market value, shares.
Table_Indicator HoldingFixture() {
  struct Row {
    int fund, date, company, style;
    double base;
    int key;
    double value, shares;
  };
  // Funds 1 and 2 each have two rows on 20130630 with the same base repeated. That is what shows
  // whether a base is counted once per fund or once per row.
  const Row rows[] = {
      {1, 20130630, 101, 0, 100, 600, 10, 1}, {1, 20130630, 101, 0, 100, 601, 5, 2},
      {2, 20130630, 101, 201, 200, 600, 20, 3}, {2, 20130630, 101, 201, 200, 602, kNo, 4},
      {3, 20130630, 102, 201, kNo, 600, 7, 5}, {1, 20131231, 101, 0, 100, 600, 12, 1},
      {2, 20131231, 101, 201, 200, 601, 31, 6},
  };
  Table_Indicator table;
  for (int col = 0; col < 4; ++col) table.AddParameterColumn(Qn::Core::dtype_int4, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.AddCol(Qn::Core::dtype_int4, false);
  table.AddCol(Qn::Core::dtype_int4, false);
  table.AddCol(Qn::Core::dtype_val_string, false);
  table.AddCol(Qn::Core::dtype_val_string, false);
  table.AddCol(Qn::Core::dtype_int4, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.AddRow(std::size(rows));
  for (uint32_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    table.SetCell(0, i, r.fund);
    table.SetCell(1, i, r.date);
    table.SetCell(2, i, r.company);
    table.SetCell(3, i, r.style);
    table.SetCell(4, i, r.base);
    table.SetCell(5, i, 99);  // a rank the summary rows replace
    table.SetCell(6, i, r.key);
    // Both texts derive from the key alone, so the expected text of a merged row can be rebuilt
    // from its key, whichever fund's row it was copied from.
    table.SetCell(7, i, NumberedText(u"C", r.key));
    table.SetCell(8, i, NumberedText(u"股票", r.key));
    table.SetCell(10, i, r.value);
    table.SetCell(11, i, r.shares);
  }
  return table;
}

struct HoldingRow {
  K kind;
  int group, date, rank, key, holders;
  double base, value, shares;
};

// Rows of one group, date and key are merged, and the holder count is the number of rows merged:
// key 600 of company 101 on 20130630 has 10 + 20 = 30 from 2 holders. The base belongs to the
// group and date, with each fund counted once, 100 + 200 = 300, so even 601, held by fund 1 alone,
// shows 300. Totals have base 0. A key whose values are all missing keeps the no-value mark,
// unlike in the plain sums, and ranks last.
TEST(SummaryRowsTest, HoldingKinds) {
  const struct {
    int kind;
    // The order of dates differs by kind. In case 23 companies run group by group with the listed
    // dates inside, styles run date by date with the groups inside, and totals put 20130630 first
    // although it is listed second.
    std::vector<int> dates;
    std::vector<HoldingRow> rows;
  } cases[] = {
      // One listed date: the whole table is ranked per group, rows of other
      // dates as they stand (callers pass only rows of listed dates).
      {3,
       {20130630},
       {
           {K::Company, 101, 20131231, 1, 601, 0, 200.0, 31.0, 6.0},
           {K::Company, 101, 20130630, 2, 600, 2, 300.0, 30.0, 4.0},
           {K::Company, 101, 20131231, 3, 600, 0, 100.0, 12.0, 1.0},
           {K::Company, 101, 20130630, 4, 601, 1, 300.0, 5.0, 2.0},
           {K::Company, 101, 20130630, 5, 602, 1, 300.0, kNo, 4.0},
           {K::Company, 102, 20130630, 1, 600, 1, 0.0, 7.0, 5.0},
       }},
      {17,
       {20130630, 20131231},
       {
           {K::Total, 0, 20130630, 1, 600, 3, 0.0, 37.0, 9.0},
           {K::Total, 0, 20130630, 2, 601, 1, 0.0, 5.0, 2.0},
           {K::Total, 0, 20130630, 3, 602, 1, 0.0, kNo, 4.0},
           {K::Total, 0, 20131231, 1, 601, 1, 0.0, 31.0, 6.0},
           {K::Total, 0, 20131231, 2, 600, 1, 0.0, 12.0, 1.0},
       }},
      {23,
       {20131231, 20130630},
       {
           {K::Company, 101, 20131231, 1, 601, 1, 300.0, 31.0, 6.0},
           {K::Company, 101, 20131231, 2, 600, 1, 300.0, 12.0, 1.0},
           {K::Company, 101, 20130630, 1, 600, 2, 300.0, 30.0, 4.0},
           {K::Company, 101, 20130630, 2, 601, 1, 300.0, 5.0, 2.0},
           {K::Company, 101, 20130630, 3, 602, 1, 300.0, kNo, 4.0},
           {K::Company, 102, 20130630, 1, 600, 1, 0.0, 7.0, 5.0},
           {K::Style, 0, 20131231, 1, 600, 1, 100.0, 12.0, 1.0},
           {K::Style, 201, 20131231, 1, 601, 1, 200.0, 31.0, 6.0},
           {K::Style, 0, 20130630, 1, 600, 1, 100.0, 10.0, 1.0},
           {K::Style, 0, 20130630, 2, 601, 1, 100.0, 5.0, 2.0},
           {K::Style, 201, 20130630, 1, 600, 2, 200.0, 27.0, 8.0},
           {K::Style, 201, 20130630, 2, 602, 1, 200.0, kNo, 4.0},
           {K::Total, 0, 20130630, 1, 600, 3, 0.0, 37.0, 9.0},
           {K::Total, 0, 20130630, 2, 601, 1, 0.0, 5.0, 2.0},
           {K::Total, 0, 20130630, 3, 602, 1, 0.0, kNo, 4.0},
           {K::Total, 0, 20131231, 1, 601, 1, 0.0, 31.0, 6.0},
           {K::Total, 0, 20131231, 2, 600, 1, 0.0, 12.0, 1.0},
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    Table_Indicator table = HoldingFixture();
    const uint32_t before = table.GetRowCount();
    VaZeroProbe fund;
    SummaryRows appended;
    // Passed by reference, it goes in as the key column and may come back as a count, so it must
    // be set anew for each call.
    int key = 6;
    // Column 10 is the value that rows are ranked by, highest first, and column 5 receives the
    // rank. Column 40 stands in for a custodian column the fixture does not have; it is harmless
    // because none of these kinds has the custodian bit, 8.
    ASSERT_TRUE(fund.AddUpRow(table, c.kind, GroupColumnsOf(c.kind, 2, 3, 40), {}, {10, 11}, c.dates, 1, 4, 0, key,
                              10, 5, true, appended));
    size_t totals = 0;
    for (const HoldingRow& row : c.rows) totals += row.kind == K::Total;
    // Among the kinds used here, 17 and 23 have the total bit and return 5, while 3 leaves the 6
    // untouched.
    EXPECT_EQ(key, c.kind >= 17 ? int(totals) : 6) << "the key column comes back as the number of totals";
    ASSERT_EQ(table.GetRowCount(), before + c.rows.size());
    ASSERT_EQ(appended.size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "appended row " << i);
      const HoldingRow& want = c.rows[i];
      const uint32_t row = before + uint32_t(i);
      const int groupCol = want.kind == K::Company ? 2 : want.kind == K::Style ? 3 : -1;
      EXPECT_EQ(appended[i], (SummaryRow{want.kind, groupCol}));
      EXPECT_EQ(Cell<int>(table, 0, row, -1), 0);
      EXPECT_EQ(Cell<int>(table, 1, row), want.date);
      for (const int col : {2, 3}) EXPECT_EQ(Cell<int>(table, col, row, -1), col == groupCol ? want.group : 0);
      EXPECT_DOUBLE_EQ(Cell<double>(table, 4, row), want.base);
      EXPECT_EQ(Cell<int>(table, 5, row), want.rank);
      EXPECT_EQ(Cell<int>(table, 6, row), want.key);
      EXPECT_EQ(Cell<CString>(table, 7, row), NumberedText(u"C", want.key));
      EXPECT_EQ(Cell<CString>(table, 8, row), NumberedText(u"股票", want.key));
      EXPECT_EQ(Cell<int>(table, 9, row), want.holders);
      EXPECT_DOUBLE_EQ(Cell<double>(table, 10, row), want.value);
      EXPECT_DOUBLE_EQ(Cell<double>(table, 11, row), want.shares);
    }
  }
}

// Runs both the ranking and the plain form on the same table, so neither may append a row, and the
// key column must come back unchanged.
TEST(SummaryRowsTest, KindsThatAskForNothingLeaveTheTable) {
  // 18 asks for companies and totals but lacks bit 1, and 33 has bit 1 but no known group bit. In
  // -1 every bit is set, so testing bits alone would produce rows; values outside the known range
  // have to be turned away first.
  for (const int kind : {0, 1, 2, 16, 18, 32, 33, -1}) {
    SCOPED_TRACE(kind);
    Table_Indicator table = HoldingFixture();
    VaZeroProbe fund;
    SummaryRows appended;
    int key = 6;
    EXPECT_TRUE(fund.AddUpRow(table, kind, GroupColumnsOf(kind, 2, 3, 40), {}, {10, 11}, {20130630}, 1, 4, 0, key,
                              10, 5, true, appended));
    EXPECT_EQ(table.GetRowCount(), 7u);
    EXPECT_EQ(key, 6);
    EXPECT_TRUE(fund.AddUpRow(table, kind, GroupColumnsOf(kind, 2, 3, 40), {}, {10, 11}, {20130630}, 1, appended));
    EXPECT_EQ(table.GetRowCount(), 7u);
    EXPECT_TRUE(appended.empty());
  }
}

// Broker commissions: one text column (the name) after the key; group rows
// carry the name but not the key, total rows both.
TEST(SummaryRowsTest, CommissionRows) {
  Table_Indicator table = HoldingFixture();
  // Removing the code column moves the columns behind it one to the left. Value and shares are
  // therefore 9 and 10 in the call below, while key and rank stay at 6 and 5.
  table.DeleteCol(7, 1);  // fund, date, company, style, base, rank, key, name, holders, value, shares
  VaZeroProbe fund;
  SummaryRows appended;
  int key = 6;
  ASSERT_TRUE(fund.AddUpRow(table, 19, GroupColumnsOf(19, 2, 3, 40), {}, {9, 10}, {20130630}, 1, key, 9, 5,
                            appended));
  // Company rows and totals, each with the unlisted date's two rows as they stand.
  ASSERT_EQ(appended.size(), 6u + 5u);
  EXPECT_EQ(key, 5);
  // The first appended row is the best-ranked one of company 101: 601 with 31 from the unlisted
  // date, ahead of the merged 30 of key 600.
  const uint32_t first = 7;
  EXPECT_EQ(Cell<int>(table, 6, first, -1), 0) << "no key on a group row";
  EXPECT_EQ(Cell<CString>(table, 7, first), CString(u"股票601"));
  EXPECT_DOUBLE_EQ(Cell<double>(table, 4, first, -1), 0) << "no base";
  EXPECT_EQ(Cell<int>(table, 8, first, -1), 0) << "no holder count";
  // The totals start after the six company rows. Key 600 leads with 10 + 20 + 7 = 37, ahead of the
  // 31 that 601 brings from the other date.
  const uint32_t total = first + 6;
  EXPECT_EQ(Cell<int>(table, 6, total), 600);
  EXPECT_EQ(Cell<CString>(table, 7, total), CString(u"股票600"));
  EXPECT_DOUBLE_EQ(Cell<double>(table, 9, total), 37.0);
  EXPECT_EQ(Cell<int>(table, 5, total), 1);
}

}  // namespace

namespace {

// Table A's layout in the group summaries: fund id, a text, then doubles.
Table_Indicator GroupedTable(const std::vector<std::vector<double>>& rows) {
  // Each inner vector holds the fund id and the two amounts for columns 3 and 4; the group id and
  // the text are not set. An empty list gives a table with the layout and no rows, which the
  // grouping test uses as its target.
  Table_Indicator table;
  table.AddParameterColumn(Qn::Core::dtype_int4, false);
  table.AddParameterColumn(Qn::Core::dtype_int4, false);  // the group id while grouping
  table.AddCol(Qn::Core::dtype_val_string, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.AddRow(uint32_t(rows.size()));
  for (uint32_t row = 0; row < rows.size(); ++row) {
    table.SetCell(0, row, int(rows[row][0]));
    table.SetCell(3, row, rows[row][1]);
    table.SetCell(4, row, rows[row][2]);
  }
  return table;
}

TEST(GroupSummariesTest, RowsAreCopiedWholeAndSummedWhereTheyHaveValues) {
  VaZeroProbe fund;
  Table_Indicator src = GroupedTable({{7, 50.0, kNo}, {8, 2.5, 4.0}});
  Table_Indicator dst = GroupedTable({{0, 0, 0}});
  ASSERT_TRUE(fund.CopyRow(dst, src, 0, 0));
  EXPECT_EQ(Cell<int>(dst, 0, 0), 7);
  EXPECT_DOUBLE_EQ(Cell<double>(dst, 3, 0), 50.0) << "small values are copied too";
  EXPECT_EQ(Cell<double>(dst, 4, 0), kNo);
  // The row arguments are target first, then source, so this adds source row 1 to target row 0: 50
  // + 2.5 = 52.5. The fund id stays 7 instead of becoming 15.
  ASSERT_TRUE(fund.PlusRow(dst, src, 0, 1));
  EXPECT_EQ(Cell<int>(dst, 0, 0), 7) << "the first columns are never summed";
  EXPECT_DOUBLE_EQ(Cell<double>(dst, 3, 0), 52.5);
  EXPECT_DOUBLE_EQ(Cell<double>(dst, 4, 0), 4.0) << "a cell without value adds nothing and takes the value";
  // This is the opposite case: the source cell has no value and the target's 4 must survive.
  ASSERT_TRUE(fund.PlusRow(dst, src, 0, 0));
  EXPECT_DOUBLE_EQ(Cell<double>(dst, 4, 0), 4.0);
  Table_Indicator other = IntTable({{1}}, 1);
  EXPECT_FALSE(fund.CopyRow(other, src, 0, 0)) << "another layout";
  EXPECT_FALSE(fund.PlusRow(dst, src, 0, 2)) << "a missing row";
}

TEST(GroupSummariesTest, AFundMissingFromTheLookupIsLeftOutOfItsGroups) {
  VaZeroProbe fund;
  // Table A: fund id, a text, two doubles; the group id column comes in at 1.
  Table_Indicator& a = fund.GetTableA();
  // The amounts are 1, 2, 4 and 8, and ten times that, so each sum tells exactly which funds went
  // into it.
  a.Clone(GroupedTable({{7, 1, 10}, {8, 2, 20}, {9, 4, 40}, {6, 8, 80}}));
  // Table A is stored without the group id column, which leaves four columns with the amounts at 2
  // and 3. The grouped result has five, with the amounts at 3 and 4.
  a.DeleteCol(1, 1);
  // The lookup: fund id, -, company at 2, custodian at 3, style at 4; fund 6 lacks.
  Table_Indicator& lookup = fund.GetStatTable();
  lookup.Clone(IntTable({{7, 0, 101, 301, 201}, {8, 0, 102, 301, 201}, {9, 0, 101, 302, 202}}, 5));
  Table_Indicator work = GroupedTable({});
  // False reports that fund 6 has no lookup row, yet the groups of the other funds are still
  // built, so a caller must not read false as an empty result. Company 101 gets funds 7 and 9, 1 +
  // 4 = 5, under the id of fund 7.
  EXPECT_FALSE(fund.StatisticOnType(work, 1));
  ASSERT_EQ(work.GetRowCount(), 2u) << "companies in the order of their first fund";
  EXPECT_EQ(Cell<int>(work, 0, 0), 7);
  EXPECT_EQ(Cell<int>(work, 1, 0), 101);
  EXPECT_DOUBLE_EQ(Cell<double>(work, 3, 0), 5.0);
  EXPECT_DOUBLE_EQ(Cell<double>(work, 4, 0), 50.0);
  EXPECT_EQ(Cell<int>(work, 1, 1), 102);
  // The group id column is there only while grouping and must be gone even after a false return;
  // otherwise the next call on the same table would find its columns shifted.
  EXPECT_EQ(a.GetColCount(), 4u) << "table A keeps its layout";
  Table_Indicator total = GroupedTable({});
  // Type 4 puts all funds into one row and does not need the lookup, so fund 6 counts again: 1 + 2
  // + 4 + 8 = 15, and the call returns true.
  EXPECT_TRUE(fund.StatisticOnType(total, 4));
  ASSERT_EQ(total.GetRowCount(), 1u);
  EXPECT_DOUBLE_EQ(Cell<double>(total, 3, 0), 15.0);
  EXPECT_DOUBLE_EQ(Cell<double>(total, 4, 0), 150.0);
}

}  // namespace
