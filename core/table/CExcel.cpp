/*
 * Keeps a worksheet in memory as a sparse map of cells and exports it as an xlsx workbook. The
 * setters and Paste fill m_cells with values and number formats, and the getters convert the
 * values back to text or numbers. Order matters in two places: a text format has to be set before
 * Paste to keep fields unconverted, and wrapping or alignment reaches only cells that already
 * exist. Show asks for a path, has SaveAs write the file and then tries to open it.
 */
#include "core/table/CExcel.h"

#include <glib.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <tuple>

#include <unistd.h>

#include "core/ado/ComError.h"
#include "core/table/DocumentOpener.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CFileDialog.h"

namespace Qn::Core {

namespace {

constexpr double kColumnWidth = 20;
const char16_t kDate[] = u"yyyy-mm-dd";
const char16_t kTime[] = u"hh:mm:ss";
const char16_t kDateTime[] = u"yyyy-mm-dd hh:mm:ss";
const char16_t kInteger[] = u"#,##0";
const char16_t kDecimal[] = u"#,##0.000";
const char16_t kIntegerPercent[] = u"0%";
const char16_t kDecimalPercent[] = u"0.00%";
// Paste compares a cell's format with this one to decide whether a field stays text.
const char16_t kText[] = u"@";

// The number format of a column's element type; null leaves it unchanged.
const char16_t* ColumnFormat(tagDataType type, bool percent) {
  // The range tests depend on the order of the tagDataType enumerators. For a type outside them
  // SetColDataType does nothing.
  if (type >= dtype_char && type <= dtype_uint8) return percent ? kIntegerPercent : kInteger;
  if (type >= dtype_float && type <= dtype_decimal) return percent ? kDecimalPercent : kDecimal;
  if (type >= dtype_val_string && type <= dtype_val_unic_string) return kText;
  return nullptr;
}

// The number format of a value's kind; null leaves it unchanged.
const char16_t* ValueFormat(VARTYPE type, bool percent) {
  switch (type) {
    case VT_I2: case VT_I4: case VT_BOOL: case VT_UI1: case VT_UI2: case VT_UI4: case VT_UI8: case VT_I8:
    case VT_INT: case VT_UINT:
      return percent ? kIntegerPercent : kInteger;
    case VT_R4: case VT_R8: return percent ? kDecimalPercent : kDecimal;
    case VT_BSTR: return kText;
  }
  return nullptr;
}

// A pasted field as Excel reads it: a number ("1,234.5", "12%"), a date or
// time ("yyyy-mm-dd", "hh:mm:ss" or both), else text.
_variant_t ReadField(const CString& field) {
  if (field.IsEmpty()) return _variant_t();
  std::string text = ToUtf8(std::u16string_view(field, static_cast<size_t>(field.GetLength())));
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  // %n stores the number of characters read, and comparing it with the size rejects fields with
  // anything after the date. A field holding a date alone leaves h, mi and s at 0.
  if ((std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) == 6 ||
       std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) == 3) &&
      used == static_cast<int>(text.size())) {
    const COleDateTime value(y, mo, d, h, mi, s);
    // An impossible date such as 2024-02-30 falls through the later tests and ends up as text.
    if (value.GetStatus() == COleDateTime::valid) return _variant_t(value.m_dt);
  }
  // A time becomes a fraction of a day: 12:30:00 is 45000 / 86400, about 0.5208.
  if (std::sscanf(text.c_str(), "%2d:%2d:%2d%n", &h, &mi, &s, &used) == 3 && used == static_cast<int>(text.size()) &&
      h < 24 && mi < 60 && s < 60)
    return _variant_t((h * 3600 + mi * 60 + s) / 86400.0);
  const bool percent = text.back() == '%';
  if (percent) text.pop_back();
  std::erase(text, ',');
  double value = 0;
  // from_chars does not accept a leading plus sign, so it is stepped over here.
  const char* first = text.c_str() + (!text.empty() && text[0] == '+' ? 1 : 0);
  const auto [end, error] = std::from_chars(first, text.c_str() + text.size(), value);
  // The number must use up the whole text. Otherwise the untouched field is returned, still with
  // its commas and percent sign.
  if (error != std::errc() || end != text.c_str() + text.size() || first == end) return _variant_t(field);
  return _variant_t(percent ? value / 100 : value);
}

