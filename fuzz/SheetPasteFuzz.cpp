// Pasted text from outside (the clipboard, exported tables) as the in-memory
// sheet reads it. Into text-formatted cells every field lands as it was
// read, so writing the cells back as quoted fields, their quotes doubled,
// and pasting that gives the same cells.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/table/CExcel.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"

namespace {

using Qn::Core::CExcel;

void FormatAsText(CExcel& sheet, int rows, int cols) {
  for (int col = 1; col <= cols; ++col) sheet.SetColDataType(1, rows, col, Qn::Core::dtype_val_unic_string, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks text-formatted cells; the rest is the text, kept
  // short so that the grid it may cover stays small.
  if (size < 1 || size > 1024) return 0;
  const bool asText = data[0] & 1;
  const CString text = FromUtf8(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  const std::u16string_view units = text.View();
  const int rows = std::min<int>(static_cast<int>(std::count(units.begin(), units.end(), u'\n') +
                                                  std::count(units.begin(), units.end(), u'\r')) + 1,
                                 CExcel::kMaxRow);
  const int cols = std::min<int>(static_cast<int>(std::count(units.begin(), units.end(), u'\t')) + 1,
                                 CExcel::kMaxColumn);
  CExcel sheet;
  if (asText) FormatAsText(sheet, rows, cols);
  sheet.PasteTo(text, 1, 1, false);
  if (!asText) return 0;

  CString quoted;
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= cols; ++col) {
      CString cell = sheet.GetItemDataAsString(row, col);
      FUZZ_CHECK(cell.Find(u'\r') < 0, "a cell holds a carriage return");
      if (col > 1) quoted.AppendChar(u'\t');
      if (cell.IsEmpty()) continue;
      cell.Replace(u"\"", u"\"\"");
      quoted += u"\"" + cell + u"\"";
    }
    quoted += u"\r\n";
  }
  CExcel again;
  FormatAsText(again, rows, cols);
  again.PasteTo(quoted, 1, 1, false);
  for (int row = 1; row <= rows; ++row)
    for (int col = 1; col <= cols; ++col)
      FUZZ_CHECK(again.GetItemDataAsString(row, col) == sheet.GetItemDataAsString(row, col),
                 "a quoted cell does not come back");
  return 0;
}
