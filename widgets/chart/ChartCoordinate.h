#pragma once
// A plot rectangle laid out for up to three axes: value axes left and right,
// the category axis along the bottom. Cells and tick rows divide the plot
// exactly.
#include "platform/mfc/CDC.h"

class ChartData;
class ChartAxis;
class SeriesAxis;
class ValueAxis;

class ChartCoordinate {
 public:
  ChartCoordinate();
  virtual ~ChartCoordinate();
  ChartCoordinate(const ChartCoordinate&) = delete;
  ChartCoordinate& operator=(const ChartCoordinate&) = delete;

  virtual void ChartToData(int, int&) {}
  virtual void ChartToData(int, double&) {}
  virtual void DataToChart(int, int&) {}
  // Pixels for a value; 0 when it has no pixel position.
  virtual void DataToChart(double value, int& pixels);
  virtual void SetDataScale();

  void SetChartRect(const CRect& rect);
  void GetChartInnerRect(CRect& rect) const { rect = m_innerRect; }
  const CRect& GetChartRect() const { return m_chartRect; }
  bool GetChartCellRect(int index, CRect& rect) const;
  // The y of the axis's origin: the plot bottom less the origin's tick rows.
  int GetBaseLine(const ValueAxis& axis) const;
  void Draw(CDC* dc);

  ChartData* GetData() const { return m_data; }
  void SetData(ChartData* data) { m_data = data; }
  // The axes are owned; setting one deletes the previous.
  ValueAxis* GetLeftAxis() const { return m_leftAxis; }
  void SetLeftAxis(ValueAxis* axis);
  ValueAxis* GetRightAxis() const { return m_rightAxis; }
  void SetRightAxis(ValueAxis* axis);
  SeriesAxis* GetSeriesAxis() const { return m_seriesAxis; }
  void SetSeriesAxis(SeriesAxis* axis);
  int GetCellWidth() const { return m_cellWidth; }
  double GetValuePerPixel() const { return m_valuePerPixel; }
  int GetLabelGap() const { return m_labelGap; }
  int GetHalfLabelHeight() const { return m_halfLabelHeight; }

 protected:
  void DrawAxis(CDC* dc, const CRect& chartRect, const CRect& innerRect, ValueAxis* axis);
  void DrawSeriesAxis(CDC* dc, const CRect& chartRect, const CRect& innerRect, SeriesAxis* axis);

 private:
  ValueAxis* ReferenceAxis() const { return m_leftAxis ? m_leftAxis : m_rightAxis; }

  ChartData* m_data = nullptr;
  CRect m_chartRect;
  CRect m_innerRect;
  int m_cellWidth = 0;
  double m_valuePerPixel = 0;
  int m_labelGap = 7;
  int m_halfLabelHeight = 5;
  ValueAxis* m_leftAxis = nullptr;
  ValueAxis* m_rightAxis = nullptr;
  SeriesAxis* m_seriesAxis = nullptr;
};