CString ValueText(const _variant_t& value) {
  if (value.IsEmptyOrNull()) return CString();
  // ChangeType converts in place, so it works on a copy. A value that has no text form reads as
  // empty.
  _variant_t text = value;
  try {
    text.ChangeType(VT_BSTR);
  } catch (const _com_error&) {
    return CString();
  }
  return text.Text();
}

// Reads the field starting at `at` as a spreadsheet reads pasted text and
// answers where it ends: at its tab or line break, or at the text's end. A
// field opening with a quote that closes runs to that quote, "" in it being
// one quote and its line breaks kept as line feeds; what follows the closing
// quote is kept as it stands. A quote that never closes is an ordinary
// character.
int ReadPastedField(const CString& text, int at, CString& field) {
  field.Empty();
  const int length = text.GetLength();
  int i = at;
  if (i < length && text[i] == u'"') {
    for (++i; i < length; ++i) {
      const char16_t ch = text[i];
      if (ch == u'"' && (i + 1 >= length || text[i + 1] != u'"')) break;
      // Steps over the first character of a doubled quote or of a CR LF pair, so that each pair
      // adds one character. The field "a""b"x therefore reads as a"bx.
      if (ch == u'"' || (ch == u'\r' && i + 1 < length && text[i + 1] == u'\n')) ++i;
      field.AppendChar(text[i] == u'\r' ? u'\n' : text[i]);
    }
    if (i < length) {
      ++i;  // past the closing quote
    } else {
      // Drops what was gathered and starts again at the quote, so the loop below ends the field at
      // its first tab or line break.
      field.Empty();
      i = at;
    }
  }
  for (; i < length && text[i] != u'\t' && text[i] != u'\r' && text[i] != u'\n'; ++i) field.AppendChar(text[i]);
  return i;
}

// The name the save dialog proposes, new for every export of the process.
CString NewExportName() {
  // The counter separates the exports of one process, and the process id separates processes
  // running side by side.
  static std::atomic<int> counter{0};
  return FromUtf8("qn-export-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".xlsx");
}

}  // namespace

// Rows and columns count from 1 here and in the keys of m_cells; SaveAs subtracts 1 for the
// library.
bool CExcel::Addressable(int row, int col) { return col >= 1 && col <= kMaxColumn && row >= 1 && row <= kMaxRow; }

CString CExcel::GetColumnNo(int col) {
  m_columnLetters.Empty();
  if (col <= 0 || col > kMaxColumn) return m_columnLetters;
  if (col <= 26) {
    m_columnLetters += static_cast<char16_t>(u'A' + col - 1);
  } else {
    // Subtracting 1 first makes Z the last letter of a group instead of the start of the next.
    // Column 28 gives 27 / 26 = 1 and 27 % 26 = 1, hence AB; column 702 gives ZZ.
    m_columnLetters += static_cast<char16_t>(u'A' + (col - 1) / 26 - 1);
    m_columnLetters += static_cast<char16_t>(u'A' + (col - 1) % 26);
  }
  return m_columnLetters;
}

void CExcel::SetColFormat(int firstRow, int lastRow, int col, const CString& format) {
  // A range that is partly out of bounds is ignored as a whole, not clipped.
  if (col <= 0 || col > kMaxColumn || firstRow <= 0 || lastRow > kMaxRow || lastRow < firstRow) return;
  // Indexing creates cells that do not exist yet, so a format can be set ahead of the data. Those
  // left without a value are exported as formatted blanks.
  for (int row = firstRow; row <= lastRow; ++row) m_cells[{row, col}].numberFormat = format;
}

void CExcel::SetColDateType(int firstRow, int lastRow, int col) { SetColFormat(firstRow, lastRow, col, kDate); }
void CExcel::SetColTimeType(int firstRow, int lastRow, int col) { SetColFormat(firstRow, lastRow, col, kTime); }
void CExcel::SetColDateTimeType(int firstRow, int lastRow, int col) {
  SetColFormat(firstRow, lastRow, col, kDateTime);
}

void CExcel::SetColDataType(int firstRow, int lastRow, int col, tagDataType type, bool percent) {
  if (const char16_t* format = ColumnFormat(type, percent)) SetColFormat(firstRow, lastRow, col, format);
}

void CExcel::SetCell(int row, int col, const _variant_t& value, const CString& format) {
  if (!Addressable(row, col)) return;
  Cell& cell = m_cells[{row, col}];
  // An empty format keeps the one the cell already has, so a column format set earlier survives.
  if (!format.IsEmpty()) cell.numberFormat = format;
  cell.value = value;
}

