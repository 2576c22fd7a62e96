#pragma once
// The holdings page (item 3003, the page the portfolio opens with): the
// holdings table above, the trade commands for the focused holding, and
// below a splitter bar a tab control of nine charts. The bar charts and the
// distribution pie draw from a copy of the holdings table taken at every
// reload; the two line charts query the account's history each time their
// tab is drawn. The table's own auto-refresh leaves the charts alone.
#include <memory>

#include "portfolio/windows/views/CQnAMNormalWnd.h"
#include "portfolio/windows/views/holdings/HoldingsChartTables.h"

class SplitterBarWnd;

namespace Qn::AM::UI {

class AM_BarChartWnd;
class CAssetDistributeWnd;
class CLineChartWnd;
class CQnAMWnd_HoldInfoData;
class CQnAMWnd_TabCtrl;

class CQnAMWnd_HoldInfo : public CQnAMNormalWnd {
 public:
  static constexpr UINT kTabCtrlId = 110;
  static constexpr UINT kSplitterId = 1;
  // The control ids of the tabs' charts, by tab.
  static constexpr UINT kChartIds[kHoldingsChartTabCount] = {1002, 1001, 1003, 1004, 1005, 1006, 1007, 1009, 1010};

  CQnAMWnd_HoldInfo();
  // A test's data window.
  explicit CQnAMWnd_HoldInfo(std::unique_ptr<CQnAMWnd_HoldInfoData> dataWnd);
  // The windows go first, then the data window, bar, tabs, chart source and
  // charts.
  ~CQnAMWnd_HoldInfo() override;

  // Reloads the table, copies it as the chart source and draws the selected
  // tab. The base's RefreshAll calls it, so every refresh redraws as well.
  void ReloadData() override;

  CQnAMWnd_TabCtrl* GetTabCtrl() const { return m_tabs.get(); }
  SplitterBarWnd* GetSplitter() const { return m_splitter.get(); }
  // The chart window of a tab; null for any other index.
  CWnd* GetChart(int tab) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int OnCreate();
  void Layout();
  void Paint();
  void TakeChartSource();
  // Draws the selected tab's chart and hides the others; nothing without a
  // current account.
  void RedrawSelectedTab();
  void DrawLineChart(CLineChartWnd& chart, const CString& title, Qn::Core::Table_Display& table);

  std::unique_ptr<SplitterBarWnd> m_splitter;
  std::unique_ptr<CQnAMWnd_TabCtrl> m_tabs;
  std::unique_ptr<Qn::Core::Table_Display> m_chartSource;
  // Destroyed in reverse order: the two-bar charts, the bar charts, then the
  // distribution window.
  std::unique_ptr<CAssetDistributeWnd> m_distribution;
  std::unique_ptr<AM_BarChartWnd> m_barCharts[2];
  std::unique_ptr<AM_BarChartWnd> m_twoBarCharts[4];
  std::unique_ptr<CLineChartWnd> m_assetChart;
  std::unique_ptr<CLineChartWnd> m_profitChart;
};

}  // namespace Qn::AM::UI
