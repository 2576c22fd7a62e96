// End to end on an X display: a host window shows the demo account's asset
// history as a dark line chart beside its holdings' cost and market prices
// as bar pairs, and the line chart's cross-hair follows the real pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

// The program's own headers before X11's, whose macros (Bool, None) they use as names.
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/backend/Backend.h"
#include "portfolio/app/queries/CHisSerialDataProvider.h"
#include "portfolio/tests/DemoPortfolioWorld.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/charts/CAM_ChartWnd.h"
#include "portfolio/windows/charts/CLineChartWnd.h"
#include "portfolio/windows/views/CQnAMNormalWnd.h"
#include "portfolio/windows/views/ScaleChartValues.h"
#include "portfolio/windows/views/holdings/CQnAMWnd_HoldInfoData.h"
#include "portfolio/windows/views/holdings/HoldingsValuation.h"
#include "widgets/chart/ChartColors.h"
#include "widgets/tests/DialogTestSupport.h"

#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gtk/tests/XTestInput.h"

namespace {

using namespace gtktest;
using namespace Qn::AM::UI;

const bool g_gtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE;

std::uint32_t OnScreen(COLORREF c) { return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }

CRect ScreenRectOf(const CWnd& wnd) {
  CRect r;
  wnd.GetWindowRect(&r);
  return r;
}

int CountOf(const CRect& area, COLORREF colour) {
  const std::vector<std::uint32_t> pixels = ScreenPixels(area);
  return static_cast<int>(std::count(pixels.begin(), pixels.end(), OnScreen(colour)));
}

// The screen column of the area with most pixels of the colour, and how many it has.
std::pair<int, int> TallestColumnOf(const CRect& area, COLORREF colour) {
  const std::vector<std::uint32_t> pixels = ScreenPixels(area);
  std::pair<int, int> best{-1, 0};
  for (int x = 0; x < area.Width(); ++x) {
    int count = 0;
    for (int y = 0; y < area.Height(); ++y) count += pixels[static_cast<size_t>(y) * area.Width() + x] == OnScreen(colour);
    if (count > best.second) best = {area.left + x, count};
  }
  return best;
}

// The holdings page's table, from a page kept hidden on the host.
Qn::Core::Table_Display HoldingsTable(CWnd& host) {
  auto owned = std::make_unique<CQnAMWnd_HoldInfoData>();
  CQnAMWnd_HoldInfoData* data = owned.get();
  CQnAMNormalWnd page(std::move(owned));
  EXPECT_TRUE(page.Create(nullptr, u"持仓", WS_CHILD, CRect(0, 0, 600, 300), &host, 3003));
  page.SendMessage(WM_AM_PAGE_SHOW);
  Qn::Core::Table_Display table = data->GetTable();
  page.DestroyWindow();
  return table;
}

// Name, average cost price and price of each holding, without the totals row.
Qn::Core::Table_Display CostAndPricePairs(const Qn::Core::Table_Display& holdings) {
  Qn::Core::Table_Display pairs;
  pairs.AddCol(Qn::Core::dtype_val_string, false);
  pairs.AddCol(Qn::Core::dtype_double, false);
  pairs.AddCol(Qn::Core::dtype_double, false);
  const uint32_t rows = holdings.GetRowCount() > 0 ? holdings.GetRowCount() - 1 : 0;
  pairs.AddRow(rows);
  for (uint32_t row = 0; row < rows; ++row) {
    CString name;
    double cost = 0, price = 0;
    holdings.GetCellString(kNameCol, row, name);
    holdings.GetCell(kAvgCostPriceCol, row, cost);
    holdings.GetCell(kPriceCol, row, price);
    pairs.SetCell(0, row, name);
    pairs.SetCell(1, row, cost);
    pairs.SetCell(2, row, price);
  }
  return pairs;
}

class PortfolioChartsGtkTest : public Qn::AM::Testing::DemoPortfolioTest {};

TEST_F(PortfolioChartsGtkTest, TheHostShowsTheChartsAndTheCrossHairFollowsThePointer) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  dialogtest::OwnerWnd host(CRect(40, 40, 1240, 660));
  ASSERT_TRUE(PumpUntil([] { return ToolkitWindowAt(40, 40) != nullptr; }));

  Qn::Core::Table_Display history;
  ASSERT_TRUE(Qn::AM::OpFn::CHisSerialDataProvider(nullptr).GetMarketValueSeries(history));
  ASSERT_GT(history.GetRowCount(), 100u);
  const int unit = ScaleChartValues(history);
  Qn::Core::Table_Display pairs = CostAndPricePairs(HoldingsTable(host));
  ASSERT_EQ(pairs.GetRowCount(), 5u) << "the demo account's five funds";

  CLineChartWnd line;
  ASSERT_TRUE(line.Create(nullptr, u"", kChildStyle, CRect(0, 0, 700, 620), &host, 1));
  ASSERT_TRUE(line.SetData(history, u"资产变化", ChartUnitText(unit)));
  line.Invalidate();
  CAM_TwoBarChartWnd bars;
  ASSERT_TRUE(bars.Create(nullptr, u"", kChildStyle, CRect(700, 0, 1200, 620), &host, 2));
  bars.SetData(pairs, u"移动平均成本价/市价", 0);

  const CRect lineArea = ScreenRectOf(line);
  const CRect barArea = ScreenRectOf(bars);
  // The single series draws in the first series colour; the first pair in the palette's colour 40.
  EXPECT_TRUE(PumpUntil([&] { return CountOf(lineArea, RGB(0, 0xC8, 0xC8)) > 200; })) << "the history's line";
  EXPECT_TRUE(PumpUntil([&] { return CountOf(barArea, ChartColors::Color(40)) > 200; })) << "the first bar pair";

  // The pointer over the plot: the cross-hair's vertical line stands at the item under it.
  const COLORREF crossHair = ::GetSysColor(COLOR_BTNSHADOW);
  const CRect plot(lineArea.left + 80, lineArea.top + 60, lineArea.right - 70, lineArea.bottom - 40);
  for (const int x : {plot.left + 100, plot.right - 150}) {
    SCOPED_TRACE(x);
    PointerOnServer(x, plot.CenterPoint().y);
    EXPECT_TRUE(PumpUntil([&] {
      const auto [column, height] = TallestColumnOf(plot, crossHair);
      return height > plot.Height() / 2 && std::abs(column - x) <= 20;
    }));
  }
}

}  // namespace
