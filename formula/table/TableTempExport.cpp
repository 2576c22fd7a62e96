// The export of a calculation table to a new spreadsheet.
#include "formula/export/CExcel.h"
#include "formula/table/TableTemp.h"

namespace {

// The quote the export asks GetTableString for: a noncharacter, which Unicode
// keeps for a program's internal use, so no title or cell holds one and the
// quotes inside the fields can be told from the fields' own.
constexpr char16_t kFieldQuote = u'\uFDD0';

// The table's text with each field quoted as a spreadsheet reads pasted text,
// the quotes inside it doubled: titles may hold line breaks, and any cell a
// quote.
CString PasteText(const TableTemp& table) {
  CString text;
  table.GetTableString(text, u"\t", u"\r\n", CString(kFieldQuote));
  text.Replace(u"\"", u"\"\"");
  text.Replace(kFieldQuote, u'"');
  return text;
}

}  // namespace

void TableTemp::ExportToExcel(bool skipFormat) const {
  const CString text = PasteText(*this);
  CExcel excel;
  if (!excel.IsReady()) return;
  // The first two columns, header line included, are text before the paste,
  // so that codes keep their leading zeros.
  const unsigned lastRow = static_cast<unsigned>(GetRowCount()) + 1;
  excel.SetColFormat(1, lastRow, 1, CExcel::kFormatText);
  excel.SetColFormat(1, lastRow, 2, CExcel::kFormatText);
  excel.PasteTo(text, 1, 1, true);
  if (!skipFormat) excel.SetExportFormat(GetRowCount(), GetColCount());
  excel.Show();
}
