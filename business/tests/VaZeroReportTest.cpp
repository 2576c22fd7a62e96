// The fund object's helpers over the demo's periodic report tables: the
// maturity-term figures of a report, the net asset value column, report ids
// to their fund keys and the code-table names of institutions. The figures
// pass through unchanged, so they come from the generator's own lists
// (DemoPeriodicReports, DemoReportFigure); VaZeroTest checks the shape of
// the term table.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "business/tests/StatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "core/util/Commonality.h"
#include "data/tests/ServedPieceFiles.h"
#include "platform/base/TextConvert.h"
#include "services/DemoBaseInfo.h"
#include "services/DemoCollections.h"
#include "services/DemoFundReports.h"

namespace {

using Qn::Core::Table;
using Qn::Core::Table_Indicator;
using Qn::Core::dtype_double;
using Qn::Core::dtype_int4;
using Qn::Services::DemoPeriodicReport;

using StatWorld::kUnknown;
// The figures have consecutive ids, 30901222 to 30901229, and follow five key columns, so a full
// term table has 13 columns.
constexpr uint32_t kTerms = 8;

class VaZeroReportTest : public StatWorldTest {
 protected:
  // The report of the fund at place f among the reporting funds and place p in its series.
  DemoPeriodicReport Report(int f, int p) const {
    // The list is generated on each call and ends with it, which is why the report is returned by
    // value.
    const auto reports = Qn::Services::DemoPeriodicReports(universe);
    const auto found =
        std::find_if(reports.begin(), reports.end(), [&](const auto& r) { return r.f == f && r.p == p; });
    // ASSERT macros need a function returning void, so this only records the failure. The next
    // line then returns an empty report instead of reading through the end iterator.
    EXPECT_NE(found, reports.end()) << f << " " << p;
    return found == reports.end() ? DemoPeriodicReport{} : *found;
  }
  DemoPeriodicReport MoneyMarketReport() const { return Report(3, 2); }

  // Built after the base fixture, whose universe and Served() it takes.
  ServedPieceFiles pieces{universe, Served()};
};

// The row of a report in a table of (entity, name, code, year, period code, ...).
int RowOf(const Table& table, const DemoPeriodicReport& report) {
  // An entity can file several reports, so year and period code have to match along with it.
  for (uint32_t row = 0; row < table.GetRowCount(); ++row)
    if (Cell<int>(table, 0, row) == report.entity && Cell<int>(table, 3, row) == report.year &&
        Cell<int>(table, 4, row) == report.code)
      return static_cast<int>(row);
  // Callers check for -1 before they cast the result to an unsigned row number.
  return -1;
}

// The row is located by its keys, not by a fixed position, so the test does not depend on the
// order in which StatCommon lists the reports.
TEST_F(VaZeroReportTest, TermFiguresOfAReportComeAsTheTableHoldsThem) {
  const DemoPeriodicReport report = MoneyMarketReport();
  VaZeroProbe fund;
  Table_Indicator out;
  std::vector<int> unused;
  ASSERT_TRUE(fund.StatCommon(0, out, unused, {}, false));
  ASSERT_EQ(out.GetColCount(), 5u + kTerms);
  for (uint32_t k = 0; k < kTerms; ++k)
    EXPECT_EQ(out.GetIID(5 + k), 30901222u + k);
  const int found = RowOf(out, report);
  ASSERT_GE(found, 0);
  const auto row = static_cast<uint32_t>(found);
  // The expected name is looked up in the base records under the report's entity, since column 1
  // is compared with the entity's name there.
  const auto records = Qn::Services::DemoBaseInfo(universe);
  const auto record =
      std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.id == report.entity; });
  ASSERT_NE(record, records.end());
  EXPECT_EQ(Cell<CString>(out, 1, row), FromUtf8(record->name));
  for (uint32_t k = 0; k < kTerms; ++k)
    EXPECT_EQ(Cell<double>(out, 5 + k, row),
              Qn::Services::DemoReportFigure(Qn::Services::kMaturityTermTable, k, report))
        << k;
}

