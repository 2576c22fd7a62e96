#include "formula/export/CExcel.h"

#include "formula/config/CalcConfig.h"
#include "platform/mfc/AfxMessageBox.h"

CExcel::CExcel() {
  if (!IsReady()) AfxMessageBox(u"Excel.Application创建对象失败", MB_OK);
}

void CExcel::SetColFormat(unsigned firstRow, unsigned lastRow, unsigned col, formatType type) {
  if (col < 1 || col > kMaxColumn || firstRow < 1 || lastRow > kMaxRow || lastRow < firstRow) return;
  const int first = static_cast<int>(firstRow);
  const int last = static_cast<int>(lastRow);
  const int column = static_cast<int>(col);
  m_current = {first, last, column, column};
  if (type == kFormatText) Qn::Core::CExcel::SetColFormat(first, last, column, u"@");
  else if (type == kFormatInteger) Qn::Core::CExcel::SetColFormat(first, last, column, u"#,##0");
}

void CExcel::PasteTo(const CString& text, int row, int col, bool noSelect) {
  if (!noSelect) m_current = {row, row, col, col};
  Qn::Core::CExcel::PasteTo(text, row, col, noSelect);
  SetWrapText(m_current.firstRow, m_current.lastRow, m_current.firstCol, m_current.lastCol);
}

// The table format stands for a spreadsheet's automatic table format applied
// with its number formats and alignment only: the cells keep their number
// formats and leave the sheet's centring for the general alignment.
void CExcel::SetExportFormat(int rows, int cols) {
  if (ReadCalcConfig(kExcelFormat) != 0) return;
  const int lastRow = rows + 1;
  const int lastCol = cols + 2;
  m_current = {lastRow, lastRow, lastCol, lastCol};
  SetGeneralAlignment(1, lastRow, 1, lastCol);
}
