// The fund object's helpers over the demo's fund report tables: the common
// report figures, the net asset value column, report ids to their fund keys
// and the code-table names of institutions. Figures from
// business/tests/golden_fund_reports.py.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "business/tests/StatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "core/table/NoValue.h"
#include "core/util/Commonality.h"
#include "data/tests/ServedPieceFiles.h"
#include "platform/base/TextConvert.h"
#include "services/DemoBaseInfo.h"
#include "services/DemoCollections.h"
#include "services/DemoFundReportFigures.h"

namespace {

using Qn::Core::Table_Indicator;
using namespace Qn::Core;

constexpr int32_t kMoneyMarketFund = 2000004;
constexpr int32_t kStockFund = 2000001;
constexpr int32_t kLastFund = 2000009;  // its 2024 third-quarter report is not out
constexpr int32_t kUnknown = 1999999;

class VaZeroReportTest : public StatWorldTest {
 protected:
  ServedPieceFiles pieces{universe, Served()};
};

// The row of a fund's report in a table of (fund, year, period code, ...).
int RowOf(const Table& table, uint32_t fundCol, int32_t fund, int32_t year, int32_t code) {
  for (uint32_t row = 0; row < table.GetRowCount(); ++row)
    if (Cell<int>(table, fundCol, row) == fund && Cell<int>(table, fundCol + 3, row) == year &&
        Cell<int>(table, fundCol + 4, row) == code)
      return static_cast<int>(row);
  return -1;
}

TEST_F(VaZeroReportTest, CommonFiguresComeAsTheEngineDeliversThem) {
  VaZeroProbe fund;
  Table_Indicator out;
  std::vector<int> unused;
  ASSERT_TRUE(fund.StatCommon(0, out, unused, {}, false));
  // Id, name, code, year, period code, then the eight term figures.
  ASSERT_EQ(out.GetColCount(), 13u);
  for (uint32_t k = 0; k < 8; ++k)
    EXPECT_EQ(out.GetIID(5 + k), static_cast<uint32_t>(Qn::Services::kFirstFundTermIndicator) + k);
  EXPECT_EQ(out.GetRowCount(), 35u) << "every report record of the table";

  const int money = RowOf(out, 0, kMoneyMarketFund, 2024, 40040003);
  ASSERT_GE(money, 0);
  const auto row = static_cast<uint32_t>(money);
  EXPECT_EQ(Cell<CString>(out, 1, row), u"演示基金4");
  const double terms[] = {4.75, 5.25, 5.75, 6.25, 6.75, 7.25, 7.75, 8.25};
  for (uint32_t k = 0; k < 8; ++k)
    EXPECT_EQ(Cell<double>(out, 5 + k, row), terms[k]) << k;

  const int stock = RowOf(out, 0, kStockFund, 2023, 40040009);
  ASSERT_GE(stock, 0);
  for (uint32_t k = 0; k < 8; ++k)
    EXPECT_TRUE(IsNoValue(Cell<double>(out, 5 + k, static_cast<uint32_t>(stock)))) << "a fund without terms";
  EXPECT_LT(RowOf(out, 0, kLastFund, 2024, 40040004), 0);
}

// The second term figure is missing from the dictionary.
class VaZeroReportWithoutSecondTermTest : public VaZeroReportTest {
 protected:
  bool Keeps(int32_t id) const override { return id != Qn::Services::kFirstFundTermIndicator + 1; }
};

TEST_F(VaZeroReportWithoutSecondTermTest, AMissingFigureEndsTheColumns) {
  VaZeroProbe fund;
  Table_Indicator out;
  std::vector<int> unused;
  ASSERT_TRUE(fund.StatCommon(0, out, unused, {}, false));
  ASSERT_EQ(out.GetColCount(), 6u) << "the key columns and the first figure only";
  EXPECT_EQ(out.GetIID(5), static_cast<uint32_t>(Qn::Services::kFirstFundTermIndicator));
  const int money = RowOf(out, 0, kMoneyMarketFund, 2024, 40040003);
  ASSERT_GE(money, 0);
  EXPECT_EQ(Cell<double>(out, 5, static_cast<uint32_t>(money)), 4.75);
}

TEST_F(VaZeroReportTest, NetAssetValuesGoToTheRowsOfTheirFundAndDate) {
  const int32_t stockId = 1000001;
  const struct {
    int32_t id, date;
    double value;  // -1: the cell is kept
  } rows[] = {
      {kMoneyMarketFund, 20240630, 403000000.0}, {kLastFund, 20240930, -1},  {kLastFund, 20240630, 903000000.0},
      {kStockFund, 20231231, 101000000.0},       {kUnknown, 20231231, -1},   {stockId, 20231231, -1},
      {2000002, 20240331, 202000000.0},          {2000002, 20240401, -1},
  };
  Table_Indicator table;
  table.AddCol(dtype_double, false);
  table.AddCol(dtype_int4, false);
  table.AddCol(dtype_int4, false);
  table.AddRow(static_cast<uint32_t>(std::size(rows)));
  for (uint32_t row = 0; row < std::size(rows); ++row) {
    table.SetCell(0, row, -1.0);
    table.SetCell(1, row, rows[row].id);
    table.SetCell(2, row, rows[row].date);
  }
  const CString mine = u"用户自己复制的文字";
  Qn::Core::Commonality::String().StringToClipboard(mine);

  VaZeroProbe fund;
  ASSERT_TRUE(fund.InsertColOfNAV(table, 0, 1, 2));
  for (uint32_t row = 0; row < std::size(rows); ++row)
    EXPECT_EQ(Cell<double>(table, 0, row), rows[row].value) << rows[row].id << " " << rows[row].date;
  CString pasted;
  Qn::Core::Commonality::String().ClipboardToString(pasted);
  EXPECT_EQ(pasted, mine) << "the user's clipboard is left alone";
}

TEST_F(VaZeroReportTest, ReportIdsBecomeFundYearAndPeriodInEveryRow) {
  // A miss no longer stops the pass: the rows after it are converted too.
  const std::vector<std::vector<int>> rows = {
      {800001, 1}, {799999, 2}, {800014, 3}, {800035, 4}, {800036, 5},
  };
  Table_Indicator table = IntTable(rows, 2);
  VaZeroProbe fund;
  EXPECT_FALSE(fund.TransReportIdToFundId(table, 0));
  ASSERT_EQ(table.GetColCount(), 4u);
  const std::vector<std::vector<int>> expected = {
      {kStockFund, 2023, 40040009, 1}, {0, 0, 799999, 2}, {kMoneyMarketFund, 2024, 40040001, 3},
      {kLastFund, 2024, 40040003, 4},  {0, 0, 800036, 5},
  };
  for (uint32_t row = 0; row < expected.size(); ++row)
    for (uint32_t col = 0; col < 4; ++col)
      EXPECT_EQ(Cell<int>(table, col, row, INT_MIN), expected[row][col]) << "row " << row << " col " << col;

  Table_Indicator found = IntTable({{800014}, {800001}}, 1);
  EXPECT_TRUE(fund.TransReportIdToFundId(found, 0)) << "every id found";
  EXPECT_EQ(Cell<int>(found, 0, 1), kStockFund);
}

TEST_F(VaZeroReportTest, CodeTableNamesInstitutionsWithoutACollection) {
  const std::vector<std::vector<int>> ids = {{20000027}, {Qn::Services::kAllFundsId}, {15000000}};
  const auto allFunds = [] {
    for (const auto& collection : Qn::Services::DemoCollectionSet(Qn::Services::MakeDemoUniverse()))
      if (collection.id == Qn::Services::kAllFundsId)
        return FromUtf8(collection.name);
    return CString();
  }();
  const struct {
    int source;
    CString names[3], codes[3];
  } cases[] = {
      {2, {u"演示投资顾问", allFunds, u""}, {u"--", FormatString(u"%d", Qn::Services::kAllFundsId), u""}},
      {1, {u"", allFunds, u""}, {u"", FormatString(u"%d", Qn::Services::kAllFundsId), u""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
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
