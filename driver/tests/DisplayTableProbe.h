#pragma once
// Reaches a display table's settings and workbook for the tests.
#include "driver/tables/Table_Display.h"

namespace Qn::Core::test {

struct DisplayTableProbe : Table_Display {
  using Table_Display::Table_Display;
  size_t SettingCount() const { return m_colInfos.size(); }
  tagDataType SettingType(uint32_t col) const { return m_colInfos.at(col).GetColDataType(); }
  CExcel* Workbook() const { return m_pExcel.get(); }
};

}  // namespace Qn::Core::test
