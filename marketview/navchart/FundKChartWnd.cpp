#include "marketview/navchart/FundKChartWnd.h"

namespace Qn::MarketView {

IMPLEMENT_DYNAMIC(FundKChartWnd, CWnd)

FundKChartWnd::FundKChartWnd()
    : m_singleFormat(u"%.4f"),
      m_overlayFormat(u"%.2f%%"),
      m_overlayColors{RGB(255, 255, 255), RGB(0, 255, 255), RGB(255, 0, 255), RGB(255, 255, 0)},
      m_managerJobs(std::make_unique<FundManagerJobs>()) {
  m_valueFormat = m_singleFormat;
}

FundKChartWnd::~FundKChartWnd() = default;

LRESULT FundKChartWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_SIZE:
      Relayout();
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

}  // namespace Qn::MarketView
