// The stock statistics object on the started data layer: its frame, the
// loaders of table A and the helpers its statistics share. Share records
// and companies come from the generator's documented lists
// (services/DemoStockFigures.h, DemoCompanyOf).
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <memory>
#include <set>
#include <vector>

#include "business/stock/QnStock.h"
#include "business/tests/StatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "core/table/NoValue.h"
#include "data/tests/ServedPieceFiles.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"
#include "services/DemoFundRecords.h"
#include "services/DemoTables.h"

namespace {

using Qn::Business::QnStock;
using Qn::Core::Table_Indicator;

// The base class starts the data layer that each test builds its QnStock on; the fixture only adds
// the piece files served to it.
class QnStockTest : public StatWorldTest {
 protected:
  // Base parts are constructed before members, so universe and Served() can already be used here.
  // The member is built with the fixture, before SetUp runs, and lives until after TearDown.
  ServedPieceFiles pieces{universe, Served()};
};

TEST_F(QnStockTest, TheFrameIsDynamicallyCreatableWithItsFilesNotLoaded) {
  const CRuntimeClass* runtime = RUNTIME_CLASS(QnStock);
  EXPECT_STREQ(runtime->m_lpszClassName, "QnStock");
  EXPECT_STREQ(runtime->m_pBaseClass->m_lpszClassName, "QnBusiness");
  // 0xFFFF is the MFC schema of a class that can be created dynamically but is not serializable.
  EXPECT_EQ(runtime->m_wSchema, 0xFFFFu);
  // CreateObject hands over a heap object that the caller must delete, hence the owning pointer to
  // the base type.
  std::unique_ptr<CObject> object(runtime->CreateObject());
  auto* stock = dynamic_cast<QnStock*>(object.get());
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->GetRuntimeClass(), runtime);
  EXPECT_EQ(stock->GetGradeOfYearFile(), nullptr);
  EXPECT_EQ(stock->GetGradeOfSecurityFile(), nullptr);
  EXPECT_EQ(stock->GetProfitOfYearFile(), nullptr);
  EXPECT_EQ(stock->GetProfitOfSecurityFile(), nullptr);
  EXPECT_EQ(stock->GetTableA().GetColCount(), 0u);
  EXPECT_EQ(stock->GetCurrentSecurity()->GetId(), 4000001) << "the base part comes first";
}

TEST_F(QnStockTest, TheShareLoaderFillsTableAWithEveryRecord) {
  QnStock stock;
  ASSERT_TRUE(stock.GetAllVariantShareData());
  Table_Indicator& a = stock.GetTableA();
  ASSERT_EQ(a.GetColCount(), 4u);
  EXPECT_EQ(a.GetIID(2), 30300014u);
  EXPECT_EQ(a.GetIID(3), 30300019u);
  // Two records for each of the six stocks' companies but the late one's single record.
  ASSERT_EQ(a.GetRowCount(), 11u);
  const int32_t company = Qn::Services::DemoCompanyOf(1000002);
  bool found = false;
  // Columns 0 and 1 hold the keys, company and date; 2 and 3 hold the two indicators. The scan
  // assumes no row order, and the flag makes the test fail if no row matches, since the checks
  // inside the loop would then never run.
  for (uint32_t row = 0; row < a.GetRowCount(); ++row) {
    if (Cell<int>(a, 0, row) != company || Cell<int>(a, 1, row) != 20230703)
      continue;
    found = true;
    EXPECT_DOUBLE_EQ(Cell<double>(a, 2, row), 240e6);
    EXPECT_DOUBLE_EQ(Cell<double>(a, 3, row), 300e6);
  }
  EXPECT_TRUE(found);
}

// The dictionary without the first indicator of either holder loader.
class QnStockWithoutHolderDatesTest : public QnStockTest {
 protected:
  bool Keeps(int32_t id) const override { return id != 30100019 && id != 30100025; }
};

TEST_F(QnStockWithoutHolderDatesTest, AHolderLoaderWhoseFirstIndicatorIsUnknownStopsWithTheParameterColumns) {
  QnStock stock;
  // Fills table A with four columns and its rows first, so the two columns and no rows after the
  // failure show that the holder loader discards the earlier contents before it stops.
  ASSERT_TRUE(stock.GetAllVariantShareData());
  EXPECT_FALSE(stock.GetAllTenShareHoldersData());
  EXPECT_EQ(stock.GetTableA().GetColCount(), 2u);
  EXPECT_EQ(stock.GetTableA().GetRowCount(), 0u);
  EXPECT_FALSE(stock.GetAllTenTradeableShareHoldersData());
  // Still two and not four: the second failing loader starts the table over as well instead of
  // appending its parameter columns.
  EXPECT_EQ(stock.GetTableA().GetColCount(), 2u);
}

