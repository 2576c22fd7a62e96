/*
 * Turns the holdings table into the small tables behind the chart panel: a name with one or two
 * figures per holding for the bar tabs, or two sums, cash and funds, for the distribution. Both
 * builders clear the target before they read the source, so the two must be different tables. They
 * know the totals row by its name and not by its position, so it is left out wherever sorting has
 * put it.
 */
#include "portfolio/windows/views/holdings/HoldingsChartTables.h"

#include <vector>

#include "core/table/NoValue.h"
#include "data/securities/DataLayer.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"
#include "portfolio/windows/views/holdings/HoldingsValuation.h"

namespace Qn::AM::UI {

namespace holdingscharts {

struct ValueColumn {
  const char16_t* title;
  uint32_t source;
};

// The value columns of the bar chart tabs, from kRealizedTab on.
const std::vector<ValueColumn> kTabColumns[] = {
    {{u"已实现盈亏", kRealizedCol}},
    {{u"浮动盈亏", kFloatingCol}},
    {{u"成本价", kAvgCostPriceCol}, {u"市价", kPriceCol}},
    {{u"持仓成本", kAvgCostCol}, {u"市值", kMarketValueCol}},
    {{u"摊薄成本价", kCostPriceCol}, {u"市价", kPriceCol}},
    {{u"摊薄成本", kCostCol}, {u"市值", kMarketValueCol}},
};

bool IsTotalsRow(const Qn::Core::Table_Display& source, uint32_t row) {
  CString name;
  source.GetCell(kNameCol, row, name);
  return name == kTotalsRowName;
}

// The value starts as no value, so a cell that GetCell does not write cannot pass for a real 0.
double CellOrNoValue(const Qn::Core::Table& table, uint32_t col, uint32_t row) {
  double value = Qn::Core::NOVALUE_DOUBLE;
  table.GetCell(col, row, value);
  return value;
}

void AddChartColumn(Qn::Core::Table_Display& table, Qn::Core::tagDataType type, const CString& title) {
  table.AddCol(type, false);
  table.SetTitle(table.GetColCount() - 1, title);
}

}  // namespace holdingscharts

void BuildHoldingChartTable(const Qn::Core::Table_Display& source, int tab, Qn::Core::Table_Display& table) {
  using namespace holdingscharts;
  table.Clear();
  if (tab < kRealizedTab || tab > kCostTab) return;
  // The index counts from kRealizedTab, so kTabColumns must keep the enum's order:
  // kAvgCostPriceTab is 5, and 5 - 3 = 2 picks cost price beside price. The range check above
  // keeps the index inside the six entries.
  const std::vector<ValueColumn>& columns = kTabColumns[tab - kRealizedTab];
  AddChartColumn(table, Qn::Core::dtype_val_string, u"名称");
  for (const ValueColumn& column : columns) AddChartColumn(table, Qn::Core::dtype_double, column.title);
  for (uint32_t row = 0; row < source.GetRowCount(); ++row) {
    if (IsTotalsRow(source, row)) continue;
    // Skipped totals rows make the target's row numbers differ from the source's, so the index
    // comes from the target's own count.
    const uint32_t at = table.GetRowCount();
    table.AddRow(1);
    CString name;
    source.GetCell(kNameCol, row, name);
    table.SetCell(0, at, name);
    for (uint32_t i = 0; i < columns.size(); ++i) table.SetCell(i + 1, at, CellOrNoValue(source, columns[i].source, row));
  }
}

void BuildDistributionTable(const Qn::Core::Table_Display& source, double cash, Qn::Core::Table_Display& table) {
  using namespace holdingscharts;
  table.Clear();
  if (source.GetRowCount() == 0) return;
  double funds = 0;
  for (uint32_t row = 0; row < source.GetRowCount(); ++row) {
    if (IsTotalsRow(source, row)) continue;
    int32_t id = 0;
    source.GetCell(kSecurityIdCol, row, id);
    if (GetAssetKind(GetSecurity(id)) != kFundAsset) continue;
    const double value = CellOrNoValue(source, kMarketValueCol, row);
    // The no-value marker is itself a double and would spoil the sum, so such a fund adds nothing.
    if (!Qn::Core::IsNoValue(value)) funds += value;
  }
  AddChartColumn(table, Qn::Core::dtype_val_string, u"券种");
  AddChartColumn(table, Qn::Core::dtype_double, u"市值");
  table.AddRow(2);
  table.SetCell(0, 0, CString(u"现金"));
  table.SetCell(1, 0, cash);
  table.SetCell(0, 1, CString(u"基金"));
  table.SetCell(1, 1, funds);
}

}  // namespace Qn::AM::UI
