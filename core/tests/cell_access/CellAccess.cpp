/*
 * Puts a number, a figure and a text into columns 0, 1 and 2 of a table row and reads them back.
 */
#include "core/tests/cell_access/CellAccess.h"

namespace CellAccess {

void WriteCells(Qn::Core::Table& table, uint32_t row, int32_t number, double figure, const CString& text) {
  table.SetCell(0, row, number);
  table.SetCell(1, row, figure);
  table.SetCell(2, row, text);
}

// The outputs are cleared first, so no caller's old value survives. The result is whether the
// number is nonzero, so a stored 0 gives false.
bool ReadCells(const Qn::Core::Table& table, uint32_t row, int32_t& number, double& figure, CString& text) {
  number = 0;
  figure = 0;
  text.Empty();
  table.GetCell(0, row, number);
  table.GetCell(1, row, figure);
  table.GetCell(2, row, text);
  return number != 0;
}

}  // namespace CellAccess
