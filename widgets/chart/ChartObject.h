#pragma once
// What a chart container draws, and the routines that draw series as bars
// and lines over a coordinate system.
#include <vector>

#include "platform/mfc/CDC.h"

class ChartCoordinate;
class ValueAxis;

class ChartObject {
 public:
  ChartObject() = default;
  virtual ~ChartObject() = default;
  // A placeholder: a lilac block framed in red with the class's name.
  virtual void Draw(CDC* dc, const CRect& rect);
  virtual void SetRect(const CRect& rect) { (void)rect; }

  bool IsChanged() const { return m_changed; }
  void SetChanged(bool changed = true) { m_changed = changed; }

  // Each draws nothing without a DC, axis or data, or for a series outside
  // the data; colour lists must not be empty.
  static void draw_bar_chart(CDC* dc, ChartCoordinate* coordinate, ValueAxis* axis, int series,
                             const std::vector<COLORREF>& colors);
  // Pairs: a solid bar of series 1 beside a hollow one of series 2.
  static void draw_bar_chart2(CDC* dc, ChartCoordinate* coordinate, ValueAxis* axis1, int series1, ValueAxis* axis2,
                              int series2, const std::vector<COLORREF>& colors);
  static void draw_line_chart(CDC* dc, ChartCoordinate* coordinate, ValueAxis* axis, int series, COLORREF color);

 protected:
  // A bar from its top to the base line: ending a pixel above the line when
  // it rises, hanging from the line otherwise.
  static CRect BarRect(int left, int right, int top, int baseLine);

 private:
  bool m_changed = true;
};

// The placeholder of a chart part with nothing to draw, named by `name`.
void DrawChartPlaceholder(CDC* dc, const CRect& rect, const CString& name);
