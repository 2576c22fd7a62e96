#pragma once
// Reads back a written .xlsx file's cells: their value as stored (shared
// strings resolved), their number format's code and their alignment.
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

struct XlsxAlignment {
  std::string horizontal;  // empty: general
  bool wrap = false;
  bool operator==(const XlsxAlignment&) const = default;
};

void PrintTo(const XlsxCell& cell, std::ostream* out);
void PrintTo(const XlsxAlignment& alignment, std::ostream* out);

// Cells by their A1 address; empty when the file cannot be read.
std::map<std::string, XlsxCell> ReadXlsxCells(const std::string& path);
std::map<std::string, XlsxAlignment> ReadXlsxAlignments(const std::string& path);

}  // namespace Qn::Core::test
