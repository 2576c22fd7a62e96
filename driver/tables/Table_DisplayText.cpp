// The display table's cell texts and its export to a workbook.
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/table/CellRead.h"
#include "driver/tables/DisplayText.h"
#include "driver/tables/Table_Display.h"

namespace Qn::Core {

namespace {

struct Look {
  tagEnumFormatStyle style;
  int precise;
  double ratio;
};

// Integers: money groups every digit; 32-bit integers show as dates in the
// date style; otherwise plain, unsigned values as unsigned.
template <class Int>
size_t StyledIntegerText(char* out, Int value, tagEnumFormatStyle style) {
  if (style == FORMAT_STYLE_MONEY && sizeof(Int) >= 4) return DisplayText::IntegerFinance(out, value);
  if (style == FORMAT_STYLE_DATE && sizeof(Int) == 4) return DisplayText::Date(out, static_cast<int32_t>(value));
  return DisplayText::Integer(out, value);
}

// A figure (already divided by the ratio) by the style; 0 characters for
// one that arithmetic cannot give, such as a division by a zero ratio.
size_t FigureText(char* out, double value, const Look& look) {
  if (!std::isfinite(value)) return 0;
  switch (look.style) {
    case FORMAT_STYLE_MONEY: return DisplayText::Finance(out, value, look.precise);
    case FORMAT_STYLE_PERCENT: return DisplayText::Percent(out, value, look.precise);
    default: return DisplayText::Fixed(out, value, look.precise);
  }
}

// The cell's characters; 0 for an empty cell.
template <class T>
size_t ValueText(char* out, T value, const Look& look) {
  if (IsEmptyCell(value)) return 0;
  if constexpr (std::is_same_v<T, float>)
    return FigureText(out, value, look);  // floats are never divided by the ratio
  else if constexpr (std::is_same_v<T, double>)
    return FigureText(out, value / look.ratio, look);
  else
    return StyledIntegerText(out, value, look.style);
}

template <class T>
size_t CellText(const Table& table, const ColumnInfo& info, uint32_t row, const Look& look, char* out) {
  T value{};
  ReadCell(table, info, row, value);
  return ValueText(out, value, look);
}

Look LookOf(const DisplayColInfo* setting) {
  return setting ? Look{setting->GetFormatStyle(), setting->GetPrecise(), setting->GetOutputItemRatio()}
                 : Look{FORMAT_STYLE_PLAIN, DisplayColInfo::kDefaultPrecise, DisplayColInfo::kDefaultRatio};
}

// A number cell's characters by its element type; none for another type.
std::optional<size_t> NumberText(const Table& table, const ColumnInfo& info, uint32_t row, const Look& look,
                                 char* out) {
  switch (info.m_type) {
    case dtype_byte: return CellText<uint8_t>(table, info, row, look, out);
    case dtype_int2: return CellText<int16_t>(table, info, row, look, out);
    case dtype_uint2: return CellText<uint16_t>(table, info, row, look, out);
    case dtype_int4: return CellText<int32_t>(table, info, row, look, out);
    case dtype_uint4: return CellText<uint32_t>(table, info, row, look, out);
    case dtype_int8: return CellText<int64_t>(table, info, row, look, out);
    case dtype_uint8: return CellText<uint64_t>(table, info, row, look, out);
    case dtype_float: return CellText<float>(table, info, row, look, out);
    case dtype_double:
    case dtype_decimal: return CellText<double>(table, info, row, look, out);
    default: return std::nullopt;
  }
}

}  // namespace

size_t Table_Display::GetNumberText(uint32_t col, uint32_t row, char* out) const {
  if (col >= GetColCount() || row >= GetRowCount()) return 0;
  return NumberText(*this, *m_columns[col], row, LookOf(Setting(col)), out).value_or(0);
}

void Table_Display::GetCellString(uint32_t col, uint32_t row, CString& text) const {
  if (col >= GetColCount() || row >= GetRowCount()) return;
  const ColumnInfo& info = *m_columns[col];
  char buffer[DisplayText::kBufferSize];
  if (const std::optional<size_t> length = NumberText(*this, info, row, LookOf(Setting(col)), buffer)) {
    if (*length == 0)
      text = EMPTY_TEXT;
    else
      DisplayText::Assign(text, buffer, *length);
    return;
  }
  switch (info.m_type) {
    case dtype_bool: {
      bool value = false;
      ReadCell(*this, info, row, value);
      text = value ? u"是" : u"否";
      break;
    }
    case dtype_qndatetime: {
      COleDateTime value;
      ReadCell(*this, info, row, value);
      // The zero date-time is an empty cell here; other values print as the base table prints them.
      if (value.GetStatus() == COleDateTime::valid && value.m_dt == 0)
        text = EMPTY_TEXT;
      else
        Table::GetCellString(col, row, text);
      break;
    }
    // Characters, texts and 64-bit row versions print as the base table prints them.
    default: Table::GetCellString(col, row, text);
  }
}

namespace {

// Each column's number format in the sheet, as the grid shows it, on the
// rows below the titles.
void FormatColumns(CExcel& excel, const Table_Display& table) {
  // The sheet ends at its last row; rows past it are not pasted either.
  const int last = static_cast<int>(std::min<uint64_t>(uint64_t{table.GetRowCount()} + 1, CExcel::kMaxRow));
  for (uint32_t col = 0; col < table.GetColCount(); ++col) {
    const int sheetCol = static_cast<int>(col) + 1;
    const tagDataType type = table.GetColType(col);
    const tagEnumFormatStyle style = table.GetFormatStyle(col);
    if (type == dtype_qndatetime)
      excel.SetColDateTimeType(2, last, sheetCol);
    else if (style == FORMAT_STYLE_DATE && (type == dtype_int4 || type == dtype_uint4))
      excel.SetColDateType(2, last, sheetCol);
    else if (type != dtype_bool && type != dtype_char)
      excel.SetColDataType(2, last, sheetCol, type,
                           style == FORMAT_STYLE_PERCENT && type >= dtype_float && type <= dtype_decimal);
  }
}

}  // namespace

void Table_Display::ExportToExcel() {
  if (GetRowCount() == 0 || GetColCount() == 0) return;
  CString text;
  for (uint32_t col = 0; col < GetColCount(); ++col) {
    text += GetTitle(col);
    text += u"\t";
  }
  text += u"\r\n";
  text += TableToString();
  m_pExcel.reset();
  m_pExcel = std::make_unique<CExcel>();
  FormatColumns(*m_pExcel, *this);
  m_pExcel->PasteTo(text, 1, 1, true);
  m_pExcel->Show();
}

}  // namespace Qn::Core
