#pragma once
// Reads back a written .xlsx file's cells: their value as stored (shared
// strings resolved) and their number format's code.
#include <iosfwd>
#include <map>
#include <string>

namespace Qn::Core::test {

struct XlsxCell {
  std::string value;
  bool text = false;
  std::string format;  // "General" when none
  bool operator==(const XlsxCell&) const = default;
};

void PrintTo(const XlsxCell& cell, std::ostream* out);

// Cells by their A1 address; empty when the file cannot be read.
std::map<std::string, XlsxCell> ReadXlsxCells(const std::string& path);

}  // namespace Qn::Core::test
