// A ledger table file on outside bytes (a dump folder's or an imported
// archive's), read by the four readers under the table name "UT_B". Nothing
// leaves the readers; the column definitions and the rows agree on the column
// count; a file the readers accept, written again with its own definitions,
// reads back the same cells.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/base/tests/TempFolder.h"
#include "portfolio/ledger/datamanage/CXmlTableFile.h"

namespace {

using Qn::AM::DataManage::CXmlTableFile;
using Qn::Core::Table;

const TempFolder& Folder() {
  static const TempFolder folder;
  return folder;
}

// Blank text between elements is dropped by the XML reader, so a cell of
// blanks alone reads as empty.
CString Cell(const Table& table, uint32_t col, uint32_t row) {
  CString text;
  table.GetCell(col, row, text);
  for (const char16_t c : std::u16string_view(text))
    if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') return text;
  return CString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Folder().WriteFile("table.xml", std::string(reinterpret_cast<const char*>(data), size));
  const CXmlTableFile file(Folder().Windows(u"table.xml"), u"UT_B");

  Qn::AM::GL::CTableDef def;
  const int defsRead = file.ReadColDefs(def);
  Table rows;
  const int rowsRead = file.ReadRows(rows);
  FUZZ_CHECK(rowsRead != 1 || defsRead == 1, "rows read from a file whose header was refused");
  std::vector<CString> column;
  std::vector<CString> lookup = {u"F_NAME", u"F_ID"};
  file.ReadColumn(u"F_ID", column);
  file.LookupRow(u"F_ID", u"1", lookup);
  FUZZ_CHECK(lookup.size() == 2, "the lookup changed the number of values");
  if (defsRead != 1 || rowsRead != 1) return 0;
  FUZZ_CHECK(def.columns.GetSize() <= Qn::AM::DataManage::kMaxFileColumns, "too many column definitions");
  if (static_cast<uint32_t>(def.columns.GetSize()) != rows.GetColCount() || rows.GetColCount() == 0) return 0;

  const CXmlTableFile copy(Folder().Windows(u"copy.xml"), u"UT_B");
  FUZZ_CHECK(copy.WriteTable(rows, def) == 1, "accepted rows could not be written");
  Table again;
  FUZZ_CHECK(copy.ReadRows(again) == 1, "a written file was refused");
  FUZZ_CHECK(again.GetColCount() == rows.GetColCount() && again.GetRowCount() == rows.GetRowCount(),
             "a written file read back in another shape");
  for (uint32_t row = 0; row < rows.GetRowCount(); ++row)
    for (uint32_t col = 0; col < rows.GetColCount(); ++col)
      FUZZ_CHECK(Cell(rows, col, row) == Cell(again, col, row), "a cell changed on its way through a file");
  return 0;
}
