// The sector-analysis and daily trade tables of the statistics base: their
// columns and settings, the row loop over a sector, and the daily rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <vector>

#include "business/stat/QnBusiness.h"
#include "business/tests/CellValues.h"
#include "business/tests/ProgressCancel.h"
#include "business/tests/StatWorld.h"
#include "core/table/NoValue.h"
#include "data/securities/DataLayer.h"
#include "data/securities/SecurityQuotation.h"
#include "data/tests/KLineDayFiles.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"
#include "profile/SystemPath.h"
#include "services/DataFormats.h"
#include "services/DemoMarket.h"
#include "services/DemoStockInfo.h"

namespace {

using Qn::Business::QnBusiness;
using Qn::Core::Table_Display;

using StatWorld::kStock;
using StatWorld::kOtherStock;
using StatWorld::kUnknown;
// Also the name of the K-line file written below, 4998601.day; the two have to change together.
constexpr int32_t kCustomIndex = 4998601;

// Collects the titles in column order, so that one comparison covers their number, order and text.
std::vector<CString> Titles(const Table_Display& table) {
  std::vector<CString> titles;
  for (uint32_t col = 0; col < table.GetColCount(); ++col)
    titles.push_back(table.GetTitle(col));
  return titles;
}

using StatTablesTest = StatWorldTest;

// The two share columns take title and format from the dictionary entries in StatWorld.h: 流通股本 has
// the unit 万股, ratio 10000 and 2 decimals, 总股本 has no unit, ratio 1 and none. A unit is appended
// to the title in brackets.
TEST_F(StatTablesTest, SectorAnalysisColumns) {
  QnBusiness business;
  Table_Display table;
  int fixed = 0;
  ASSERT_TRUE(business.GetBlockAnalysisCol(table, fixed));
  EXPECT_EQ(fixed, 2);
  const std::vector<CString> titles = {u"",         u"名称",         u"代码",           u"自选号",
                                       u"涨幅",     u"现价",         u"前收",           u"涨跌",
                                       u"换手率",   u"现量(手)",     u"成交量(手)",     u"成交金额(万元)",
                                       u"流通股本(万股)", u"总股本", u"流通市值(亿)", u"总股市值(亿)"};
  EXPECT_EQ(Titles(table), titles);
  using namespace Qn::Core;
  const tagDataType types[] = {dtype_int4,   dtype_val_string, dtype_val_string, dtype_int4,
                               dtype_double, dtype_float,      dtype_float,      dtype_double,
                               dtype_double, dtype_double,     dtype_double,     dtype_double,
                               dtype_double, dtype_double,     dtype_double,     dtype_double};
  // Columns with a money format. The ratio scales the output and leaves the cell alone: an amount
  // of 25000 with ratio 10000 is shown as 2.50.
  const struct {
    uint32_t col;
    tagEnumFormatStyle style;
    int precise;
    double ratio;
  } settings[] = {{9, FORMAT_STYLE_MONEY, 0, 1},      {10, FORMAT_STYLE_MONEY, 0, 1},
                  {11, FORMAT_STYLE_MONEY, 2, 10000}, {12, FORMAT_STYLE_MONEY, 2, 10000},
                  {13, FORMAT_STYLE_MONEY, 0, 1},     {14, FORMAT_STYLE_MONEY, 2, 10000},
                  {15, FORMAT_STYLE_MONEY, 2, 10000}};
  for (uint32_t col = 0; col < 16; ++col)
    EXPECT_EQ(table.GetColType(col), types[col]) << col;
  for (const auto& row : settings) {
    SCOPED_TRACE(row.col);
    EXPECT_EQ(table.GetFormatStyle(row.col), row.style);
    EXPECT_EQ(table.GetPrecise(row.col), row.precise);
    EXPECT_EQ(table.GetOutputItemRatio(row.col), row.ratio);
  }

  // With one column removed, a second call that laid out the columns again would bring the count
  // back to 16. The number of fixed columns is still reported, although nothing was added.
  table.DeleteCol(15, 1);
  fixed = 0;
  ASSERT_TRUE(business.GetBlockAnalysisCol(table, fixed));
  EXPECT_EQ(table.GetColCount(), 15u) << "a table with columns stays as it is";
  EXPECT_EQ(fixed, 2);
}

TEST_F(StatTablesTest, SectorRowsSkipUnknownIdsAndNumberOnwards) {
  QnBusiness business;
  // No quote has come: the last prices are set here, the second not above 0
  // (its market values have none).
  const int32_t ids[] = {kStock, kOtherStock};
  const float prices[] = {12.5f, 0.0f};
  for (size_t i = 0; i < std::size(ids); ++i)
    business.GetSecurityNow(ids[i])->GetTradePointer()->SetClosePrice(prices[i]);
  Table_Display table;
  int fixed = 0;
  // The table comes in without columns, so this call lays them out as well as filling the rows.
  ASSERT_TRUE(business.GetBlockAnalysis(table, {kStock, kUnknown, kOtherStock}, fixed, 0, false));
  ASSERT_EQ(table.GetRowCount(), 2u);
  const auto infos = Qn::Services::DemoStockInfos(universe);
  for (uint32_t row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Cell<int32_t>(table, 0, row), ids[row]);
    // The number counts the rows written, not places in the list: kOtherStock is third in the list
    // but gets number 2.
    EXPECT_EQ(Cell<int32_t>(table, 3, row), static_cast<int32_t>(row + 1));
    EXPECT_EQ(Cell<CString>(table, 1, row), CString(GetSecurityName(ids[row])));
    const auto demo = std::find_if(universe.securities.begin(), universe.securities.end(),
                                   [&](const auto& s) { return s.id == ids[row]; });
    ASSERT_NE(demo, universe.securities.end());
    EXPECT_EQ(Cell<CString>(table, 2, row), FromUtf8(demo->code.substr(0, 6))) << "the code without its suffix";
    // The demo's share counts (the columns stayed without value), priced at
    // the last price when it is above 0.
    const auto info = std::find_if(infos.begin(), infos.end(), [&](const auto& s) { return s.id == ids[row]; });
    ASSERT_NE(info, infos.end());
    if (prices[row] > 0) {
      EXPECT_EQ(Cell<float>(table, 5, row), prices[row]);
    }
    EXPECT_EQ(Cell<double>(table, 12, row), info->tradableShare);
    EXPECT_EQ(Cell<double>(table, 13, row), info->totalShare);
    const double none = Qn::Core::NOVALUE_DOUBLE;
    // Market value is share count times last price. The prices 12.5 and 0 are exact as float, so
    // exact equality holds; with price 0 the cell holds the no-value marker rather than 0.
    EXPECT_EQ(Cell<double>(table, 14, row), prices[row] > 0 ? info->tradableShare * prices[row] : none);
    EXPECT_EQ(Cell<double>(table, 15, row), prices[row] > 0 ? info->totalShare * prices[row] : none);
  }
  // Filling the table moves the business object's current security along with each lookup. A
  // caller that still needs its earlier selection has to set it again afterwards.
  ASSERT_NE(business.GetCurrentSecurity(), nullptr);
  EXPECT_EQ(business.GetCurrentSecurity()->GetId(), kOtherStock) << "the last lookup";

