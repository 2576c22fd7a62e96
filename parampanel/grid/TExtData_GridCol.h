#pragma once
// The result grid's record of one table column, filed under data id 101:
// the column's width and its place among the sort keys. A column without a
// record is 80 wide and unsorted.
#include "formula/table/TColInfo.h"

class TExtData_GridCol : public TExtData {
 public:
  static constexpr int kDataId = 101;
  static constexpr int kDefaultWidth = 80;

  TExtData_GridCol() = default;
  TExtData_GridCol(int width, int sortPos) : m_width(width), m_sortPos(sortPos) {}

  int GetDataId() const override { return kDataId; }
  TExtData* Clone() const override { return new TExtData_GridCol(m_width, m_sortPos); }

  int m_width = kDefaultWidth;
  // 0 unsorted; n > 0 ascending as the n-th sort key, -n descending.
  int m_sortPos = 0;
};
