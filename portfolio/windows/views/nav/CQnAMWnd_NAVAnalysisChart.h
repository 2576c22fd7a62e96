#pragma once
// The NAV analysis page's lower pane: a line chart of the unit NAV, redrawn
// from each table the data window builds (WM_AM_NAV_TABLE), oldest day first.
// Its right-button menu offers "多图叠加", which reaches the pane as message
// 7025 and is handled nowhere.
#include <memory>

#include "driver/tables/Table_Display.h"
#include "platform/mfc/CWnd.h"

namespace Qn::AM::UI {

class CMultiLineChartWnd;

class CQnAMWnd_NAVAnalysisChart : public CWnd {
 public:
  static constexpr UINT kChartId = 201;
  static constexpr UINT kOverlayCommand = 7025;
  // The chart table's columns.
  enum Column : uint32_t { kDateCol, kNavCol };

  CQnAMWnd_NAVAnalysisChart();
  ~CQnAMWnd_NAVAnalysisChart() override;

  CMultiLineChartWnd& GetChart() const { return *m_chart; }
  const Qn::Core::Table_Display& GetChartTable() const { return m_chartTable; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // A table in wParam becomes the source; the chart is drawn from the source.
  void OnNavTable(WPARAM wParam);
  void BuildChartTable();
  void ShowMenu();

  std::unique_ptr<CMultiLineChartWnd> m_chart;
  // The data window's table, which lives as long as the page; null until the
  // first WM_AM_NAV_TABLE.
  const Qn::Core::Table_Display* m_source = nullptr;
  Qn::Core::Table_Display m_chartTable;
};

}  // namespace Qn::AM::UI
