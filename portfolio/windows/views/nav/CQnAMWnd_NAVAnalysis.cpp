/*
 * Keeps a data window and a chart pane stacked around a splitter bar and passes messages between
 * them. On WM_CREATE the base class runs first, then the chart pane is created and the splitter
 * takes both; every WM_SIZE goes through Layout, which reads each pane's rectangle from the
 * splitter. A table the data window sends up is posted down to the chart pane, so the chart is
 * drawn only after the build has returned.
 */
#include "portfolio/windows/views/nav/CQnAMWnd_NAVAnalysis.h"

#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/views/PageSplitter.h"
#include "portfolio/windows/views/nav/CQnAMWnd_NAVAnalysisChart.h"
#include "portfolio/windows/views/nav/CQnAMWnd_NAVAnalysisData.h"
#include "widgets/draw/MemDC.h"
#include "widgets/layout/SplitterBarWnd.h"

namespace Qn::AM::UI {

namespace navpage {

constexpr int kHideButtons = 2;

}  // namespace navpage

CQnAMWnd_NAVAnalysis::CQnAMWnd_NAVAnalysis()
    : CQnAMNormalWnd(std::make_unique<CQnAMWnd_NAVAnalysisData>()), m_splitter(std::make_unique<SplitterBarWnd>()),
      m_chartPane(std::make_unique<CQnAMWnd_NAVAnalysisChart>()) {}

CQnAMWnd_NAVAnalysis::~CQnAMWnd_NAVAnalysis() {
  // The windows go while this object can still answer their messages.
  DestroyWindow();
  // The chart pane still points at the data window's table here, but it reads that pointer only
  // while handling WM_AM_NAV_TABLE, and its window is already gone.
  m_dataWnd.reset();
  m_splitter.reset();
  m_chartPane.reset();
}

CQnAMWnd_NAVAnalysisData& CQnAMWnd_NAVAnalysis::NavData() const {
  // The cast is unchecked; it holds because the constructor gave the base class this very type.
  return static_cast<CQnAMWnd_NAVAnalysisData&>(*m_dataWnd);
}

LRESULT CQnAMWnd_NAVAnalysis::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnCreate(wParam, lParam);
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      Layout();
      return result;
    }
    case WM_PAINT: Paint(); return 1;
    case WM_ERASEBKGND: return 1;
    case WM_AM_NAV_TABLE:
      // wParam is a pointer, so posting it is sound only because the table is a member of the data
      // window and outlives the delay.
      if (::IsWindow(m_chartPane->m_hWnd)) m_chartPane->PostMessage(message, wParam, lParam);
      break;
    case WM_AM_VIEW_RELOAD: RefreshAll(); break;
    default: break;
  }
  return CQnAMNormalWnd::WindowProc(message, wParam, lParam);
}

int CQnAMWnd_NAVAnalysis::OnCreate(WPARAM wParam, LPARAM lParam) {
  using namespace navpage;
  if (CQnAMNormalWnd::WindowProc(WM_CREATE, wParam, lParam) == -1) return -1;
  m_chartPane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(), this,
                      kChartPaneId);
  // The splitter is given both panes, so it comes after their creation.
  CreatePageSplitter(*m_splitter, *this, kSplitterId, *m_dataWnd, *m_chartPane, kHideButtons);
  return 0;
}

void CQnAMWnd_NAVAnalysis::Layout() {
  CRect client;
  GetClientRect(&client);
  LayOutPageSplitter(*m_splitter, client);
  CRect rect;
  // A hidden pane keeps its old rectangle.
  if (::IsWindow(m_dataWnd->m_hWnd) && m_dataWnd->IsWindowVisible()) {
    m_splitter->GetRect1(rect);
    m_dataWnd->MoveWindow(&rect);
  }
  if (::IsWindow(m_chartPane->m_hWnd) && m_chartPane->IsWindowVisible()) {
    m_splitter->GetRect2(rect);
    m_chartPane->MoveWindow(&rect);
  }
}

void CQnAMWnd_NAVAnalysis::Paint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  Qn::UI::MemDC dc(&paint, client, ::GetSysColor(COLOR_BTNFACE));
}

}  // namespace Qn::AM::UI
