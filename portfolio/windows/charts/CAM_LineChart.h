#pragma once
// The chart object behind the portfolio's line chart windows: it owns the
// series store, the horizontal geometry and the style, keeps the visible
// range through layout, zoom and scroll, draws the frame, the date axis and
// the cross-hair, and leaves the plot itself to the window's series drawer.
// Operations that move the view answer true when the window must repaint;
// without items, or with a plot too narrow for one item, they change nothing.
#include <memory>

#include "platform/base/CString.h"
#include "platform/mfc/CRect.h"
#include "portfolio/windows/charts/LineChartData.h"
#include "portfolio/windows/charts/LineChartStyle.h"
#include "portfolio/windows/charts/WIDTHINFO.h"

class CDC;

namespace Qn::AM::UI {

class TechChartBase;

class CAM_LineChart {
 public:
  // HitTest's areas and the date label parts.
  static constexpr int kAreaPlot = 3;
  static constexpr int kAreaDateLabel = 4;

  // The drawer stays the caller's; it gets the chart's source, geometry and style.
  explicit CAM_LineChart(TechChartBase* drawer);
  virtual ~CAM_LineChart();
  CAM_LineChart(const CAM_LineChart&) = delete;
  CAM_LineChart& operator=(const CAM_LineChart&) = delete;

  // r: the window's client rectangle less 3 pixels each side.
  void Layout(const CRect& r);
  // Makes item the last visible one; a negative or too large index means the last item.
  bool ShowEnd(int item);
  // Makes item the first visible one, as far as the items reach.
  bool ShowFrom(int item);
  bool PageLeft();
  bool PageRight();
  bool ZoomIn();
  bool ZoomOut();
  // The item under a point (-1 for none) with the area (kAreaPlot inside the
  // plot, kAreaDateLabel on the first (part 0) or last (part 1) date label,
  // else -1) and, inside the plot's inner part, part 1 below the legend
  // strip and 0 on it.
  int HitTest(int x, int y, int& area, int& part) const;
  void Draw(CDC* dc, const CRect& r);
  // Items that fit the plot.
  int VisibleCount() const { return m_geometry.VisibleCount(m_plot.Width()); }

  // "yy-mm-dd" of a date yyyymmdd; "-1--1--1" for a date that is no calendar day.
  static CString DateText(int32_t date);
  // "日" to "六" for Sunday to Saturday; empty for a date that is no calendar day.
  static CString WeekdayText(int32_t date);

  CLineChartDataSource& Source() { return *m_source; }
  WIDTHINFO& Geometry() { return m_geometry; }
  const LineChartStyle& Style() const { return *m_style; }
  const CRect& PlotRect() const { return m_plot; }
  const CRect& DateStripRect() const { return m_dateStrip; }
  const CRect& FirstDateLabel() const { return m_firstLabel; }
  const CRect& LastDateLabel() const { return m_lastLabel; }
  void SetShowCursor(bool show) { m_showCursor = show; }
  void SetMousePoint(const CPoint& point) { m_mouse = point; }

 private:
  void DrawDateAxis(CDC* dc);
  // The first and the last label are underlined; the middle ones get a tick.
  enum class Underline { No, Yes };
  void DrawDateLabel(CDC* dc, const CRect& label, int item, Underline underline) const;
  void DrawCursorDate(CDC* dc, const CRect& band) const;
  void DrawCrossHair(CDC* dc) const;
  // A box with a frame-coloured border, the info background and black text.
  void DrawInfoBox(CDC* dc, const CRect& box, const CString& text) const;
  bool CursorVisible() const;
  void RangeChanged();

  std::unique_ptr<CLineChartDataSource> m_source;
  WIDTHINFO m_geometry;
  std::unique_ptr<LineChartStyle> m_style;
  TechChartBase* m_drawer;
  CRect m_plot;
  CRect m_dateStrip;
  CRect m_firstLabel;
  CRect m_lastLabel;
  bool m_showCursor = true;
  CPoint m_mouse;
  int m_dateLabelWidth = 0;  // of "00-00-00" in the chart font
};

}  // namespace Qn::AM::UI
