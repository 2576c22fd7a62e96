/*
 * Builds a small container tree, the chart in the root and the legend in its top container, and
 * feeds both from a private copy of the table. SetData refills chart and legend from that copy,
 * then sends WM_SIZE so that WindowProc refits the legend before the repaint. The two concrete
 * windows differ only in the chart object they hand to the base constructor.
 */
#include "portfolio/windows/charts/CAM_ChartWnd.h"

#include "driver/tables/Table_Display.h"
#include "portfolio/windows/charts/BarChartObjects.h"
#include "portfolio/windows/charts/ChartLegendFit.h"
#include "portfolio/windows/views/ScaleChartValues.h"
#include "widgets/chart/ChartAxis.h"
#include "widgets/chart/ChartColors.h"
#include "widgets/chart/ChartContainer.h"
#include "widgets/chart/ChartLegendObject.h"
#include "widgets/chart/Title.h"

namespace Qn::AM::UI {

namespace {

CString BarChartUnitName(int unit) {
  const CString name = ChartUnitText(unit);
  // A code without a name of its own falls back to the text of unit 0.
  return name.IsEmpty() ? ChartUnitText(0) : name;
}

}  // namespace

AM_BarChartWnd::AM_BarChartWnd(AM_BarChartObject* chart)
    : m_chart(chart), m_legend(new ChartLegendObject), m_table(std::make_unique<Qn::Core::Table_Display>()) {
  m_root = new ChartContainer;
  m_root->SetChartObject(m_chart);
  auto* legendContainer = new ChartContainer;
  legendContainer->SetChartObject(m_legend);
  m_root->SetTopContainer(legendContainer);
  // No legend height until one has been fitted.
  m_root->SetTopAreaWidth(0);
}

AM_BarChartWnd::~AM_BarChartWnd() {
  // The body runs before the members are destroyed, so the chart, which was given a raw pointer to
  // m_table, goes while the table still exists.
  delete m_root;
  m_root = nullptr;
}

void AM_BarChartWnd::SetData(Qn::Core::Table_Display& source, const CString& title, int unit) {
  m_table->Clone(source);
  m_legend->Clear();
  AM_ChartCoordinate& coordinate = m_chart->GetCoordinate();
  AM_ChartData* data = coordinate.GetChartData();
  data->SetTable(m_table.get());
  coordinate.SetDataScale();
  m_chart->SetChanged(true);
  // Colours repeat after ten entries: entry 12 gets 40 + 2 = 42.
  for (int i = 0; i < data->GetDataCount(); ++i)
    m_legend->AddLegend(data->GetDataString(i, 0), ChartColors::Color(40 + i % 10));
  m_legend->SetChanged(true);
  // SendMessage returns only after WindowProc has fitted the legend to the new entries.
  if (m_hWnd) SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  if (Title* axisTitle = coordinate.GetLeftAxis()->GetTitle()) {
    CString unitText;
    unitText.Format(u"单位:%s", BarChartUnitName(unit).GetString());
    axisTitle->SetTitle(CString(), title, unitText);
  }
  if (m_hWnd) Invalidate(TRUE);
}

LRESULT AM_BarChartWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = QnChartWnd::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE && m_root) {
    CRect client;
    GetClientRect(&client);
    FitChartLegend(*m_root, *m_legend, *m_chart, client);
  }
  return result;
}

CAM_ChartWnd::CAM_ChartWnd() : AM_BarChartWnd(new BarLine_ChartObject) {}

CAM_TwoBarChartWnd::CAM_TwoBarChartWnd() : AM_BarChartWnd(new TwoBar_ChartObject) {}

}  // namespace Qn::AM::UI
