/*
 * Reads cells back from an .xlsx file with plain string searches instead of an XML parser.
 * ReadXlsxParts unzips the first sheet, the styles and the shared strings; Elements, Attribute and
 * Inner then cut tags, attributes and text out of them. A cell refers to the other two parts by
 * index: its value may be a position in the shared strings, and its style is a position in the
 * list of cell formats. Both public readers follow those indexes and return an empty map when the
 * file does not open.
 */
#include "core/tests/XlsxReader.h"

#include <unzip.h>

#include <ostream>
#include <vector>

namespace Qn::Core::test {

namespace {

// Returns an empty string for an entry that is absent or cannot be opened, so a workbook without
// shared strings still reads.
std::string ZipEntryText(unzFile zip, const char* name) {
  std::string content;
  if (unzLocateFile(zip, name, 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) return content;
  char buffer[4096];
  for (int n; (n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;) content.append(buffer, static_cast<size_t>(n));
  unzCloseCurrentFile(zip);
  return content;
}

// The elements named tag (their text from '<' to the closing '>' or end tag).
std::vector<std::string> Elements(const std::string& xml, const std::string& tag) {
  std::vector<std::string> found;
  for (size_t at = xml.find("<" + tag); at != std::string::npos; at = xml.find("<" + tag, at + 1)) {
    // The character after the name must end it. Otherwise a search for "c" would also find "<col",
    // and "numFmt" would find its container "<numFmts".
    const char next = xml[at + tag.size() + 1];
    if (next != ' ' && next != '>' && next != '/') continue;
    const size_t close = xml.find('>', at);
    // A self-closing element ends at its own '>'. Otherwise the end tag is included, 3 being the
    // length of "</" and ">" together: in "<v>5</v>" the end tag starts at 4, so end is 4 + 1 + 3
    // = 8.
    size_t end = close + 1;
    if (xml[close - 1] != '/') end = xml.find("</" + tag + ">", at) + tag.size() + 3;
    found.push_back(xml.substr(at, end - at));
  }
  return found;
}

std::string Attribute(const std::string& element, const std::string& name) {
  const size_t at = element.find(" " + name + "=\"");
  // A match behind the first '>' belongs to a child element and does not count.
  if (at == std::string::npos || at > element.find('>')) return {};
  const size_t first = at + name.size() + 3;
  return element.substr(first, element.find('"', first) - first);
}

std::string Inner(const std::string& element, const std::string& tag) {
  const auto inner = Elements(element, tag);
  if (inner.empty()) return {};
  const size_t first = inner[0].find('>') + 1;
  // In "<v>5</v>" first is 3 and the last '<' is at 4, leaving "5". In "<t/>" the character at
  // first - 2 is the slash, which means there is no text.
  return inner[0].back() == '>' && inner[0][first - 2] == '/' ? std::string()
                                                               : inner[0].substr(first, inner[0].rfind('<') - first);
}

struct XlsxParts {
  bool read = false;
  std::string sheet, styles, strings;
};

// The read flag tells a file that did not open from one that merely lacks an entry.
XlsxParts ReadXlsxParts(const std::string& path) {
  XlsxParts parts;
  unzFile zip = unzOpen(path.c_str());
  if (!zip) return parts;
  parts.read = true;
  parts.sheet = ZipEntryText(zip, "xl/worksheets/sheet1.xml");
  parts.styles = ZipEntryText(zip, "xl/styles.xml");
  parts.strings = ZipEntryText(zip, "xl/sharedStrings.xml");
  unzClose(zip);
  return parts;
}

// The cell's entry of the style sheet's cell formats; null for none.
const std::string* CellXf(const std::vector<std::string>& xfs, const std::string& cell) {
  const std::string style = Attribute(cell, "s");
  // A cell without a style uses format 0. The pointer returned refers into xfs, which must outlive
  // it.
  const size_t index = style.empty() ? 0 : std::stoul(style);
  return index < xfs.size() ? &xfs[index] : nullptr;
}

}  // namespace

void PrintTo(const XlsxCell& cell, std::ostream* out) {
  *out << (cell.text ? "text " : "") << '"' << cell.value << "\" as " << cell.format;
}

void PrintTo(const XlsxAlignment& alignment, std::ostream* out) {
  *out << (alignment.horizontal.empty() ? "general" : alignment.horizontal) << (alignment.wrap ? ", wrapped" : "");
}

std::map<std::string, XlsxCell> ReadXlsxCells(const std::string& path) {
  std::map<std::string, XlsxCell> cells;
  const auto [read, sheet, styles, strings] = ReadXlsxParts(path);
  if (!read) return cells;
  std::vector<std::string> shared;
  for (const auto& si : Elements(strings, "si")) shared.push_back(Inner(si, "t"));
  // Built-in number formats have ids but no entry in the style sheet, so the ones needed are
  // listed here; the loop below adds the formats that the file defines itself.
  std::map<std::string, std::string> codes = {{"0", "General"}, {"3", "#,##0"}, {"9", "0%"}, {"10", "0.00%"}, {"49", "@"}};
  for (const auto& f : Elements(styles, "numFmt")) codes[Attribute(f, "numFmtId")] = Attribute(f, "formatCode");
  // The search is narrowed to cellXfs first because cellStyleXfs holds xf elements too, and they
  // would shift the indexes. A style sheet without cellXfs throws from at(0).
  const auto xfs = Elements(Elements(styles, "cellXfs").at(0), "xf");
  for (const auto& c : Elements(sheet, "c")) {
    XlsxCell cell;
    cell.text = Attribute(c, "t") == "s";
    const std::string value = Inner(c, "v");
    cell.value = cell.text ? shared.at(std::stoul(value)) : value;
    const std::string* xf = CellXf(xfs, c);
    cell.format = xf ? codes[Attribute(*xf, "numFmtId")] : "General";
    cells[Attribute(c, "r")] = cell;
  }
  return cells;
}

std::map<std::string, XlsxAlignment> ReadXlsxAlignments(const std::string& path) {
  std::map<std::string, XlsxAlignment> cells;
  const XlsxParts parts = ReadXlsxParts(path);
  if (!parts.read) return cells;
  const auto xfs = Elements(Elements(parts.styles, "cellXfs").at(0), "xf");
  for (const auto& c : Elements(parts.sheet, "c")) {
    // Indexing the map creates the entry at once, so a cell without an alignment is still listed,
    // with the defaults.
    XlsxAlignment& cell = cells[Attribute(c, "r")];
    const std::string* xf = CellXf(xfs, c);
    const auto alignment = xf ? Elements(*xf, "alignment") : std::vector<std::string>();
    if (alignment.empty()) continue;
    cell.horizontal = Attribute(alignment[0], "horizontal");
    cell.wrap = Attribute(alignment[0], "wrapText") == "1";
  }
  return cells;
}

}  // namespace Qn::Core::test
