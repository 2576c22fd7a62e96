/*
 * Turns the data window's table into a line chart. A WM_AM_NAV_TABLE message brings a pointer to
 * that table, from which a private two-column copy is built, scaled and given to the chart child
 * that fills the pane. The copy is needed because scaling and sorting change the table, and the
 * grid still shows the source. The source pointer is not owned and is read again on each such
 * message.
 */
#include "portfolio/windows/views/nav/CQnAMWnd_NAVAnalysisChart.h"

#include "platform/gui/Input.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CMenu.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/charts/CMultiLineChartWnd.h"
#include "portfolio/windows/views/ScaleChartValues.h"
#include "portfolio/windows/views/nav/CQnAMWnd_NAVAnalysisData.h"
#include "widgets/draw/MemDC.h"

namespace Qn::AM::UI {

CQnAMWnd_NAVAnalysisChart::CQnAMWnd_NAVAnalysisChart() : m_chart(std::make_unique<CMultiLineChartWnd>()) {}

CQnAMWnd_NAVAnalysisChart::~CQnAMWnd_NAVAnalysisChart() {
  // The chart goes while this object can still answer its messages.
  DestroyWindow();
  m_chart.reset();
}

LRESULT CQnAMWnd_NAVAnalysisChart::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      m_chart->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(), this,
                      kChartId);
      return result;
    }
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (::IsWindow(m_chart->m_hWnd) && m_chart->IsWindowVisible()) {
        CRect client;
        GetClientRect(&client);
        m_chart->MoveWindow(&client);
      }
      return result;
    }
    case WM_PAINT: {
      CPaintDC paint(this);
      CRect client;
      GetClientRect(&client);
      if (!client.IsRectEmpty()) Qn::UI::MemDC dc(&paint, client, ::GetSysColor(COLOR_BTNFACE));
      return 1;
    }
    case WM_ERASEBKGND: return 1;
    case WM_AM_NAV_TABLE: OnNavTable(wParam); break;
    case WM_RBUTTONUP: ShowMenu(); return 0;
    case WM_COMMAND:
      // Ids below WM_USER would arrive as window-system messages.
      if (LOWORD(wParam) >= WM_USER) SendMessage(LOWORD(wParam), 0, 0);
      break;
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CQnAMWnd_NAVAnalysisChart::ShowMenu() {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING, kOverlayCommand, u"多图叠加");
  CPoint cursor;
  ::GetCursorPos(&cursor);
  menu.TrackPopupMenu(TPM_LEFTBUTTON, cursor.x, cursor.y, this);
}

void CQnAMWnd_NAVAnalysisChart::OnNavTable(WPARAM wParam) {
  // A zero wParam redraws from the table received last; before the first table there is nothing to
  // draw.
  if (wParam != 0) m_source = reinterpret_cast<const Qn::Core::Table_Display*>(wParam);
  if (!m_source) return;
  BuildChartTable();
  // Scaling works on the copy and comes before SetData, so that the values and the unit text given
  // to the chart belong together.
  const CString unit = ChartUnitText(ScaleChartValues(m_chartTable));
  if (m_chart->SetData(m_chartTable, u"单位净值变化", unit)) m_chart->Invalidate(TRUE);
}

void CQnAMWnd_NAVAnalysisChart::BuildChartTable() {
  m_chartTable.Clear();
  m_chartTable.AddCol(Qn::Core::dtype_int4, false);
  m_chartTable.AddCol(Qn::Core::dtype_double, false);
  m_chartTable.SetTitle(kDateCol, u"日期");
  m_chartTable.SetTitle(kNavCol, u"单位资产净值");
  m_chartTable.SetPrecise(kNavCol, 4);
  const uint32_t rows = m_source->GetRowCount();
  m_chartTable.AddRow(rows);
  for (uint32_t row = 0; row < rows; ++row) {
    // Reads the source from its last row up: with 5 rows, chart row 0 takes source row 4. With no
    // rows the loop is not entered, so the unsigned subtraction cannot wrap.
    const uint32_t from = rows - 1 - row;
    CString date;
    m_source->GetCell(CQnAMWnd_NAVAnalysisData::kDateCol, from, date);
    m_chartTable.SetCell(kDateCol, row, static_cast<int32_t>(DateOfDayText(date)));
    // The unit NAV at the four decimals the grid shows.
    m_chartTable.SetCell(kNavCol, row, ShownNumber(*m_source, CQnAMWnd_NAVAnalysisData::kNavCol, from));
  }
  // The grid may be sorted by another column, so reading backwards alone does not guarantee the
  // order; this sort puts the days in ascending order.
  m_chartTable.Sort(kDateCol, true);
}

}  // namespace Qn::AM::UI
