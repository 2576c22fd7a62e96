#pragma once
// The INI strategy: a table of three text columns (section, key, value),
// one row per setting, in a private-profile file.
#include "profile/AccessMethod.h"

namespace Qn::Core {

// The value under the section and key of the INI file: at most 1023
// characters, empty when missing.
CString ReadIniValue(const CString& path, const CString& section, const CString& key);

class IniMethod : public AccessMethod {
 public:
  // Writes every row's value under its section and key (creating the file,
  // section or key as needed). False when a write failed; the other rows
  // are still written.
  bool SaveTable(Table_ADO* table) override;
  // Reads every row's value (at most 1023 characters, empty when missing)
  // into its value cell. A missing file is not an error.
  bool LoadTable(Table_ADO* table) override;
};

}  // namespace Qn::Core
