// An XML table document of the data service on outside bytes, read for the
// meaning "holder". Nothing leaves the reader; every column has a type that
// normalisation gives and a column holds; rows come only with columns and
// each cell reads back; a table read again over a filled one reads the same;
// a meaning in capitals matches no table, as meanings are compared lower-cased.
#include <cstdint>
#include <string>

#include "core/table/Table.h"
#include "data/securities/XmlTable.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/tests/TempFolder.h"

namespace {

using Qn::Core::Table;
using Qn::Core::tagDataType;

const TempFolder& Folder() {
  static const TempFolder folder;
  return folder;
}

// The column types normalisation can give that a column holds.
bool IsPromisedType(tagDataType type) {
  using namespace Qn::Core;
  for (const tagDataType promised : {dtype_bool, dtype_char, dtype_int4, dtype_int8, dtype_uint8, dtype_double,
                                     dtype_rowversion, dtype_qndatetime, dtype_val_string})
    if (type == promised)
      return true;
  return false;
}

bool SameShape(const Table& a, const Table& b) {
  if (a.GetColCount() != b.GetColCount() || a.GetRowCount() != b.GetRowCount())
    return false;
  for (uint32_t col = 0; col < a.GetColCount(); ++col)
    if (a.GetColType(col) != b.GetColType(col))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Folder().WriteFile("table.xml", std::string(reinterpret_cast<const char*>(data), size));
  const CString path = Folder().Windows(u"table.xml");

  Table table;
  Qn::Data::ParseXmlTable(u"holder", path, table);
  FUZZ_CHECK(table.GetColCount() > 0 || table.GetRowCount() == 0, "rows without columns");
  for (uint32_t col = 0; col < table.GetColCount(); ++col) {
    FUZZ_CHECK(IsPromisedType(table.GetColType(col)), "a column of a type the head does not promise");
    for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
      CString text;
      table.GetCellString(col, row, text);
    }
  }

  Table again;
  again.AddCol(Qn::Core::dtype_val_string, false);
  again.AddRow(2);
  Qn::Data::ParseXmlTable(u"holder", path, again);
  FUZZ_CHECK(SameShape(table, again), "a table read over a filled one differs");

  Qn::Data::ParseXmlTable(u"Holder", path, again);
  FUZZ_CHECK(again.GetColCount() == 0 && again.GetRowCount() == 0, "a meaning in capitals matched a table");
  return 0;
}