void CExcel::SetItemDate(int row, int col, const _variant_t& value) { SetCell(row, col, value, kDate); }
void CExcel::SetItemTime(int row, int col, const _variant_t& value) { SetCell(row, col, value, kTime); }
void CExcel::SetItemDateTime(int row, int col, const _variant_t& value) { SetCell(row, col, value, kDateTime); }

void CExcel::SetItemData(int row, int col, const _variant_t& value, bool percent) {
  const char16_t* format = ValueFormat(value.Type(), percent);
  SetCell(row, col, value, format ? CString(format) : CString());
}

CString CExcel::GetItemDataAsString(int row, int col) {
  m_cellText.Empty();
  if (!Addressable(row, col)) return m_cellText;
  // find is used so that reading a missing cell does not create it. The text comes from the stored
  // value alone; the number format plays no part.
  const auto it = m_cells.find({row, col});
  if (it != m_cells.end()) m_cellText = ValueText(it->second.value);
  return m_cellText;
}

int32_t CExcel::GetItemDataAsLONG(int row, int col) {
  const std::string text = ToUtf8(std::u16string_view(GetItemDataAsString(row, col)));
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.c_str(), text.c_str() + text.size(), value);
  // Past the 64-bit range from_chars leaves value at 0, so the sign picks the limit. Smaller
  // excesses are clamped below: 3000000000 gives 2147483647. Parsing stops at the first character
  // that does not fit, so 12.7 gives 12, and empty text gives 0.
  if (error == std::errc::result_out_of_range) return text[0] == '-' ? INT32_MIN : INT32_MAX;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

double CExcel::GetItemDataAsDOUBLE(int row, int col) {
  const std::string text = ToUtf8(std::u16string_view(GetItemDataAsString(row, col)));
  double value = 0;
  // Leading text that forms a number counts; if there is none, value stays 0.
  std::from_chars(text.c_str(), text.c_str() + text.size(), value);
  return value;
}

void CExcel::Paste(const CString& text, int row, int col) {
  int r = row;
  int c = col;
  CString field;
  for (int at = 0;;) {
    const int end = ReadPastedField(text, at, field);
    // An empty field leaves the cell as it was. A field that falls outside the sheet is dropped,
    // but the position still advances, so later fields keep their places.
    if (!field.IsEmpty() && Addressable(r, c)) {
      Cell& cell = m_cells[{r, c}];
      cell.value = cell.numberFormat == kText ? _variant_t(field) : ReadField(field);
      if (field.Find(u'\n') >= 0) cell.wrap = true;
    }
    if (end >= text.GetLength()) break;
    at = end + 1;
    if (text[end] == u'\t') {
      ++c;
      continue;
    }
    // CR LF counts as one line break, otherwise each line would be followed by an empty row.
    // Pasted at row 2, column 3, the text a, tab, b, CR LF, c fills (2,3), (2,4) and (3,3).
    if (text[end] == u'\r' && at < text.GetLength() && text[at] == u'\n') ++at;
    ++r;
    c = col;
  }
}

void CExcel::PasteTo(const CString& text, int row, int col, bool noSelect) {
  if (!noSelect) {
    m_selectedRow = row;
    m_selectedCol = col;
  }
  // With noSelect the given position is ignored and the text goes to the cell selected before.
  Paste(text, m_selectedRow, m_selectedCol);
}

void CExcel::PasteAll(int, int) {
  CString text;
  // Pastes at the selection that PasteTo records; if the clipboard yields no text the sheet stays
  // unchanged.
  if (ReadClipboardText(nullptr, text)) Paste(text, m_selectedRow, m_selectedCol);
}

// The keys sort by row and then column, so the walk can start at the first row and stop after the
// last. Columns outside the range are passed over, and no cell is created, so call this after the
// cells are filled.
template <class F>
void CExcel::ForCellsIn(int firstRow, int lastRow, int firstCol, int lastCol, F&& f) {
  for (auto it = m_cells.lower_bound({firstRow, firstCol}); it != m_cells.end() && it->first.first <= lastRow; ++it)
    if (it->first.second >= firstCol && it->first.second <= lastCol) f(it->second);
}

void CExcel::SetWrapText(int firstRow, int lastRow, int firstCol, int lastCol) {
  ForCellsIn(firstRow, lastRow, firstCol, lastCol, [](Cell& cell) { cell.wrap = true; });
}

