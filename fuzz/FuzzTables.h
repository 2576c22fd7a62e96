#pragma once
// The tables the table archive target loads over, which its seeds are also
// written from.
#include <cstdint>

#include "core/table/Table_ADO.h"

namespace Qn::Fuzz {

// The one-row archive stores only integer and text columns, read in this
// order; the double column is not stored.
inline Core::Table_ADO OneRowTable(int32_t id, const CString& name) {
  Core::Table_ADO table(nullptr);
  table.AddCol(Core::dtype_int4, u"F_ID");
  table.AddCol(Core::dtype_val_string, u"F_USER");
  table.AddCol(Core::dtype_double, u"F_RATE");
  table.AddCol(Core::dtype_val_unic_string, u"F_NAME");
  table.AddRow(1);
  table.SetCell(0, 0, id);
  table.SetCell(1, 0, name);
  table.SetCell(2, 0, 2.5);
  table.SetCell(3, 0, name + u"基金");
  return table;
}

// Columns of several element types over the given number of rows.
inline Core::Table_ADO SampleTable(uint32_t rows) {
  Core::Table_ADO table(nullptr);
  table.AddCol(Core::dtype_int4, u"F_ID");
  table.AddCol(Core::dtype_val_unic_string, u"F_NAME");
  table.AddCol(Core::dtype_double, u"F_NAV");
  table.AddCol(Core::dtype_qndatetime, u"F_DATE");
  table.AddCol(Core::dtype_bool, u"F_OPEN");
  table.AddRow(rows);
  for (uint32_t row = 0; row < rows; ++row) {
    table.SetCell(0, row, static_cast<int32_t>(100 + row));
    table.SetCell(1, row, CString(u"基金") + CString(std::u16string(row, u'A')));
    table.SetCell(2, row, 1.0 + row / 8.0);
    table.SetCell(3, row, COleDateTime(2024, 1, 1 + row, 15, 0, 0));
    table.SetCell(4, row, row % 2 == 0);
  }
  return table;
}

}  // namespace Qn::Fuzz
