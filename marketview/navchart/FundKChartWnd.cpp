#include "marketview/navchart/FundKChartWnd.h"

#include "marketview/toolbar/KLineToolbar.h"

namespace Qn::MarketView {

IMPLEMENT_DYNAMIC(FundKChartWnd, CWnd)

FundKChartWnd::FundKChartWnd()
    : m_singleFormat(u"%.4f"),
      m_overlayFormat(u"%.2f%%"),
      m_overlayColors{RGB(255, 255, 255), RGB(0, 255, 255), RGB(255, 0, 255), RGB(255, 255, 0)},
      m_managerJobs(std::make_unique<FundManagerJobs>()),
      m_toolbar(std::make_unique<KLine_Toolbar>(0)) {
  m_valueFormat = m_singleFormat;
}

FundKChartWnd::~FundKChartWnd() {
  // The toolbar is a child: it goes before this window's members.
  m_toolbar.reset();
}

void FundKChartWnd::CreateToolbar() {
  m_toolbar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(), this, kToolbarId);
  m_toolbar->SetCommandTarget(this);
}

LRESULT FundKChartWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      CreateToolbar();
      return result;
    }
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_SIZE:
      Relayout();
      if (::IsWindow(m_toolbar->m_hWnd)) {
        const CRect place(m_titleRect.left + 480, m_titleRect.top, m_titleRect.right, m_titleRect.top + 23);
        m_toolbar->MoveWindow(&place, TRUE);
        m_toolbar->Invalidate(TRUE);
      }
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

}  // namespace Qn::MarketView
