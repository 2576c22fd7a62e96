// The stock and Hong Kong columns of the sector-analysis page, driven by the
// base over the demo's stocks. The rolling and forecast PE figures come from
// business/tests/golden_figures.py (sector-analysis PE): the data year is
// 2025 (the clock's), so the fiscal year of the forecast column is 25.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "business/stock/QnStock.h"
#include "business/stock/QnStockHK.h"
#include "business/tests/CellValues.h"
#include "business/tests/StatWorld.h"
#include "core/table/NoValue.h"
#include "data/securities/SecurityQuotation.h"
#include "data/securities/Trade.h"
#include "platform/base/SimulatedClock.h"

namespace {

using Qn::Business::QnStock;
using Qn::Business::QnStockHK;
using Qn::Core::Table_Display;

// Checks the column layout of the sector-analysis table and the rows written into it, for a stock
// object and for the Hong Kong object derived from it. The fixture fixes two inputs that the
// figures rest on: the simulated date, which gives the forecast year, and one last price per
// stock, which is the numerator of the rolling PE. The row tests read cells by column number, so
// the column list in the layout test is the key to those numbers. A change in column order has to
// be carried through both.
class StockBlockAnalysisTest : public StatWorldTest {
 protected:
  void SetUp() override {
    StatWorldTest::SetUp();
    // The SYSTEMTIME fields run year, month, day of week, day, hour, so this is 16 June 2025,
    // 10:00; the day of week is simply left at 0.
    clock = std::make_unique<SimulatedClock>(SYSTEMTIME{2025, 6, 0, 16, 10, 0, 0, 0});
    // No quote has come: each stock gets a last price of 10.5 + its place.
    Qn::Business::QnBusiness business;
    // Prices run from 10.5 for 1000001 to 15.5 for 1000006, so a row filled from the wrong
    // security shows up in its price cell. These values are exact in a float, which lets the row
    // test compare them with plain equality.
    for (size_t i = 0; i < stocks.size(); ++i)
      business.GetSecurityNow(stocks[i])->GetTradePointer()->SetClosePrice(10.5f + static_cast<float>(i));
  }
  // The clock goes first, undoing SetUp in reverse. Left to the member's destructor, it would
  // still be in place during the base's TearDown, because gtest destroys the fixture object only
  // after that call.
  void TearDown() override {
    clock.reset();
    StatWorldTest::TearDown();
  }

