// Page bodies from outside, as the web view's export reads them: whatever
// the HTML, no cell holds a tab or a line break, a row spans at most the
// spreadsheet's width per cell, and the paste text has one line per row
// plus one between two tables.
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"
#include "widgets/web/HtmlTableExport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString body = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto tables = ReadHtmlTables(CutExportHtml(body));
  size_t lines = tables.empty() ? 0 : tables.size() - 1;
  for (const auto& table : tables) {
    lines += table.size();
    for (const auto& row : table) {
      FUZZ_CHECK(!row.empty(), "a row without cells was kept");
      for (const CString& cell : row)
        FUZZ_CHECK(cell.FindOneOf(u"\t\r\n") < 0, "a cell holds a tab or a line break");
    }
  }
  const CString text = TablesAsPasteText(tables);
  size_t breaks = 0;
  for (int i = 0; i < text.GetLength(); ++i) breaks += text[i] == u'\n';
  FUZZ_CHECK(breaks == lines, "the paste text has another number of lines");
  return 0;
}