  // An empty sector returns false but still clears the rows of the call before, while the columns
  // stay.
  EXPECT_FALSE(business.GetBlockAnalysis(table, {}, fixed, 0, false)) << "an empty sector";
  EXPECT_EQ(table.GetColCount(), 16u);
  EXPECT_EQ(table.GetRowCount(), 0u);
}

// The third argument is the column for the ids, the fourth the column for the running number. Both
// columns must exist beforehand, since the call adds none.
TEST_F(StatTablesTest, BlockSamplesNumberTheIds) {
  QnBusiness business;
  Table_Display table;
  EXPECT_FALSE(business.SetBlockSamples(table, {kStock}, 0, 1)) << "no columns";
  table.AddCol(Qn::Core::dtype_int4, false);
  table.AddCol(Qn::Core::dtype_int4, false);
  table.AddRow(5);
  EXPECT_FALSE(business.SetBlockSamples(table, {}, 0, 1));
  EXPECT_EQ(table.GetRowCount(), 5u) << "an empty list leaves the rows";
  // A non-empty list replaces the five rows instead of adding to them, and keeps its own order: 7,
  // 5, 9 is not sorted.
  ASSERT_TRUE(business.SetBlockSamples(table, {7, 5, 9}, 1, 0));
  ASSERT_EQ(table.GetRowCount(), 3u);
  for (uint32_t row = 0; row < 3; ++row) {
    EXPECT_EQ(Cell<int32_t>(table, 1, row), (std::vector<int32_t>{7, 5, 9})[row]);
    EXPECT_EQ(Cell<int32_t>(table, 0, row), static_cast<int32_t>(row + 1));
  }
}

