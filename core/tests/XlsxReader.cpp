#include "core/tests/XlsxReader.h"

#include <unzip.h>

#include <ostream>
#include <vector>

namespace Qn::Core::test {

namespace {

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
    const char next = xml[at + tag.size() + 1];
    if (next != ' ' && next != '>' && next != '/') continue;
    const size_t close = xml.find('>', at);
    size_t end = close + 1;
    if (xml[close - 1] != '/') end = xml.find("</" + tag + ">", at) + tag.size() + 3;
    found.push_back(xml.substr(at, end - at));
  }
  return found;
}

std::string Attribute(const std::string& element, const std::string& name) {
  const size_t at = element.find(" " + name + "=\"");
  if (at == std::string::npos || at > element.find('>')) return {};
  const size_t first = at + name.size() + 3;
  return element.substr(first, element.find('"', first) - first);
}

std::string Inner(const std::string& element, const std::string& tag) {
  const auto inner = Elements(element, tag);
  if (inner.empty()) return {};
  const size_t first = inner[0].find('>') + 1;
  return inner[0].back() == '>' && inner[0][first - 2] == '/' ? std::string()
                                                               : inner[0].substr(first, inner[0].rfind('<') - first);
}

}  // namespace

void PrintTo(const XlsxCell& cell, std::ostream* out) {
  *out << (cell.text ? "text " : "") << '"' << cell.value << "\" as " << cell.format;
}

std::map<std::string, XlsxCell> ReadXlsxCells(const std::string& path) {
  std::map<std::string, XlsxCell> cells;
  unzFile zip = unzOpen(path.c_str());
  if (!zip) return cells;
  const std::string sheet = ZipEntryText(zip, "xl/worksheets/sheet1.xml");
  const std::string styles = ZipEntryText(zip, "xl/styles.xml");
  const std::string strings = ZipEntryText(zip, "xl/sharedStrings.xml");
  unzClose(zip);
  std::vector<std::string> shared;
  for (const auto& si : Elements(strings, "si")) shared.push_back(Inner(si, "t"));
  std::map<std::string, std::string> codes = {{"0", "General"}, {"3", "#,##0"}, {"9", "0%"}, {"10", "0.00%"}, {"49", "@"}};
  for (const auto& f : Elements(styles, "numFmt")) codes[Attribute(f, "numFmtId")] = Attribute(f, "formatCode");
  std::vector<std::string> xfs;
  for (const auto& xf : Elements(Elements(styles, "cellXfs").at(0), "xf")) xfs.push_back(Attribute(xf, "numFmtId"));
  for (const auto& c : Elements(sheet, "c")) {
    XlsxCell cell;
    cell.text = Attribute(c, "t") == "s";
    const std::string value = Inner(c, "v");
    cell.value = cell.text ? shared.at(std::stoul(value)) : value;
    const std::string style = Attribute(c, "s");
    const size_t index = style.empty() ? 0 : std::stoul(style);
    cell.format = index < xfs.size() ? codes[xfs[index]] : "General";
    cells[Attribute(c, "r")] = cell;
  }
  return cells;
}

}  // namespace Qn::Core::test
