#pragma once
// The holdings page's asset distribution panel: a pie of the asset classes
// with a legend above it, from a two-column table (column 0 the class name,
// column 1 its value). Slice and legend entry i share palette colour
// 40 + i mod 10. The owner creates the window; until the first SetData the
// panel shows an empty legend and no slices.
#include <memory>

#include "platform/mfc/MessageMap.h"
#include "widgets/chart/QnChartWnd.h"

class ChartLegendObject;
class PieChartObject;

namespace Qn::Core {
class Table;
class Table_Display;
}  // namespace Qn::Core

namespace Qn::AM::UI {

class CAssetDistributeWnd : public QnChartWnd {
  DECLARE_DYNAMIC(CAssetDistributeWnd)

 public:
  CAssetDistributeWnd();
  // The root container (with pie, legend and their container) goes first,
  // then the table copy.
  ~CAssetDistributeWnd() override;
  CAssetDistributeWnd(const CAssetDistributeWnd&) = delete;
  CAssetDistributeWnd& operator=(const CAssetDistributeWnd&) = delete;

  // Shows a copy of the source and repaints. A column 0 that is not text
  // gives empty entry texts; a column 1 that is not double gives no slices.
  // The source is only arranged by the copy.
  void SetData(Qn::Core::Table& source);
  // The copy shown.
  const Qn::Core::Table_Display& GetTable() const { return *m_table; }

 protected:
  // Fits the legend before the base lays the tree out; a window without
  // width or height keeps its layout.
  void OnSize(UINT type, int cx, int cy);

  PieChartObject* m_pie;
  ChartLegendObject* m_legend;
  std::unique_ptr<Qn::Core::Table_Display> m_table;

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI
