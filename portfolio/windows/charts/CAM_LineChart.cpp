/*
 * Keeps the span of visible items in step with the data and the plot width. Layout, paging and
 * zooming go through ShowEnd or ShowFrom, which clamp the span, store it in m_geometry and let the
 * drawer recalculate through RangeChanged. Both refuse without items or room, so the source must
 * be filled and Layout called before there is a view. HitTest goes the other way, from a point
 * back to an item.
 */
#include "portfolio/windows/charts/CAM_LineChart.h"

#include <algorithm>

#include "portfolio/windows/charts/TechChartBase.h"
#include "widgets/draw/MemDC.h"

namespace Qn::AM::UI {

// The label width is measured with m_style->font, so m_style must stay declared before
// m_dateLabelWidth.
CAM_LineChart::CAM_LineChart(TechChartBase* drawer)
    : m_source(std::make_unique<CLineChartDataSource>()),
      m_style(std::make_unique<LineChartStyle>()),
      m_drawer(drawer),
      m_dateLabelWidth(Qn::UI::MemDC::GetTextSize(u"00-00-00", m_style->font).cx) {
  if (m_drawer) m_drawer->Attach(m_source.get(), &m_geometry, m_style.get());
}

CAM_LineChart::~CAM_LineChart() = default;

void CAM_LineChart::Layout(const CRect& r) {
  CRect area(r.left, r.top + 3, r.right, r.bottom - 3);
  m_geometry.area = area;
  const int h = m_style->textHeight;
  m_dateStrip = CRect(area.left, area.bottom - h, area.right, area.bottom);
  m_plot = CRect(area.left, area.top, area.right, area.bottom - h);
  // A new width changes how many items fit, so the first item is worked out again while the last
  // one stays.
  ShowEnd(m_geometry.lastVisible);
}

bool CAM_LineChart::ShowEnd(int item) {
  const int count = m_source->Count();
  const int visible = VisibleCount();
  if (count < 1 || visible <= 0) return false;
  m_geometry.lastVisible = item >= 0 && item < count - 1 ? item : count - 1;
  // With 30 fitting, item 49 gives 20 to 49; item 10 gives only 0 to 10.
  m_geometry.firstVisible = std::max(0, m_geometry.lastVisible - visible + 1);
  RangeChanged();
  return true;
}

bool CAM_LineChart::ShowFrom(int item) {
  const int count = m_source->Count();
  const int visible = VisibleCount();
  if (count < 1 || visible <= 0) return false;
  // With 100 items and 30 fitting, item 90 is pulled back to 70, so the span is 70 to 99. With
  // fewer items than fit, the limit is negative and 0 wins.
  item = std::max(0, std::min(item, count - visible));
  m_geometry.firstVisible = item;
  m_geometry.lastVisible = std::min(count - 1, item + visible - 1);
  RangeChanged();
  return true;
}

bool CAM_LineChart::PageLeft() {
  const int visible = VisibleCount();
  return visible > 0 && ShowFrom(m_geometry.firstVisible - visible);
}

bool CAM_LineChart::PageRight() {
  const int visible = VisibleCount();
  return visible > 0 && ShowFrom(m_geometry.firstVisible + visible);
}

bool CAM_LineChart::ZoomIn() {
  if (m_source->IsEmpty() || VisibleCount() <= 0 || !m_geometry.Widen()) return false;
  ShowEnd(m_geometry.lastVisible);
  return true;
}

bool CAM_LineChart::ZoomOut() {
  const int visible = VisibleCount();
  if (m_source->IsEmpty() || visible <= 0 || visible >= m_source->Count()) return false;
  m_geometry.Narrow();
  // When the items up to the last one no longer fill the plot, the span restarts at 0 and extends
  // to the right: last 39 with 50 fitting becomes 0 to 49, if there are that many.
  if (m_geometry.lastVisible - VisibleCount() <= 0) ShowFrom(0);
  else ShowEnd(m_geometry.lastVisible);
  return true;
}

int CAM_LineChart::HitTest(int x, int y, int& area, int& part) const {
  area = part = -1;
  if (m_plot.IsRectEmpty()) return -1;
  const CPoint point(x, y);
  if (m_firstLabel.PtInRect(point) || m_lastLabel.PtInRect(point)) {
    area = kAreaDateLabel;
    part = m_firstLabel.PtInRect(point) ? 0 : 1;
    return -1;
  }
  const int offset = m_geometry.IndexAt(x - m_plot.left);
  if (m_plot.PtInRect(point)) area = kAreaPlot;
  if (offset < 0) return offset;
  const CRect inner(m_plot.left + m_geometry.leftMargin, m_plot.top, m_plot.right - m_geometry.rightMargin,
                    m_plot.bottom);
  if (inner.PtInRect(point)) part = y - m_plot.top >= m_style->textHeight ? 1 : 0;
  // The item depends on x alone, so a point above or below the plot can still yield one, with area
  // -1. Space after the last item counts as that item.
  return std::min(m_geometry.lastVisible, offset + m_geometry.firstVisible);
}

bool CAM_LineChart::CursorVisible() const {
  const WIDTHINFO& g = m_geometry;
  return g.cursor >= 0 && g.firstVisible <= g.cursor && g.cursor <= g.lastVisible;
}

void CAM_LineChart::RangeChanged() {
  if (m_drawer) m_drawer->CalcRange(m_geometry.firstVisible, m_geometry.lastVisible);
}

}  // namespace Qn::AM::UI
