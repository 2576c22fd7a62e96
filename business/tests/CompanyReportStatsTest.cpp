// The company report statistics on the demo's officer, report-date, express
// report and pre-announcement tables (services/DemoCompanyRecords.h) and the
// first-day figures of the basics table (services/DemoTables.cpp).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "business/tests/StockStatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "core/table/NoValue.h"
#include "data/securities/SecurityQuotation.h"

namespace {

using Qn::Core::Table_Indicator;

using StatWorld::kFirst;   // place 0
using StatWorld::kSecond;  // place 1

// Checks the officer, report-date, first-day, express report and pre-announcement queries cell by
// cell against the demo records. The tests fill a table, assert the return value and the table's
// size, and then read cells, deriving expected values from the row's id or position where rows
// repeat a pattern. Code columns are compared with the text CodeOf takes from the same stock
// object, not with fixed strings.
class CompanyReportStatsTest : public StockStatTest {
 protected:
  // Needs an id the stock object knows, because the result of GetSecurityNow is dereferenced
  // directly.
  std::string CodeOf(int id) { return ToUtf8(stock.GetSecurityNow(id)->GetCode(false).GetString()); }
};

TEST_F(CompanyReportStatsTest, OfficersOfADateOrAll) {
  Table_Indicator out;
  std::set<int> ids{kFirst};
  // With false as the last argument the date picks the officers whose term ended on exactly that
  // day; the day before finds none and returns 0.
  ASSERT_EQ(stock.GetSeniorOfficer(ids, 20231231, out, false), 1);
  ASSERT_EQ(out.GetColCount(), 17u);
  ASSERT_EQ(out.GetRowCount(), 1u);
  EXPECT_EQ(Cell<int>(out, 0, 0), kFirst);
  EXPECT_EQ(Text(out, 2, 0), CodeOf(kFirst));
  EXPECT_EQ(Cell<int>(out, 3, 0), 3);
  EXPECT_EQ(Text(out, 5, 0), "王前任");
  EXPECT_EQ(Cell<int>(out, 6, 0), 20231231);
  EXPECT_EQ(stock.GetSeniorOfficer(ids, 20231230, out, false), 0) << "no officer left that day";
  // A known id does not rescue the set: with 1999999 in it the call returns 0 for a date that gave
  // a row above.
  std::set<int> withUnknown{kFirst, 1999999};
  EXPECT_EQ(stock.GetSeniorOfficer(withUnknown, 20231231, out, false), 0);

  std::set<int> two{kFirst, kSecond};
  // With true the officers still serving are listed too, three for each of the two companies.
  ASSERT_EQ(stock.GetSeniorOfficer(two, 0, out, true), 1);
  ASSERT_EQ(out.GetRowCount(), 6u);
  // By id, then by start date, latest first.
  const int orders[] = {3, 2, 1, 3, 2, 1};
  for (uint32_t row = 0; row < 6; ++row) {
    SCOPED_TRACE(row);
    const int k = row < 3 ? 0 : 1;
    EXPECT_EQ(Cell<int>(out, 0, row), kFirst + k);
    EXPECT_EQ(Cell<int>(out, 3, row), orders[row]);
    // Start dates step by one month: order 3 gives 20200101 + 300 = 20200401, the latest, and so
    // comes first.
    EXPECT_EQ(Cell<int>(out, 4, row), 20200101 + orders[row] * 100);
    EXPECT_EQ(Cell<int>(out, 6, row), orders[row] == 3 ? 20231231 : INT_MIN) << "serving: no term end";
    EXPECT_EQ(Cell<int>(out, 9, row), 1961 + orders[row]) << "1960.5 + order rounds up";
    // For k = 0, 100000.5 becomes 100001; for k = 1, 2 x 100000.5 is exactly 200001, so only the
    // first company exercises the rounding.
    EXPECT_EQ(Cell<int>(out, 10, row), (k + 1) * 100000 + 1) << "(k + 1) x 100000.5 rounds half up";
  }
}

TEST_F(CompanyReportStatsTest, ReportDatesOfTheChosenPeriods) {
  Table_Indicator out;
  std::set<int> ids{kFirst, kSecond};
  // A period mask of 0 chooses no period: the call succeeds and lays out the columns without rows.
  ASSERT_EQ(stock.GetDateOfReport(out, ids, 20240101, 20251231, 0, 0, false), 1);
  EXPECT_EQ(out.GetColCount(), 10u);
  EXPECT_EQ(out.GetRowCount(), 0u);
  // 9 is the bits 8 + 1, two periods for each of two companies, hence four rows.
  ASSERT_EQ(stock.GetDateOfReport(out, ids, 20240101, 20251231, 9, 0, false), 1);
  ASSERT_EQ(out.GetRowCount(), 4u);
  // A multiset compares the labels without relying on the row order and still counts that each one
  // appears twice.
  std::multiset<std::string> periods;
  for (uint32_t row = 0; row < out.GetRowCount(); ++row) {
    periods.insert(Text(out, 3, row));
    EXPECT_EQ(Cell<int>(out, 2, row), 2024);
    EXPECT_EQ(Cell<int>(out, 4, row) + 5, Cell<int>(out, 9, row));
    // Labelled by the first security of the company's collection.
    EXPECT_TRUE(Text(out, 1, row) == CodeOf(kFirst) || Text(out, 1, row) == CodeOf(kSecond));
    EXPECT_FALSE(Text(out, 0, row).empty());
  }
  EXPECT_EQ(periods, (std::multiset<std::string>{"一季报", "一季报", "年报", "年报"}));
  ASSERT_EQ(stock.GetDateOfReport(out, ids, 20240420, 20240820, 15, 0, false), 1);
  EXPECT_EQ(out.GetRowCount(), 4u) << "both bounds count";
  // The range is one day shorter at each end, yet 2 companies x 4 periods = 8 rows come back,
  // because true leaves the range out.
  ASSERT_EQ(stock.GetDateOfReport(out, ids, 20240421, 20240819, 15, 0, true), 1);
  EXPECT_EQ(out.GetRowCount(), 8u);
}

TEST_F(CompanyReportStatsTest, FirstDayFiguresScaledForDisplay) {
  Table_Indicator out;
  std::set<int> ids{kFirst, 1999999};
  // 1999999 adds no row and does not fail the call, unlike in the officer query.
  ASSERT_EQ(stock.GetFirstDateOfStock(out, ids, 0, 0, true), 1);
  ASSERT_EQ(out.GetColCount(), 16u);
  ASSERT_EQ(out.GetRowCount(), 1u);
  EXPECT_EQ(Text(out, 2, 0), CodeOf(kFirst));
  // id 1000001: price 1.25, volume 1,010,000, change 44 %, turnover 60.5 %.
  EXPECT_FLOAT_EQ(Cell<float>(out, 10, 0), 4400.0f);
  // The volume is divided by 100: 1,010,000 becomes 10100.
  EXPECT_EQ(Cell<int>(out, 11, 0), 10100);
  EXPECT_DOUBLE_EQ(Cell<double>(out, 12, 0), 164.125);
  // Percentages are multiplied by 100: 60.5 becomes 6050, as 44 becomes 4400 above.
  EXPECT_DOUBLE_EQ(Cell<double>(out, 13, 0), 6050.0);
  // The stocks' first issue date in 30000062 has no value: a range keeps none.
  ASSERT_EQ(stock.GetFirstDateOfStock(out, ids, 19900101, 20991231, false), 1);
  EXPECT_EQ(out.GetRowCount(), 0u);
}

TEST_F(CompanyReportStatsTest, ExpressReportsInTheRange) {
  Table_Indicator out;
  std::set<int> ids{kFirst, kSecond};
  // The start bound is the reports' own date, so the lower end of the range counts.
  ASSERT_EQ(stock.GetFinancialReport(out, ids, 20240115, 20241231), 1);
  ASSERT_EQ(out.GetColCount(), 21u);
  ASSERT_EQ(out.GetRowCount(), 2u);
  for (uint32_t row = 0; row < 2; ++row) {
    const int k = Cell<int>(out, 0, row) - kFirst;
    EXPECT_EQ(Text(out, 2, row), CodeOf(kFirst + k));
    EXPECT_EQ(Cell<int>(out, 3, row), 20240115);
    EXPECT_DOUBLE_EQ(Cell<double>(out, 5, row), 1000.0 + k);
    EXPECT_DOUBLE_EQ(Cell<double>(out, 20, row), 17000.0 + k) << "30600016 is skipped";
  }
}

TEST_F(CompanyReportStatsTest, PreAnnouncementsOfTheChosenKinds) {
  Table_Indicator out;
  std::set<int> ids{1000001, 1000002, 1000003, 1000004, 1000005, 1000006};
  // 257 = 256 + 1, so it matches kind 1 through its low byte.
  std::set<int> kinds{257, 3};  // 257 is kind 1
  ASSERT_TRUE(stock.StatYJYG(2024, 4, ids, kinds, out));
  ASSERT_EQ(out.GetColCount(), 10u);
  ASSERT_EQ(out.GetRowCount(), 4u) << "places 0, 2, 3 and 5";
  for (uint32_t row = 0; row < out.GetRowCount(); ++row) {
    const int k = Cell<int>(out, 0, row) - kFirst;
    SCOPED_TRACE(k);
    // The kinds repeat every three places: 0 and 3 have the named kind, 2 and 5 have kind 3, and 1
    // and 4 have neither, so they must be absent.
    EXPECT_EQ(k % 3 == 1, false);
    EXPECT_EQ(Text(out, 5, row), "年报");
    EXPECT_EQ(Text(out, 6, row), k % 3 == 0 ? "预增" : "") << "code table 10 lacks kind 3";
    EXPECT_DOUBLE_EQ(Cell<double>(out, 9, row), (k + 1) * 10.0);
  }
  // An empty kind set means no kind, not every kind, and is no failure.
  std::set<int> none;
  ASSERT_TRUE(stock.StatYJYG(2024, 4, ids, none, out));
  EXPECT_EQ(out.GetColCount(), 10u);
  EXPECT_EQ(out.GetRowCount(), 0u);
  ASSERT_TRUE(stock.StatYJYG(2023, 4, ids, kinds, out));
  EXPECT_EQ(out.GetRowCount(), 0u);
}

}  // namespace
