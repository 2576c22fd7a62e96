#include "profile/ArchiveFileMethod.h"

#include "core/table/Table_ADO.h"
#include "profile/ArchiveFileIO.h"

namespace Qn::Core {

namespace {

// Calls visit(column, value) for each stored column of row 0 with the value
// written for a missing row: an integer, or a text.
template <class Visit>
void ForEachStoredColumn(const Table_ADO& table, Visit visit) {
  for (uint32_t col = 0; col < table.GetColCount(); ++col) {
    const tagDataType type = table.GetColType(col);
    if (type == dtype_int4)
      visit(col, int32_t{INT32_MIN});
    else if (type >= dtype_val_binary && type <= dtype_val_unic_string)
      visit(col, CString(u"--"));
  }
}

}  // namespace

bool ArchiveFileMethod::SaveTable(Table_ADO* table) {
  return StoreArchiveFile(GetPath(), true, [table](CArchive& ar) {
    ForEachStoredColumn(*table, [&](uint32_t col, auto value) {
      table->GetCell(col, 0, value);
      ar << value;
    });
  });
}

bool ArchiveFileMethod::LoadTable(Table_ADO* table) {
  // Read into a copy, so that a file that ends early leaves the table as it was.
  Table_ADO loaded(*table);
  const bool read = LoadArchiveFile(GetPath(), true, [&loaded](CArchive& ar, ULONGLONG) {
    ForEachStoredColumn(loaded, [&](uint32_t col, auto value) {
      ar >> value;
      loaded.SetCell(col, 0, value);
    });
    return true;
  });
  if (!read)
    return false;
  static_cast<Table&>(*table) = loaded;
  // Read once: the hand-over must not serve a second start.
  try {
    CFile::Remove(GetPath());
  } catch (const CFileException&) {
  }
  return true;
}

}  // namespace Qn::Core
