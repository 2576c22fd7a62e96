#pragma once
// A spreadsheet kept in memory (cells, number formats, column widths and
// alignment) and written as an .xlsx file that Show saves where the user
// chooses and opens with the desktop's default application. Rows and columns
// are 1-based; columns 1 to 256 and rows 1 to 65536 are addressable, other
// cells are left alone. Cells are centred unless given the general alignment.
#include <map>
#include <string>
#include <utility>

#include "core/ado/Variant.h"
#include "core/table/DataType.h"
#include "platform/base/CString.h"

namespace Qn::Core {

class CExcel {
 public:
  static constexpr int kMaxColumn = 256;
  static constexpr int kMaxRow = 0x10000;

  // An empty sheet "Sheet1" whose columns are 20 wide and centred.
  CExcel() = default;

  bool IsInited() const { return m_inited; }
  // Asks where to save the workbook (the home folder and a new name
  // proposed), writes it there and opens it with the desktop's program for
  // workbooks. Without such a program, or when it does not start, the user is
  // told where the file is ("已导出到 <path>"); a file that cannot be written
  // is reported ("导出失败"). Cancelling writes and says nothing. Answers
  // whether the workbook was written.
  bool Show();
  // Writes the workbook; false when the file could not be written.
  bool SaveAs(const std::string& linuxPath) const;

  void SetColDateType(int firstRow, int lastRow, int col);
  void SetColTimeType(int firstRow, int lastRow, int col);
  void SetColDateTimeType(int firstRow, int lastRow, int col);
  void SetColDataType(int firstRow, int lastRow, int col, tagDataType type, bool percent);
  void SetItemDate(int row, int col, const _variant_t& value);
  void SetItemTime(int row, int col, const _variant_t& value);
  void SetItemDateTime(int row, int col, const _variant_t& value);
  void SetItemData(int row, int col, const _variant_t& value, bool percent);
  void SetItemData(int row, int col, const CString& value) { SetItemData(row, col, _variant_t(value), false); }
  void SetItemData(int row, int col, double value) { SetItemData(row, col, _variant_t(value), false); }
  void SetItemData(int row, int col, int32_t value) { SetItemData(row, col, _variant_t(value), false); }
  CString GetItemDataAsString(int row, int col);
  // The text's leading integer; 0 when there is none.
  int32_t GetItemDataAsLONG(int row, int col);
  // The text's leading number, fraction included; 0 when there is none.
  double GetItemDataAsDOUBLE(int row, int col);
  // Tab-separated lines into the cells from (row, col), or from the current
  // selection with noSelect, read as a spreadsheet reads pasted text: a field
  // opening with a quote runs to its closing quote and may hold tabs and line
  // breaks, "" in it being one quote; a cell formatted as text ("@") keeps
  // the field as text; a cell given a line break wraps. The clipboard is not
  // used.
  void PasteTo(const CString& text, int row, int col, bool noSelect);
  // The clipboard's text at the current selection; the arguments have no effect.
  void PasteAll(int row, int col);
  // These style the cells of the rectangle that hold a value or a format;
  // the general alignment puts numbers right and texts left.
  void SetWrapText(int firstRow, int lastRow, int firstCol, int lastCol);
  void SetGeneralAlignment(int firstRow, int lastRow, int firstCol, int lastCol);

 protected:
  // The column's letters ("A" to "IV"); empty outside 1 to 256.
  CString GetColumnNo(int col);
  // Nothing unless the column is addressable and 1 <= firstRow <= lastRow <= kMaxRow.
  void SetColFormat(int firstRow, int lastRow, int col, const CString& format);

 private:
  struct Cell {
    _variant_t value;
    CString numberFormat;  // empty: "General"
    bool wrap = false;
    bool generalAlignment = false;  // else centred
  };
  using Key = std::pair<int, int>;  // row, column

  static bool Addressable(int row, int col);
  template <class F>
  void ForCellsIn(int firstRow, int lastRow, int firstCol, int lastCol, F&& f);
  void SetCell(int row, int col, const _variant_t& value, const CString& format);
  void Paste(const CString& text, int row, int col);

  std::map<Key, Cell> m_cells;
  int m_selectedRow = 1;
  int m_selectedCol = 1;
  CString m_columnLetters;
  CString m_cellText;
  bool m_inited = true;
};

}  // namespace Qn::Core