// The second term figure is missing from the dictionary.
class VaZeroReportWithoutSecondTermTest : public VaZeroReportTest {
 protected:
  // Only the second figure's id is refused; the six after it remain in the dictionary.
  bool Keeps(int32_t id) const override { return id != 30901223; }
};

TEST_F(VaZeroReportWithoutSecondTermTest, AMissingFigureEndsTheColumns) {
  const DemoPeriodicReport report = MoneyMarketReport();
  VaZeroProbe fund;
  Table_Indicator out;
  std::vector<int> unused;
  ASSERT_TRUE(fund.StatCommon(0, out, unused, {}, false));
  // Five key columns and one figure make 6. Skipping just the missing id would give 12, so the
  // columns stop at the first gap even though later ids exist.
  ASSERT_EQ(out.GetColCount(), 6u) << "the key columns and the first figure only";
  EXPECT_EQ(out.GetIID(5), 30901222u);
  // The rows are still filled when the columns end early: the report is found and its first figure
  // is right.
  const int row = RowOf(out, report);
  ASSERT_GE(row, 0);
  EXPECT_EQ(Cell<double>(out, 5, static_cast<uint32_t>(row)),
            Qn::Services::DemoReportFigure(Qn::Services::kMaturityTermTable, 0, report));
}

TEST_F(VaZeroReportTest, NetAssetValuesGoToTheRowsOfTheirFundAndDate) {
  const DemoPeriodicReport first = Report(1, 0), money = MoneyMarketReport(), zero = Report(5, 2);
  // Searching from the back gives the last fund of the universe, a real fund for which there is no
  // value to find.
  const auto lastFund = std::find_if(universe.securities.rbegin(), universe.securities.rend(),
                                     Qn::Services::IsFund)->id;  // files no report
  const int32_t stockId = 1000001;
  // Three rows match a report and four do not: a date one day off, a fund without reports, an
  // unknown id and a stock. The fund matched with net assets of 0 must end at 0, which shows that
  // a zero is written like any other value.
  const struct {
    int32_t id, date;
    double value;  // -1: the cell is kept
  } rows[] = {
      {first.fund, first.date, first.netAssets}, {money.fund, money.date, money.netAssets},
      {zero.fund, zero.date, 0},                   {money.fund, money.date + 1, -1},
      {lastFund, money.date, -1},                  {kUnknown, money.date, -1},
      {stockId, money.date, -1},
  };
  Table_Indicator table;
  table.AddCol(dtype_double, false);
  table.AddCol(dtype_int4, false);
  table.AddCol(dtype_int4, false);
  table.AddRow(static_cast<uint32_t>(std::size(rows)));
  for (uint32_t row = 0; row < std::size(rows); ++row) {
    // The -1 put in beforehand tells a cell that was never written from one that received 0.
    table.SetCell(0, row, -1.0);
    table.SetCell(1, row, rows[row].id);
    table.SetCell(2, row, rows[row].date);
  }
  const CString mine = u"用户自己复制的文字";
  // The clipboard is filled before the call, so the comparison at the end would show if
  // InsertColOfNAV had used it along the way.
  Qn::Core::Commonality::String().StringToClipboard(mine);

  VaZeroProbe fund;
  // The arguments are the value, id and date columns. Rows without a match do not make the call
  // fail, unlike TransReportIdToFundId, which returns false after a miss.
  ASSERT_TRUE(fund.InsertColOfNAV(table, 0, 1, 2));
  for (uint32_t row = 0; row < std::size(rows); ++row)
    EXPECT_EQ(Cell<double>(table, 0, row), rows[row].value) << rows[row].id << " " << rows[row].date;
  CString pasted;
  Qn::Core::Commonality::String().ClipboardToString(pasted);
  EXPECT_EQ(pasted, mine) << "the user's clipboard is left alone";
}

