/*
 * Sets up the chart window, takes it down and routes its messages. The toolbar object exists from
 * the constructor on, but its window only from WM_CREATE, so sizing checks for the window first. A
 * size change goes to the money-market chart while that is shown, otherwise to this chart's own
 * layout.
 */
#include "marketview/navchart/FundKChartWnd.h"

#include "marketview/toolbar/KLineToolbar.h"
#include "marketview/toolbar/KlinePopMonthCalCtrl.h"
#include "platform/mfc/CToolTipCtrl.h"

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
  // The toolbar, the tip and the calendars are windows of this one: they go before its members.
  m_toolbar.reset();
  m_toolTip.reset();
  m_startCalendar.reset();
  m_endCalendar.reset();
}

void FundKChartWnd::CreateToolbar() {
  // The toolbar starts with an empty rectangle; WM_SIZE gives it its place.
  m_toolbar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(), this, kToolbarId);
  m_toolbar->SetCommandTarget(this);
}

LRESULT FundKChartWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      CreateToolbar();
      m_toolTip = std::make_unique<CToolTipCtrl>();
      if (m_toolTip->Create(this)) {
        m_toolTip->Activate(TRUE);
        // With LPSTR_TEXTCALLBACK the tip asks this window for its text when it needs it, so no
        // fixed text is stored.
        m_toolTip->AddTool(this, LPSTR_TEXTCALLBACK, nullptr, 0);
        m_toolTip->SetDelayTime(50);
      }
      return result;
    }
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_SIZE:
      if (IsCurrencyChartShown()) {
        CRect client;
        GetClientRect(&client);
        m_currencyChart->MoveWindow(&client, TRUE);
      } else {
        Relayout();
      }
      if (::IsWindow(m_toolbar->m_hWnd)) {
        // The toolbar keeps clear of the strip's first 480 pixels: a strip from 0 to 900 gives it
        // 480 to 900.
        const CRect place(m_titleRect.left + 480, m_titleRect.top, m_titleRect.right, m_titleRect.top + 23);
        m_toolbar->MoveWindow(&place, TRUE);
        m_toolbar->Invalidate(TRUE);
      }
      return 0;
    default: {
      LRESULT result = 0;
      // The base class sees only what OnChartMessage declines.
      if (OnChartMessage(message, wParam, lParam, result)) return result;
      return CWnd::WindowProc(message, wParam, lParam);
    }
  }
}

}  // namespace Qn::MarketView