TEST_F(StatTablesTest, DailyTradeRowsFollowTheBars) {
  QnBusiness business;
  Table_Display table;
  ASSERT_TRUE(business.GetTradeData(table, kStock, false));
  const std::vector<CString> titles = {u"日期", u"涨幅", u"涨跌", u"前收", u"开盘",
                                       u"最高", u"最低", u"收盘", u"成交量(手)", u"成交金额(万元)"};
  EXPECT_EQ(Titles(table), titles);
  EXPECT_EQ(table.GetFormatStyle(0), Qn::Core::FORMAT_STYLE_DATE);
  EXPECT_EQ(table.GetFormatStyle(8), Qn::Core::FORMAT_STYLE_MONEY);
  EXPECT_EQ(table.GetPrecise(8), 0);
  EXPECT_EQ(table.GetPrecise(9), 2);
  EXPECT_EQ(table.GetOutputItemRatio(9), 10000.0);

  const auto bars = Qn::Services::DemoBars(kStock, universe.tradeDates);
  ASSERT_EQ(table.GetRowCount(), bars.size());
  // First, a middle and last bar: an offset between rows and bars would show at one of them.
  for (const size_t i : {size_t{0}, size_t{100}, bars.size() - 1}) {
    SCOPED_TRACE(i);
    const auto& bar = bars[i];
    const auto row = static_cast<uint32_t>(i);
    EXPECT_EQ(Cell<int32_t>(table, 0, row), bar.date);
    // Widened to double before subtracting, as a float subtraction would round the change and
    // could miss the cell's value.
    const double change = static_cast<double>(bar.close) - bar.previousClose;
    EXPECT_DOUBLE_EQ(Cell<double>(table, 2, row), change);
    EXPECT_DOUBLE_EQ(Cell<double>(table, 1, row), change / bar.previousClose * 100);
    EXPECT_EQ(Cell<float>(table, 3, row), bar.previousClose);
    EXPECT_EQ(Cell<float>(table, 4, row), bar.open);
    EXPECT_EQ(Cell<float>(table, 5, row), bar.high);
    EXPECT_EQ(Cell<float>(table, 6, row), bar.low);
    EXPECT_EQ(Cell<float>(table, 7, row), bar.close);
    EXPECT_EQ(Cell<double>(table, 8, row), bar.volume);
    // The cell keeps the plain amount. The ratio 10000 set on this column takes effect only when
    // it is shown.
    EXPECT_EQ(Cell<double>(table, 9, row), bar.amount);
  }

  // The table still holds the stock's rows here, so the row count of 0 shows that they are cleared
  // even when the lookup fails.
  EXPECT_FALSE(business.GetTradeData(table, kUnknown, false));
  EXPECT_EQ(table.GetColCount(), 10u) << "the columns are laid out before the lookup";
  EXPECT_EQ(table.GetRowCount(), 0u);
}

