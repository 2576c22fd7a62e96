/*
 * Shows a two-column table as a pie with a legend, both held in one container tree that the window
 * deletes through its root. SetData copies the table and walks its rows once, so that slice and
 * legend entry share an index. It then sends WM_SIZE, which makes OnSize fit the legend to the new
 * entries before the repaint.
 */
#include "portfolio/windows/charts/CAssetDistributeWnd.h"

#include <vector>

#include "driver/tables/Table_Display.h"
#include "portfolio/windows/charts/ChartLegendFit.h"
#include "widgets/chart/ChartColors.h"
#include "widgets/chart/ChartContainer.h"
#include "widgets/chart/ChartLegendObject.h"
#include "widgets/chart/PieChartObject.h"

namespace Qn::AM::UI {

IMPLEMENT_DYNAMIC(CAssetDistributeWnd, QnChartWnd)

BEGIN_MESSAGE_MAP(CAssetDistributeWnd, QnChartWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

CAssetDistributeWnd::CAssetDistributeWnd() : m_table(std::make_unique<Qn::Core::Table_Display>()) {
  m_root = new ChartContainer;
  auto* top = new ChartContainer;
  m_root->SetTopContainer(top);
  // No legend height until one has been fitted.
  m_root->SetTopAreaWidth(0);
  m_pie = new PieChartObject;
  m_legend = new ChartLegendObject;
  m_root->SetChartObject(m_pie);
  top->SetChartObject(m_legend);
}

CAssetDistributeWnd::~CAssetDistributeWnd() {
  delete m_root;
  m_root = nullptr;
}

void CAssetDistributeWnd::SetData(Qn::Core::Table& source) {
  m_table->Clone(source);
  m_legend->Clear();
  std::vector<double> values;
  for (uint32_t row = 0; row < m_table->GetRowCount(); ++row) {
    CString text;
    m_table->GetCell(0, row, text);
    m_legend->AddLegend(text, ChartColors::Color(40 + static_cast<int>(row % 10)));
    // Starts at zero for each row, so a cell that GetCell leaves unread still adds a value and
    // later slices keep their legend entries.
    double value = 0;
    m_table->GetCell(1, row, value);
    values.push_back(value);
  }
  m_pie->SetPercentArray(values);
  m_legend->SetChanged(true);
  if (!m_hWnd) return;
  SendMessage(WM_SIZE, 0, 0);
  Invalidate(TRUE);
}

void CAssetDistributeWnd::OnSize(UINT type, int cx, int cy) {
  QnChartWnd::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  // Fitting uses the client rectangle, not cx and cy, which are zero when SetData sends the
  // message.
  if (m_root) FitChartLegend(*m_root, *m_legend, *m_pie, client);
}

}  // namespace Qn::AM::UI
