#include "profile/ArchiveTableMethod.h"

#include <vector>

#include "core/table/Table_ADO.h"
#include "profile/ArchiveFileIO.h"

namespace Qn::Core {

namespace {

// The smallest archived column: a type and an 8-bit empty name; the smallest
// archived cell: code, 8-bit empty text, number, flag, day count, status.
constexpr uint64_t kMinColumnBytes = 4 + 1;
constexpr uint64_t kMinCellBytes = 4 + 1 + 8 + 1 + 8 + 4;

bool IsPermutation(const std::vector<uint32_t>& entries) {
  std::vector<bool> seen(entries.size());
  for (uint32_t entry : entries) {
    if (entry >= entries.size() || seen[entry])
      return false;
    seen[entry] = true;
  }
  return true;
}

// Reads the table; false for a damaged file, whose reading stops there.
bool ReadTable(CArchive& ar, uint64_t fileSize, Table_ADO& table) {
  int32_t columns = 0;
  int32_t rows = 0;
  ar >> columns >> rows;
  if (columns < 0 || rows < 0)
    return false;
  if (columns == 0 && rows == 0)
    return true;
  // Counts are checked against what the file can hold before anything is
  // allocated for them.
  uint64_t left = fileSize - 8;
  if (static_cast<uint64_t>(rows) > left / 4)
    return false;
  left -= 4 * static_cast<uint64_t>(rows);
  if (columns > 0 && static_cast<uint64_t>(columns) > left / (kMinColumnBytes + kMinCellBytes * rows))
    return false;

  std::vector<uint32_t> arrangement(static_cast<size_t>(rows));
  for (uint32_t& entry : arrangement)
    ar >> entry;
  if (!IsPermutation(arrangement))
    return false;

  for (int32_t col = 0; col < columns; ++col) {
    int32_t type = 0;
    CString fieldName;
    ar >> type >> fieldName;
    table.AddCol(static_cast<tagDataType>(type), fieldName);
    if (col == 0)
      table.AddRow(static_cast<uint32_t>(rows));
    for (int32_t row = 0; row < rows; ++row) {
      VariantData value;
      ar >> value;
      table.SetCell(static_cast<uint32_t>(col), static_cast<uint32_t>(row), value);
    }
  }
  // The stored arrangement, applied by moving layout rows: the cells went
  // into the identity layout.
  for (uint32_t row = 0; columns > 0 && row < arrangement.size(); ++row)
    table.MoveRow(table.LayoutToOriginal(arrangement[row]), row);
  return true;
}

}  // namespace

bool ArchiveTableMethod::SaveTable(Table_ADO* table) {
  return StoreArchiveFile(GetPath(), false, [table](CArchive& ar) {
    const uint32_t columns = table->GetColCount();
    const uint32_t rows = table->GetRowCount();
    ar << static_cast<int32_t>(columns) << static_cast<int32_t>(rows);
    if (columns == 0 && rows == 0)
      return;
    // The cells go out in layout order, so the layout they make is the
    // identity: a reload gives back the table as it is shown.
    for (uint32_t row = 0; row < rows; ++row)
      ar << row;
    for (uint32_t col = 0; col < columns; ++col) {
      ar << static_cast<int32_t>(table->GetColType(col)) << table->GetFieldName(col);
      for (uint32_t row = 0; row < rows; ++row) {
        VariantData value;
        table->GetCell(col, row, value);
        ar << value;
      }
    }
  });
}

bool ArchiveTableMethod::LoadTable(Table_ADO* table) {
  // Read apart, so that a damaged file leaves the table as it was.
  Table_ADO loaded(nullptr);
  if (!LoadArchiveFile(GetPath(), false,
                       [&loaded](CArchive& ar, ULONGLONG size) { return ReadTable(ar, size, loaded); }))
    return false;
  // The table part only: the table keeps its database.
  static_cast<Table&>(*table) = loaded;
  return true;
}

}  // namespace Qn::Core