void CExcel::SetGeneralAlignment(int firstRow, int lastRow, int firstCol, int lastCol) {
  // Lifts the centring that SaveAs otherwise gives to a cell.
  ForCellsIn(firstRow, lastRow, firstCol, lastCol, [](Cell& cell) { cell.generalAlignment = true; });
}

bool CExcel::SaveAs(const std::string& linuxPath) const {
  lxw_workbook* book = workbook_new(linuxPath.c_str());
  if (!book) return false;
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
  std::map<std::tuple<CString, bool, bool>, lxw_format*> formats;
  auto formatOf = [&](const Cell& cell) {
    // A new map entry starts as null, which marks the first use of a combination. Cells with the
    // same format, wrapping and alignment then share one workbook format, which the workbook owns.
    lxw_format*& format = formats[{cell.numberFormat, cell.wrap, cell.generalAlignment}];
    if (!format) {
      format = workbook_add_format(book);
      if (!cell.generalAlignment) format_set_align(format, LXW_ALIGN_CENTER);
      if (cell.wrap) format_set_text_wrap(format);
      if (!cell.numberFormat.IsEmpty())
        format_set_num_format(format, ToUtf8(std::u16string_view(cell.numberFormat)).c_str());
    }
    return format;
  };
  // Columns get the look of a default Cell, so positions missing from m_cells match the rest.
  worksheet_set_column(sheet, 0, kMaxColumn - 1, kColumnWidth, formatOf(Cell()));
  for (const auto& [key, cell] : m_cells) {
    const lxw_row_t row = static_cast<lxw_row_t>(key.first - 1);
    const lxw_col_t col = static_cast<lxw_col_t>(key.second - 1);
    lxw_format* format = formatOf(cell);
    // The kind of value picks the library call. Currency is stored as an integer scaled by 10000,
    // so 125000 is written as 12.5. Dates go out as plain day numbers and show as dates only
    // through their number format.
    const _variant_t& v = cell.value;
    if (v.IsEmptyOrNull()) worksheet_write_blank(sheet, row, col, format);
    else if (v.Type() == VT_BOOL) worksheet_write_boolean(sheet, row, col, v.Bool(), format);
    else if (v.Type() == VT_BSTR) worksheet_write_string(sheet, row, col, ToUtf8(std::u16string_view(v.Text())).c_str(), format);
    else if (v.IsInteger()) worksheet_write_number(sheet, row, col, v.IsUnsigned() ? static_cast<double>(v.UInt64()) : static_cast<double>(v.Int64()), format);
    else if (v.Type() == VT_CY) worksheet_write_number(sheet, row, col, static_cast<double>(v.Int64()) / 10000, format);
    else if (v.IsFloating() || v.Type() == VT_DATE) worksheet_write_number(sheet, row, col, v.Double(), format);
    else worksheet_write_string(sheet, row, col, ToUtf8(std::u16string_view(ValueText(v))).c_str(), format);
  }
  // Closing is what writes the file and frees the workbook with its formats, so its result decides
  // whether the export succeeded.
  return workbook_close(book) == LXW_NO_ERROR;
}

bool CExcel::Show() {
  CFileDialog dialog(FALSE, u"xlsx", NewExportName(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     u"工作簿 (*.xlsx)|*.xlsx||");
  dialog.SetInitialDir(FromUtf8(g_get_home_dir()));
  // False covers both a cancelled dialog and a failed write; true means the file was saved, even
  // if no program opened it.
  if (dialog.DoModal() != IDOK) return false;
  const CString path = dialog.GetPathName();
  // The converted path is used for writing and opening the file, while the message below shows the
  // dialog's own form.
  const std::string linuxPath = ToLinuxPath(path.Str());
  if (!SaveAs(linuxPath)) {
    AfxMessageBox(u"导出失败", MB_OK);
    return false;
  }
  // A desktop without a program for workbooks still has the file; the user
  // is told where it is.
  const DocumentOpener opener = CurrentDocumentOpener();
  if (opener.canOpen(kXlsxContentType) && opener.open(linuxPath, kXlsxContentType) == OpenResult::Opened)
    return true;
  CString saved;
  saved.Format(u"已导出到 %s", path.GetString());
  AfxMessageBox(saved, MB_OK);
  return true;
}

}  // namespace Qn::Core
