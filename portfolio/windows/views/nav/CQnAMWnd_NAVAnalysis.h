#pragma once
// The NAV analysis page (item 3006, 净值分析): the account treated as a fund.
// The data window with the period and the daily unit NAV lies above a
// splitter bar, the chart pane with the NAV's line chart below it; each
// table the data window builds is posted on to the chart pane.
#include <memory>

#include "portfolio/windows/views/CQnAMNormalWnd.h"

class SplitterBarWnd;

namespace Qn::AM::UI {

class CQnAMWnd_NAVAnalysisChart;
class CQnAMWnd_NAVAnalysisData;

class CQnAMWnd_NAVAnalysis : public CQnAMNormalWnd {
 public:
  static constexpr UINT kChartPaneId = 102;
  static constexpr UINT kSplitterId = 257;

  CQnAMWnd_NAVAnalysis();
  ~CQnAMWnd_NAVAnalysis() override;

  CQnAMWnd_NAVAnalysisData& NavData() const;
  SplitterBarWnd& GetSplitter() const { return *m_splitter; }
  CQnAMWnd_NAVAnalysisChart& GetChartPane() const { return *m_chartPane; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int OnCreate(WPARAM wParam, LPARAM lParam);
  void Layout();
  void Paint();

  std::unique_ptr<SplitterBarWnd> m_splitter;
  std::unique_ptr<CQnAMWnd_NAVAnalysisChart> m_chartPane;
};

}  // namespace Qn::AM::UI