TEST_F(VaZeroReportTest, ReportIdsBecomeFundYearAndPeriodInEveryRow) {
  // A miss no longer stops the pass: the rows after it are converted too.
  const auto reports = Qn::Services::DemoPeriodicReports(universe);
  const DemoPeriodicReport& first = reports.front();
  const DemoPeriodicReport& middle = reports[reports.size() / 2];
  const DemoPeriodicReport& last = reports.back();
  // One key just below the first report key and one just above the last, so a miss is tried at
  // both ends of the range.
  const int before = Qn::Services::kFirstReportKey - 1, after = last.key + 1;
  // The second column numbers the rows 1 to 5. It shows that the other cells stay with their row
  // when columns are put in before them.
  Table_Indicator table = IntTable({{first.key, 1}, {before, 2}, {middle.key, 3}, {last.key, 4}, {after, 5}}, 2);
  VaZeroProbe fund;
  // False says that at least one id was not found; the table is converted all the same.
  EXPECT_FALSE(fund.TransReportIdToFundId(table, 0));
  ASSERT_EQ(table.GetColCount(), 4u);
  // Three columns, fund, year and period code, take the place of the id, moving the row number
  // from column 1 to column 3. A missed row gets 0 for fund and year and keeps its id in the
  // third.
  const std::vector<std::vector<int>> expected = {
      {first.fund, first.year, first.code, 1},    {0, 0, before, 2}, {middle.fund, middle.year, middle.code, 3},
      {last.fund, last.year, last.code, 4},       {0, 0, after, 5},
  };
  for (uint32_t row = 0; row < expected.size(); ++row)
    for (uint32_t col = 0; col < 4; ++col)
      EXPECT_EQ(Cell<int>(table, col, row, INT_MIN), expected[row][col]) << "row " << row << " col " << col;

  // The keys stand in descending order here, so the lookup cannot rely on the rows being sorted by
  // key.
  Table_Indicator found = IntTable({{middle.key}, {first.key}}, 1);
  EXPECT_TRUE(fund.TransReportIdToFundId(found, 0)) << "every id found";
  EXPECT_EQ(Cell<int>(found, 0, 1), first.fund);
}

TEST_F(VaZeroReportTest, CodeTableNamesInstitutionsWithoutACollection) {
  // One id that only source 2 can name, the all-funds collection that both sources name, and one
  // that neither knows.
  const std::vector<std::vector<int>> ids = {{20000027}, {Qn::Services::kAllFundsId}, {15000000}};
  // The expected name is taken from the generator's collection list, so it follows a change there;
  // it would be empty if the collection were not in the list.
  const auto allFunds = [] {
    for (const auto& collection : Qn::Services::DemoCollectionSet(Qn::Services::MakeDemoUniverse()))
      if (collection.id == Qn::Services::kAllFundsId)
        return FromUtf8(collection.name);
    return CString();
  }();
  // With source 2 the first id gets a name and "--" for a code; with source 1 both stay empty. The
  // collection's code is its own id written in decimal.
  const struct {
    int source;
    CString names[3], codes[3];
  } cases[] = {
      {2, {u"演示投资顾问", allFunds, u""}, {u"--", FormatString(u"%d", Qn::Services::kAllFundsId), u""}},
      {1, {u"", allFunds, u""}, {u"", FormatString(u"%d", Qn::Services::kAllFundsId), u""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    // Each case starts from a new table, because the call puts the name and code columns after the
    // id.
    Table_Indicator table = IntTable(ids, 1);
    VaZeroProbe fund;
    ASSERT_TRUE(fund.IdColToNameAndCode(table, 0, c.source, 0));
    for (uint32_t row = 0; row < 3; ++row) {
      EXPECT_EQ(Cell<CString>(table, 1, row), c.names[row]) << row;
      EXPECT_EQ(Cell<CString>(table, 2, row), c.codes[row]) << row;
    }
  }
}

}  // namespace
