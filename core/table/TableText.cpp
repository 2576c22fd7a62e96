// Table text and the export of a table's rectangle to a workbook.
#include "core/table/CExcel.h"
#include "core/table/Table.h"

namespace Qn::Core {

namespace {

// The cells from (col, row) on by the step, each followed by the separator.
CString Cells(const Table& table, uint32_t col, uint32_t row, uint32_t count, bool alongRow, const CString& separator) {
  CString text;
  CString cell;
  for (uint32_t i = 0; i < count; ++i) {
    // A cell without text (a type that has none) prints empty, not the cell before it.
    cell.Empty();
    table.GetCellString(alongRow ? col + i : col, alongRow ? row : row + i, cell);
    text += cell;
    text += separator;
  }
  return text;
}

}  // namespace

CString Table::RowToString(uint32_t row, const CString& separator) const {
  return Cells(*this, 0, row, GetColCount(), true, separator);
}

CString Table::ColToString(uint32_t col, const CString& separator) const {
  return Cells(*this, col, 0, GetRowCount(), false, separator);
}

CString Table::TableToString() const {
  CString text;
  for (uint32_t row = 0; row < GetRowCount(); ++row) {
    text += RowToString(row, u"\t");
    text += u"\r\n";
  }
  return text;
}

// Only the rectangle goes to the sheet, from A1, each column's number format
// on its own cells; nothing goes through the clipboard.
void Table::TableToExcel(uint32_t firstCol, uint32_t firstRow, int32_t lastCol, int32_t lastRow) const {
  if (GetColCount() == 0 || GetRowCount() == 0) return;
  const uint32_t endCol = lastCol >= 0 ? static_cast<uint32_t>(lastCol) : GetColCount() - 1;
  const uint32_t endRow = lastRow >= 0 ? static_cast<uint32_t>(lastRow) : GetRowCount() - 1;
  if (firstCol > endCol || firstRow > endRow || endCol >= GetColCount() || endRow >= GetRowCount()) return;
  CExcel excel;
  const int rows = static_cast<int>(endRow - firstRow) + 1;
  CString text;
  for (uint32_t row = firstRow; row <= endRow; ++row)
    text += Cells(*this, firstCol, row, endCol - firstCol + 1, true, u"\t") + u"\r\n";
  for (uint32_t col = firstCol; col <= endCol; ++col) {
    const int sheetCol = static_cast<int>(col - firstCol) + 1;
    switch (const tagDataType type = GetColType(col)) {
      case dtype_qndate: excel.SetColDateType(1, rows, sheetCol); break;
      case dtype_qntime: excel.SetColTimeType(1, rows, sheetCol); break;
      case dtype_qndatetime: excel.SetColDateTimeType(1, rows, sheetCol); break;
      default: excel.SetColDataType(1, rows, sheetCol, type, false);
    }
  }
  excel.PasteTo(text, 1, 1, true);
  excel.Show();
}

}  // namespace Qn::Core