  std::unique_ptr<SimulatedClock> clock;
  // The place in this list sets the price, and the row test expects its table rows in the same
  // order, so reordering the ids breaks both expectations.
  const std::vector<int> stocks{1000001, 1000002, 1000003, 1000004, 1000005, 1000006};
};

TEST_F(StockBlockAnalysisTest, TheStockLayout) {
  QnStock stock;
  Table_Display table;
  int lead = 0;
  ASSERT_TRUE(stock.GetBlockAnalysisCol(table, lead));
  EXPECT_EQ(lead, 2);
  ASSERT_EQ(table.GetColCount(), 20u);
  using namespace Qn::Core;
  // One entry per column, in table order. The Hong Kong check below reuses the first eleven, so
  // inserting a column among those changes what is expected of both layouts.
  const struct {
    const char16_t* title;
    tagDataType type;
    tagEnumFormatStyle style;
    int precise;
    double ratio;
  } columns[] = {
      {u"", dtype_int4, FORMAT_STYLE_PLAIN, 2, 1},
      {u"名称", dtype_val_string, FORMAT_STYLE_PLAIN, 2, 1},
      {u"代码", dtype_val_string, FORMAT_STYLE_PLAIN, 2, 1},
      {u"自选号", dtype_int4, FORMAT_STYLE_PLAIN, 2, 1},
      {u"涨幅", dtype_double, FORMAT_STYLE_PLAIN, 2, 1},
      {u"现价", dtype_float, FORMAT_STYLE_PLAIN, 2, 1},
      {u"前收", dtype_float, FORMAT_STYLE_PLAIN, 2, 1},
      {u"涨跌", dtype_double, FORMAT_STYLE_PLAIN, 2, 1},
      {u"现量(手)", dtype_double, FORMAT_STYLE_MONEY, 0, 1},
      {u"成交量(手)", dtype_double, FORMAT_STYLE_MONEY, 0, 1},
      {u"成交金额(万元)", dtype_double, FORMAT_STYLE_MONEY, 2, 10000},
      {u"资金流向(万元)", dtype_double, FORMAT_STYLE_MONEY, 2, 10000},
      {u"换手率", dtype_double, FORMAT_STYLE_PLAIN, 2, 1},
      {u"一年滚动PE", dtype_double, FORMAT_STYLE_PLAIN, 1, 1},
      {u"预测PE[25]", dtype_double, FORMAT_STYLE_PLAIN, 1, 1},
      {u"预测PE年度", dtype_int4, FORMAT_STYLE_PLAIN, 2, 1},
      {u"流通股本(万股)", dtype_double, FORMAT_STYLE_MONEY, 2, 10000},
      {u"总股本", dtype_double, FORMAT_STYLE_MONEY, 0, 1},
      {u"流通市值(亿)", dtype_double, FORMAT_STYLE_MONEY, 2, 10000},
      {u"总股市值(亿)", dtype_double, FORMAT_STYLE_MONEY, 2, 10000},
  };
  for (uint32_t col = 0; col < 20; ++col) {
    SCOPED_TRACE(col);
    EXPECT_EQ(table.GetTitle(col), CString(columns[col].title));
    EXPECT_EQ(table.GetColType(col), columns[col].type);
    EXPECT_EQ(table.GetFormatStyle(col), columns[col].style);
    EXPECT_EQ(table.GetPrecise(col), columns[col].precise);
    EXPECT_EQ(table.GetOutputItemRatio(col), columns[col].ratio);
  }

  // Dropping the last column makes a rebuild visible: if the second call added or restored
  // columns, the count would not stay at 19. Resetting lead to 0 shows that it is set to 2 even
  // when no column is added.
  table.DeleteCol(19, 1);
  lead = 0;
  ASSERT_TRUE(stock.GetBlockAnalysisCol(table, lead));
  EXPECT_EQ(table.GetColCount(), 19u) << "a table with columns stays as it is";
  EXPECT_EQ(lead, 2);

  QnStockHK hongKong;
  Table_Display shorter;
  ASSERT_TRUE(hongKong.GetBlockAnalysisCol(shorter));
  ASSERT_EQ(shorter.GetColCount(), 11u);
  // The shorter layout ends with the turnover amount, index 10. Types and precisions are not
  // compared here, only titles, styles and ratios.
  for (uint32_t col = 0; col < 11; ++col) {
    SCOPED_TRACE(col);
    EXPECT_EQ(shorter.GetTitle(col), CString(columns[col].title));
    EXPECT_EQ(shorter.GetFormatStyle(col), columns[col].style);
    EXPECT_EQ(shorter.GetOutputItemRatio(col), columns[col].ratio);
  }
}

// The rolling PE is the price over the trailing EPS: row 0 gives 10.5 / 0.05 = 210. Row 1 has a
// loss, and 11.5 / -0.05 = -230 is expected as it is, not replaced by the no-value mark.
TEST_F(StockBlockAnalysisTest, StockRowsWithTheirPriceEarnings) {
  QnStock stock;
  Table_Display table;
  int lead = 0;
  ASSERT_TRUE(stock.GetBlockAnalysis(table, stocks, lead, 0, false));
  ASSERT_EQ(table.GetRowCount(), 6u);
  const double none = Qn::Core::NOVALUE_DOUBLE;
  // golden_figures.py, sector-analysis PE: trailing EPS, forecast PE and year.
  const struct {
    // A missing forecast PE does not settle the year cell: 1000002 has no PE but keeps 2025, while
    // 1000005 has no PE and year 0.
    int32_t id;
    double trailing, forecast;
    int32_t year;
  } rows[] = {{1000001, 0.05, 40.0, 2025}, {1000002, -0.05, none, 2025}, {1000003, 0.05, 34.285714285714285, 2025},
              {1000004, 0.05, 32.5, 2025}, {1000005, 0.05, none, 0},     {1000006, 0.05, 30.0, 2025}};
  for (uint32_t row = 0; row < 6; ++row) {
    SCOPED_TRACE(rows[row].id);
    EXPECT_EQ(Cell<int32_t>(table, 0, row), rows[row].id);
    EXPECT_EQ(Cell<CString>(table, 1, row), stock.GetSecurityNow(rows[row].id)->GetName());
    const double price = Cell<float>(table, 5, row);
    EXPECT_EQ(price, 10.5 + row);
    EXPECT_DOUBLE_EQ(Cell<double>(table, 13, row), price / rows[row].trailing);
    // The no-value mark is compared like an ordinary number, which works only because it is not a
    // NaN.
    EXPECT_DOUBLE_EQ(Cell<double>(table, 14, row), rows[row].forecast);
    EXPECT_EQ(Cell<int32_t>(table, 15, row), rows[row].year);
    EXPECT_EQ(Cell<double>(table, 11, row), 0.0) << "no buying and no selling";
  }
}

TEST_F(StockBlockAnalysisTest, ACursorThatStartsElsewhere) {
  // The row writer works from the cursor it is given and leaves it after its last cell.
  QnStock stock;
  Table_Display table;
  for (int col = 0; col < 18; ++col)
    table.AddCol(col == 1 || col == 2   ? Qn::Core::dtype_int4
                 : col == 3 || col == 4 ? Qn::Core::dtype_val_string
                 : col == 8 || col == 9 ? Qn::Core::dtype_float
                 : col == 17            ? Qn::Core::dtype_int4
                                        : Qn::Core::dtype_double,
                 false);
  table.AddRow(1);
  // Starting at 3 puts the name at 3 and the forecast year at 17, two places to the right of their
  // page columns 1 and 15. Fifteen cells are passed, so the cursor ends at 3 + 15 = 18, and a
  // writer with fixed column numbers would fail here.
  int col = 3;
  ASSERT_TRUE(stock.SetBlockAnalysisBasicCol(table, stock.GetSecurityNow(1000001), col, 0, 0));
  EXPECT_EQ(col, 18);
  EXPECT_EQ(Cell<CString>(table, 3, 0), stock.GetSecurityNow(1000001)->GetName());
  EXPECT_EQ(Cell<int32_t>(table, 17, 0), 2025);
}

// The page of a Hong Kong object has the stock's 20 columns; its rows fill
// only the name, code and quote cells.
TEST_F(StockBlockAnalysisTest, HongKongRowsOnTheStockPage) {
  // The object is made through its MFC runtime class, and the unique_ptr owns it; the cast pointer
  // below only borrows it.
  std::unique_ptr<CObject> made(RUNTIME_CLASS(QnStockHK)->CreateObject());
  auto* hongKong = dynamic_cast<QnStockHK*>(made.get());
  ASSERT_NE(hongKong, nullptr);
  EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, "QnStockHK");
  // IsKindOf follows the chain declared in the runtime class macros, not C++ inheritance, so a
  // wrong base named there would pass the dynamic_cast and fail here.
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(QnStock)));

  Table_Display table;
  int lead = 0;
  ASSERT_TRUE(hongKong->GetBlockAnalysis(table, {1000001, 1000003}, lead, 0, false));
  ASSERT_EQ(table.GetColCount(), 20u);
  ASSERT_EQ(table.GetRowCount(), 2u);
  for (uint32_t row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(Cell<CString>(table, 1, row).IsEmpty());
    EXPECT_GT(Cell<float>(table, 5, row), 0.0f);
    // Column 3 is a running number that starts at 1, so the ids 1000001 and 1000003 get 1 and 2.
    EXPECT_EQ(Cell<int32_t>(table, 3, row), static_cast<int32_t>(row + 1));
    // The untouched cells hold 0, not the no-value mark. Column 15 is an int and is read
    // separately, because cells have to be read with their column's type.
    for (uint32_t col = 11; col < 15; ++col)
      EXPECT_EQ(Cell<double>(table, col, row), 0.0) << col << " is never written";
    EXPECT_EQ(Cell<int32_t>(table, 15, row), 0);
    for (uint32_t col = 16; col < 20; ++col)
      EXPECT_EQ(Cell<double>(table, col, row), 0.0) << col << " is never written";
  }
}

}  // namespace
