/*
 * Builds and reads the two-column series tables, and converts ledger cells into the dates and
 * numbers that fill them.
 */
#include "portfolio/app/queries/SeriesColumns.h"

#include "platform/base/NumberParse.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::OpFn {

void AddSeriesColumns(Qn::Core::Table_Display& table, const CString& valueTitle) {
  // The order is fixed: the row helpers address the date as column 0 and the value as column 1, so
  // the table must have no columns yet.
  table.AddCol(Qn::Core::dtype_int4, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.SetTitle(0, kDateTitle);
  table.SetTitle(1, valueTitle);
}

uint32_t AppendSeriesRow(Qn::Core::Table_Display& table, int32_t date, double value) {
  // The count before adding is the new row's index: with 3 rows present, the new one is row 3.
  const uint32_t row = table.GetRowCount();
  table.AddRow(1);
  table.SetCell(0, row, date);
  table.SetCell(1, row, value);
  return row;
}

int32_t SeriesDate(const Qn::Core::Table& table, uint32_t row) {
  int32_t date = 0;
  table.GetCell(0, row, date);
  return date;
}

double SeriesValue(const Qn::Core::Table& table, uint32_t row) {
  double value = 0;
  table.GetCell(1, row, value);
  return value;
}

int32_t CellDate(const CQnAMRecordSet& result, const char16_t* name, int row) {
  return CQnAMDateTime(result.GetValue(name, row)).GetDate();
}

double CellNumber(const CQnAMRecordSet& result, const char16_t* name, int row) {
  return ParseDouble(result.GetValue(name, row).View());
}

}  // namespace Qn::AM::OpFn
