#pragma once
// Chart axes: the category axis along the bottom and the value axes with
// their "nice" scales of 1, 2 or 5 times a power of ten.
#include "platform/base/CString.h"
#include "platform/mfc/CGdiObject.h"

class ChartData;
class Title;

class ChartAxis {
 public:
  virtual ~ChartAxis() = default;
  virtual CString GetTickLabel(int index) const { (void)index; return CString(); }

  int GetTickLabelCount() const { return m_tickCount; }
  void SetTickLabelCount(int count) { m_tickCount = count; }
  int GetAxisPosition() const { return m_position; }
  int GetAxisType() const { return m_type; }
  int GetCellWidth() const { return m_cellWidth; }
  void SetCellWidth(int width) { m_cellWidth = width; }
  // Widest, narrowest and tallest tick label (each capped at 150 pixels
  // wide) folded into the callers' running values.
  void CalcSizeLimits(int& minWidth, int& maxWidth, int& maxHeight, CFont* font) const;

 protected:
  ChartAxis(int position, int type) : m_position(position), m_type(type) {}

 private:
  int m_tickCount = 0;
  int m_position;
  int m_type;
  int m_cellWidth = 0;
};

class SeriesAxis : public ChartAxis {
 public:
  SeriesAxis() : ChartAxis(8, 1) {}
  // The item's text, its first 12 characters.
  CString GetTickLabel(int index) const override;

  void SetData(ChartData* data) { m_data = data; }
  ChartData* GetData() const { return m_data; }
  void SetFirstItem(int first) { m_firstItem = first; }
  int GetFirstItem() const { return m_firstItem; }
  void SetVerticalLabels(bool vertical) { m_verticalLabels = vertical; }
  bool IsVerticalLabels() const { return m_verticalLabels; }

 private:
  ChartData* m_data = nullptr;
  int m_firstItem = 0;
  bool m_verticalLabels = false;
};

class ValueAxis {
 public:
  ValueAxis() = default;
  virtual ~ValueAxis();
  ValueAxis(const ValueAxis&) = delete;
  ValueAxis& operator=(const ValueAxis&) = delete;

  void CalcScale(double a, double b);
  // Tick i's value, times the label factor, with the axis's decimals.
  CString GetTickLabel(int index) const;
  int GetTickLabelCount() const { return m_tickCount; }
  // Pixels above the axis bottom; 0 for a value without a pixel position.
  int DataToScreen(double value) const;
  void CalcSizeLimits(int& minWidth, int& maxWidth, int& maxHeight, CFont* font) const;

  double GetDataHigh() const { return m_dataHigh; }
  double GetDataLow() const { return m_dataLow; }
  double GetScaleTop() const { return m_scaleTop; }
  double GetScaleBottom() const { return m_scaleBottom; }
  double GetTickStep() const { return m_tickStep; }
  double GetUnit() const { return m_unit; }
  int GetMultiplier() const { return m_multiplier; }
  int GetZeroTick() const { return m_zeroTick; }
  double GetLabelFactor() const { return m_labelFactor; }
  void SetLabelFactor(double factor) { m_labelFactor = factor; }
  int GetDecimals() const { return m_decimals; }
  void SetDecimals(int decimals) { m_decimals = decimals; }
  bool IsAutoDecimals() const { return m_autoDecimals; }
  void SetAutoDecimals(bool automatic) { m_autoDecimals = automatic; }
  bool IsLeftSide() const { return m_leftSide; }
  void SetLeftSide(bool left) { m_leftSide = left; }
  int GetTickSpacing() const { return m_tickSpacing; }
  void SetTickSpacing(int spacing) { m_tickSpacing = spacing; }
  double GetPixelsPerValue() const { return m_pixelsPerValue; }
  void SetPixelsPerValue(double scale) { m_pixelsPerValue = scale; }
  Title* GetTitle() const { return m_title; }
  // Takes ownership; the previous title is deleted.
  void SetTitle(Title* title);
  ValueAxis* GetLinkedAxis() const { return m_linked; }
  void SetLinkedAxis(ValueAxis* linked) { m_linked = linked; }

 private:
  struct StepSearch;
  static StepSearch SearchStep(double low, double high);

  double m_dataHigh = 0;
  double m_dataLow = 0;
  double m_scaleTop = 0;
  double m_scaleBottom = 0;
  double m_tickStep = 0;
  double m_unit = 0;
  int m_multiplier = 0;
  int m_tickCount = 0;
  int m_zeroTick = 0;
  double m_labelFactor = 1.0;
  int m_decimals = 0;
  bool m_autoDecimals = true;
  bool m_leftSide = true;
  int m_tickSpacing = 0;
  double m_pixelsPerValue = 1.0;
  Title* m_title = nullptr;
  ValueAxis* m_linked = nullptr;
};
