#pragma once
// The spreadsheet a calculation table is exported to: the in-memory sheet of
// Core, formatted by column, pasted into as text and shown with the desktop's
// application. As with a spreadsheet's automation, operations address a
// current range: first the whole sheet, then the column range last formatted
// or the cell last selected.
#include "core/table/CExcel.h"
#include "platform/base/CString.h"

class CExcel : private Qn::Core::CExcel {
 public:
  // The number formats of SetColFormat; other values set none.
  enum formatType : int { kFormatText = 0, kFormatInteger = 1 };

  // Shows "Excel.Application创建对象失败" when no sheet could be made.
  CExcel();

  bool IsReady() const { return IsInited(); }
  // Writes the workbook and opens it; failures are reported there.
  using Qn::Core::CExcel::Show;

  // The column's rows firstRow to lastRow become the current range and take
  // the type's number format ("@" or "#,##0"). Nothing unless 1 <= col <= 256
  // and 1 <= firstRow <= lastRow <= 65536.
  void SetColFormat(unsigned firstRow, unsigned lastRow, unsigned col, formatType type);
  // Pastes the tab-separated text at (row, col), which becomes the current
  // range, or with noSelect at the current selection; then the current range
  // wraps its text.
  void PasteTo(const CString& text, int row, int col, bool noSelect);
  // With [Excel] Format 0 in config.ini, the pasted sample table (its header
  // line, `rows` rows, the code, the name and `cols` columns) takes the
  // export's table format: numbers right-aligned in their number formats,
  // texts left. Otherwise nothing.
  void SetExportFormat(int rows, int cols);

 protected:
  using Qn::Core::CExcel::GetColumnNo;

 private:
  struct Range {
    int firstRow;
    int lastRow;
    int firstCol;
    int lastCol;
  };

  Range m_current{1, kMaxRow, 1, kMaxColumn};
};
