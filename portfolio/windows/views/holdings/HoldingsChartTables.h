#pragma once
// The tables the holdings chart panel draws from its copy of the holdings
// table (laid out as HoldingColumn): the cash-and-funds distribution and
// the per-holding tables of the bar chart tabs. Neither takes the totals
// row "持股合计".
#include "driver/tables/Table_Display.h"

namespace Qn::AM::UI {

// The chart panel's tabs, in tab order.
enum HoldingsChartTab : int {
  kAssetChangeTab = 0,
  kProfitChangeTab,
  kDistributionTab,
  kRealizedTab,
  kFloatingTab,
  kAvgCostPriceTab,
  kAvgCostTab,
  kCostPriceTab,
  kCostTab,
  kHoldingsChartTabCount
};

// Tabs kRealizedTab to kCostTab: "名称" and the tab's one or two value
// columns, one row per holding in source order; a cell without a value stays
// without one. Any other tab leaves the table empty.
void BuildHoldingChartTable(const Qn::Core::Table_Display& source, int tab, Qn::Core::Table_Display& table);

// "券种" and "市值" with the rows "现金" (the cash) and "基金" (the market
// value of the holdings whose security is a fund; other kinds, and ids the
// data layer does not know, count nothing). An empty source leaves the table
// empty: the pie shows only what the page holds as cash and funds.
void BuildDistributionTable(const Qn::Core::Table_Display& source, double cash, Qn::Core::Table_Display& table);

}  // namespace Qn::AM::UI