TEST_F(QnStockTest, DatesSnapToTheReportDateOfTheirPeriod) {
  const struct {
    int date;
    int snapped;
  } cases[] = {
      {20090215, 20081231}, {20090310, 20081231}, {20090330, 20081231},
      {20091231, 20091231},  // the year's own annual report, not the year before's
      {20090331, 20090331}, {20090629, 20090331}, {20090630, 20090630}, {20090929, 20090630},
      {20090930, 20090930}, {20091001, 20090930}, {20091230, 20090930}, {20090000, 20090000},
  };
  QnStock stock;
  for (const auto& c : cases) {
    // Both arguments are read and overwritten, so each gets its own copy of the date. A date on a
    // quarter's last day stays; any other falls back to the quarter end before it, so 20090330
    // gives 20081231 and 20091230 gives 20090930. A date with month and day zero is left alone.
    int begin = c.date;
    int end = c.date;
    EXPECT_TRUE(stock.ChangeDateToReportdate(begin, end));
    EXPECT_EQ(begin, c.snapped) << c.date;
    EXPECT_EQ(end, c.snapped) << c.date;
  }
}

TEST_F(QnStockTest, ADoubleColumnBecomesAnIntColumnInPlace) {
  // The expected values round to the nearest whole number with halves going up: 2.5 gives 3, but
  // -2.5 gives -2. The range counts after rounding, so 2147483646.6 still fits as INT_MAX. INT_MIN
  // stands for no value in an int column.
  const struct {
    double value;
    int32_t converted;
  } cases[] = {
      {2.5, 3}, {-2.5, -2}, {1.49, 1}, {0.0, 0}, {2147483646.6, INT_MAX},
      {Qn::Core::NOVALUE_DOUBLE, INT_MIN},
      // An int cannot hold these: no value rather than an undefined conversion.
      {3e9, INT_MIN}, {-3e9, INT_MIN}, {DBL_MAX, INT_MIN},
  };
  Qn::Core::Table table;
  // The double column sits between two others, so a conversion that moved or dropped a neighbour
  // would show in the column count or in the texts behind it.
  table.AddCol(Qn::Core::dtype_val_string, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.AddCol(Qn::Core::dtype_val_string, false);
  table.AddRow(std::size(cases));
  for (uint32_t row = 0; row < std::size(cases); ++row) {
    table.SetCell(1, row, cases[row].value);
    table.SetCell(2, row, CString(u"after"));
  }
  QnStock::ChangeDoubleColToInt(table, 3);  // out of range: nothing
  EXPECT_EQ(table.GetColType(1), Qn::Core::dtype_double);
  QnStock::ChangeDoubleColToInt(table, 1);
  ASSERT_EQ(table.GetColCount(), 3u);
  EXPECT_EQ(table.GetColType(1), Qn::Core::dtype_int4);
  for (uint32_t row = 0; row < std::size(cases); ++row) {
    int32_t value = 0;
    table.GetCell(1, row, value);
    EXPECT_EQ(value, cases[row].converted) << cases[row].value;
    CString text;
    table.GetCell(2, row, text);
    EXPECT_EQ(text, CString(u"after"));
  }
}

TEST_F(QnStockTest, SecuritiesToTheirCompanies) {
  QnStock stock;
  // Both containers start with a 7 that matches no company asked for, to show that results are
  // added to what the caller already holds.
  std::set<int> companies{7};
  std::vector<int> listed{7};
  EXPECT_FALSE(stock.TransObjectToSecIns({}, companies, 2));
  EXPECT_FALSE(stock.TransObjectToSecIns({}, listed, 2));
  EXPECT_EQ(companies, std::set<int>{7}) << "untouched";
  // 1999999 is no security: it is skipped without failing the call. The set iterates in ascending
  // order, so the vector receives the company of 1000001 first, although 1000002 is written first
  // here.
  const std::set<int> ids{1000002, 1000001, 1999999};
  ASSERT_TRUE(stock.TransObjectToSecIns(ids, companies, 2));
  ASSERT_TRUE(stock.TransObjectToSecIns(ids, listed, 2));
  const int32_t first = Qn::Services::DemoCompanyOf(1000001);
  const int32_t second = Qn::Services::DemoCompanyOf(1000002);
  EXPECT_EQ(companies, (std::set<int>{7, first, second}));
  EXPECT_EQ(listed, (std::vector<int>{7, first, second}));
  std::vector<int> none;
  EXPECT_TRUE(stock.TransObjectToSecIns(ids, none, 3));
  EXPECT_TRUE(none.empty()) << "other modes translate nothing";
}

TEST_F(QnStockTest, RowsAlignOnTheirKeys) {
  // Both tables come sorted by key and share only key 3. Aligned, each holds the union of the
  // keys: the first gains rows for 2, 6 and 9, the second for 1 and 5, which makes six rows in
  // both.
  Table_Indicator first = IntTable({{1, 7, 7}, {3, 7, 7}, {5, 7, 7}}, 3);
  Table_Indicator second = IntTable({{2, 8, 8}, {3, 8, 8}, {6, 8, 8}, {9, 8, 8}}, 3);
  for (Table_Indicator* table : {&first, &second}) {
    table->AddCol(Qn::Core::dtype_double, false);
    table->AddCol(Qn::Core::dtype_double, false);
  }
  QnStock stock;
  EXPECT_TRUE(stock.AlignRows(first, 0, second, 0));
  const std::vector<int> keys{1, 2, 3, 5, 6, 9};
  ASSERT_EQ(first.GetRowCount(), keys.size());
  ASSERT_EQ(second.GetRowCount(), keys.size());
  for (uint32_t row = 0; row < keys.size(); ++row) {
    EXPECT_EQ(Cell<int>(first, 0, row), keys[row]) << row;
    EXPECT_EQ(Cell<int>(second, 0, row), keys[row]) << row;
  }
  EXPECT_EQ(Cell<int>(first, 1, 1), 0) << "a placeholder";
  // Key 3 was row 1 of the first table and is now row 2, below the placeholder for key 2; its
  // other cells must move with it.
  EXPECT_EQ(Cell<int>(first, 1, 2), 7);
  EXPECT_EQ(Cell<int>(second, 1, 0), 0) << "a placeholder";
  EXPECT_EQ(Cell<int>(second, 1, 1), 8);
}

TEST_F(QnStockTest, FillColumnWritesTheEngineValuesOfTheTargetKeys) {
  // Names column 0 as the one the indicator takes its parameter from. Being static, it can be used
  // in the lambda without a capture.
  static constexpr uint32_t kKey[] = {0};
  QnStock stock;
  // The caller's query: the key column and the issue-date indicator, with a row.
  const auto query = [&] {
    Table_Indicator table;
    table.AddParameterColumn(Qn::Core::dtype_int4, false);
    // Adds the indicator as column 1, behind the key, which makes 1 the only value column
    // FillColumn can be given here.
    EXPECT_TRUE(
        stock.GetLogicalBusiness()->SetIndicatorIntoTable(Qn::Services::kIssueDateIndicator, kKey, 1, table));
    table.AddRow(1);
    return table;
  };
  // Key 1000002 appears twice to show that every matching row is filled, and -1 marks cells not
  // yet written.
  Table_Indicator target = IntTable({{1000002, -1}, {1000001, -1}, {1000002, -1}}, 2);
  Table_Indicator q = query();
  // Column 2 is the query's column count: no column there.
  EXPECT_FALSE(stock.FillColumn(q, 2, target, 0, 1));
  Table_Indicator empty = IntTable({}, 2);
  EXPECT_FALSE(stock.FillColumn(q, 1, empty, 0, 1));
  EXPECT_EQ(Cell<int>(target, 1, 0), -1);

  ASSERT_TRUE(stock.FillColumn(q, 1, target, 0, 1));
  const std::vector<int> dates = universe.tradeDates;
  const int first = Cell<int>(target, 1, 0);
  // The exact date is not fixed here, only that it is one of the trading days; binary_search
  // relies on those being sorted.
  EXPECT_TRUE(std::binary_search(dates.begin(), dates.end(), first)) << first;
  // Another key must get another date, which rules out one value being copied down the whole
  // column.
  EXPECT_NE(Cell<int>(target, 1, 1), first);
  EXPECT_EQ(Cell<int>(target, 1, 2), first) << "each row of a key";

  // A new query keeps the append case independent of whatever the first call left in the old one.
  q = query();
  ASSERT_TRUE(stock.FillColumn(q, 1, target, 0, 2)) << "past the target's columns: appended";
  ASSERT_EQ(target.GetColCount(), 3u);
  EXPECT_EQ(Cell<int>(target, 2, 0), first);
}

TEST_F(QnStockTest, TheBlockRiskIndicatorsNeedIds) {
  QnStock stock;
  // A table of one cell, so that any column or row added before the refusal would show in the
  // counts below.
  Table_Indicator out = IntTable({{1}}, 1);
  std::set<int> none;
  EXPECT_FALSE(stock.BlockRiskIndicatorAdv(1, out, none, 20241231, 4000001, 20240101, 20, 0, false, false, 0, 0,
                                           false, 0, 0.0, false));
  EXPECT_EQ(out.GetColCount(), 1u);
  EXPECT_EQ(out.GetRowCount(), 1u);
}

}  // namespace