TEST_F(StatTablesTest, DailyRowWithoutAPreviousCloseOrAClose) {
  // A bar with previous close 0 showed the change itself as its percent
  // change (5.0 for a close of 5.0): there is no percent change without a
  // previous close.
  std::string file = Qn::Services::EncodeKLineHead({.recordCount = 3, .version = 7});
  file += Qn::Services::EncodeKLineBar({20240102, 0.0f, 5.0f, 5.0f, 5.0f, 5.0f, 100, 500});
  file += Qn::Services::EncodeKLineBar({20240103, 5.0f, 5.0f, 5.0f, 5.0f, -1.0f, 100, 500});
  file += Qn::Services::EncodeKLineBar({20240104, 4.0f, 4.0f, 5.0f, 4.0f, 5.0f, 100, 500});
  WriteBelow(Qn::Core::SystemPath::GetInstance()->GetHisHqPath(), u"4998601.day", file);
  // A quotation of its own, outside the demo universe, reads the file by its id. The count check
  // makes sure the bars came from there before rows are built on them.
  Qn::Data::SecurityQuotation index;
  index.SetId(kCustomIndex);
  ASSERT_EQ(index.GetTradeDataCount(), 3);

  QnBusiness business;
  Table_Display table;
  ASSERT_TRUE(business.SetTableCol(table));
  // One row more than there are bars, so the failure for row 3 further down comes from the absent
  // bar and not from an absent table row.
  table.AddRow(4);
  const struct {
    const char* name;
    double change, percent;
  } rows[] = {
      {"previous close 0", 5.0, Qn::Core::NOVALUE_DOUBLE},
      {"no close", Qn::Core::NOVALUE_DOUBLE, Qn::Core::NOVALUE_DOUBLE},
      {"an ordinary bar", 1.0, 25.0},
  };
  // The row number also picks the bar. The third bar goes from 4.0 to 5.0: a change of 1.0 and 1.0
  // / 4.0 x 100 = 25 percent. A close of -1 counts as no close and leaves both cells without
  // value.
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(rows[row].name);
    int col = 0;
    // The column is passed by reference: it enters as the first column to write and comes back
    // moved past the ten written ones. When the bar is absent it stays where it was.
    ASSERT_TRUE(business.SetTableData(table, &index, col, row, 0));
    EXPECT_EQ(col, 10);
    EXPECT_DOUBLE_EQ(Cell<double>(table, 2, static_cast<uint32_t>(row)), rows[row].change);
    EXPECT_DOUBLE_EQ(Cell<double>(table, 1, static_cast<uint32_t>(row)), rows[row].percent);
  }
  int col = 0;
  EXPECT_FALSE(business.SetTableData(table, &index, col, 3, 0)) << "no such bar";
  EXPECT_EQ(col, 0);
}

// Presses the progress window's cancel button while the daily rows are
// written: down during row 0, up during row 1, so the update before row 2
// sees the click.
class CancellingBusiness : public QnBusiness {
 public:
  // Keeps a reference only, so the clock has to outlive this object; the test declares it first
  // for that reason.
  explicit CancellingBusiness(SimulatedClock& clock) : m_clock(clock) {}
  bool SetTableData(Table_Display& table, Qn::Data::SecurityQuotation* security, int& col, int row,
                    int unused) override {
    // Works from inside the row loop, the one place the test gets control while the progress
    // window is open. The clock has to advance and the messages have to run before the press, or
    // the button would still be disabled.
    if (row == 0) {
      m_clock.Advance(100);  // the repaint tick enables the button
      Pump();
      ::InjectMouse(WM_LBUTTONDOWN, CancelButtonCentre());
    } else if (row == 1) {
      ::InjectMouse(WM_LBUTTONUP, CancelButtonCentre());
    }
    // The row is written in any case, so rows 0 and 1 are complete when the click is noticed.
    return QnBusiness::SetTableData(table, security, col, row, unused);
  }

 private:
  static void Pump() {
    MSG msg;
    // Empties the queue without waiting, since PeekMessage returns at once when nothing is left.
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
      ::DispatchMessage(&msg);
  }
  SimulatedClock& m_clock;
};

TEST_F(StatTablesTest, CancellingTheProgressKeepsTheRowsWritten) {
  SimulatedClock clock(SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0});
  CancellingBusiness business(clock);
  Table_Display table;
  // A cancelled run still returns true; only the row count tells it from a full one. The table
  // keeps the two rows written and no blank ones after them.
  ASSERT_TRUE(business.GetTradeData(table, kStock, true));
  EXPECT_EQ(table.GetRowCount(), 2u);
  EXPECT_EQ(Cell<int32_t>(table, 0, 1), universe.tradeDates[1]);

  // The same table and the same visible progress without a click: the two rows left above are
  // replaced by one for each trade date.
  QnBusiness plain;
  ASSERT_TRUE(plain.GetTradeData(table, kStock, true));
  EXPECT_EQ(table.GetRowCount(), universe.tradeDates.size()) << "shown but not cancelled";
}

}  // namespace
