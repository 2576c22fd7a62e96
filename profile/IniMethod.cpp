/*
 * Moves settings between table and file with one profile call per row. Columns 0 and 1 must name
 * the setting beforehand, in both directions; loading changes column 2 alone.
 */
#include "profile/IniMethod.h"

#include "core/table/Table_ADO.h"
#include "platform/base/PrivateProfile.h"

namespace Qn::Core {

namespace {

constexpr DWORD kValueBufferSize = 1024;

}  // namespace

CString ReadIniValue(const CString& path, const CString& section, const CString& key) {
  CString value;
  // The size includes the terminating zero, hence 1023 characters at most.
  GetPrivateProfileString(section, key, u"", value.GetBuffer(kValueBufferSize), kValueBufferSize, path);
  value.ReleaseBuffer();
  return value;
}

bool IniMethod::SaveTable(Table_ADO* table) {
  bool written = true;
  for (uint32_t row = 0; row < table->GetRowCount(); ++row) {
    CString section, key, value;
    table->GetCellString(0, row, section);
    table->GetCellString(1, row, key);
    table->GetCellString(2, row, value);
    // The call stands left of &&, so an earlier failure does not skip this row's write.
    written = WritePrivateProfileString(section, key, value, GetPath()) && written;
  }
  return written;
}

bool IniMethod::LoadTable(Table_ADO* table) {
  for (uint32_t row = 0; row < table->GetRowCount(); ++row) {
    CString section, key;
    table->GetCellString(0, row, section);
    table->GetCellString(1, row, key);
    table->SetCell(2, row, ReadIniValue(GetPath(), section, key));
  }
  return true;
}

}  // namespace Qn::Core
