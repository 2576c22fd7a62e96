#pragma once
// The series drawer of a line chart: it keeps the value range of the drawn
// series from the first visible item to the end of the data, draws the plot
// (rules, value box, dotted grid with value labels, the lines, the legend
// strip) and turns a height in the value box into a value text. The two
// drawers differ only in which series they draw, how a value reads and what
// the legend holds.
#include <vector>

#include "platform/base/CString.h"
#include "platform/gui/WinDef.h"
#include "platform/mfc/CRect.h"

class CDC;

namespace Qn::AM::UI {

class CLineChartDataSource;
struct LineChartStyle;
struct WIDTHINFO;

struct LineChartLegend {
  CString text;
  COLORREF color = 0;
};

class TechChartBase {
 public:
  // A value box smaller than this either way gets no grid and no lines.
  static constexpr int kMinBoxSize = 50;

  virtual ~TechChartBase() = default;

  // The range of the drawn series over the items from first to the end of
  // the data (not only to last), so that scrolling left keeps the newest
  // values in scale; nothing unless 0 <= first <= last < item count.
  virtual void CalcRange(int first, int last);
  // The plot into rectangle R; nothing without source, geometry or style,
  // when R has no height, or when first or last is not below the item count.
  virtual void Draw(CDC* dc, const CRect& plot, int first, int last, int cursor);
  // Nothing without items, geometry or style, or without a text.
  virtual void SetLegends(const std::vector<CString>& texts) = 0;
  // The value at a fraction of the box's height (0 at the bottom), as both
  // texts; false without items.
  virtual bool GetValueLabels(double fraction, CString& left, CString& right);

  // The chart hands over its parts; none is owned.
  void Attach(CLineChartDataSource* source, WIDTHINFO* geometry, const LineChartStyle* style);
  void SetValueFormat(const CString& format) { m_valueFormat = format; }
  const CString& GetValueFormat() const { return m_valueFormat; }
  const std::vector<LineChartLegend>& GetLegends() const { return m_legends; }
  double GetMax() const { return m_max; }
  double GetMin() const { return m_min; }

 protected:
  // Series 0 to this count - 1 are ranged and drawn.
  virtual int DrawnSeriesCount() const { return 1; }
  // The value format applied to the value.
  virtual CString ValueText(double value) const;
  bool Ready() const { return m_source && m_geometry && m_style; }

  CLineChartDataSource* m_source = nullptr;
  WIDTHINFO* m_geometry = nullptr;
  const LineChartStyle* m_style = nullptr;
  std::vector<LineChartLegend> m_legends;
  CString m_valueFormat = u"%.2f";
  double m_max = 0;
  double m_min = 0;

 private:
  void DrawGrid(CDC* dc, const CRect& plot, const CRect& box, int gridTop) const;
  void DrawSeries(CDC* dc, const CRect& box, int gridTop, int first, int last) const;
  void DrawLegends(CDC* dc, const CRect& strip) const;
};

}  // namespace Qn::AM::UI
