#pragma once
// Where a chart takes its values: items along the series axis, one value
// per item and series.
#include "platform/base/CString.h"

namespace Qn::Core {
class Table;
}

class ChartData {
 public:
  enum tagChartSerialEnum : int32_t {};

  virtual ~ChartData() = default;
  virtual int GetDataCount() { return 0; }
  virtual int GetSerialCount() { return 0; }
  virtual void GetDataValue(int item, double& value, int series);
  virtual void GetDataValue(int item, int& value, int series);
  virtual CString GetDataString(int item, int series);
  // The smallest and largest value of a series (all series when negative)
  // over items first to last.
  virtual void GetDataLimits(double& low, double& high, int series, int first, int last);
  virtual void GetDataLimits(int& low, int& high, int series, int first, int last);

  tagChartSerialEnum GetChartSerialType() const { return m_serialType; }
  void SetChartSerialType(tagChartSerialEnum type) { m_serialType = type; }
  bool IsDataChanged() const { return m_dataChanged; }
  void SetDataChanged(bool changed) { m_dataChanged = changed; }

 protected:
  // The limits of one series by GetDataValue over items first to last: a
  // first outside the items moves to the nearest one, a last below 0 or
  // past the items means the last item. Both 0 without items.
  void SeriesLimits(double& low, double& high, int series, int first, int last);

 private:
  tagChartSerialEnum m_serialType{};
  bool m_dataChanged = true;
};

// Column 0 of the table names the items; columns 1 on are the series.
class ChartData_Table : public ChartData {
 public:
  void AssignTable(Qn::Core::Table* table);
  int GetDataCount() override;
  int GetSerialCount() override;
  using ChartData::GetDataValue;
  void GetDataValue(int item, double& value, int series) override;
  // The item's text in column 0 (the series is not read).
  CString GetDataString(int item, int series) override;
  using ChartData::GetDataLimits;
  void GetDataLimits(double& low, double& high, int series, int first, int last) override;

 private:
  Qn::Core::Table* m_table = nullptr;
};
