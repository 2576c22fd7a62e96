#pragma once
// The whole-table archive strategy. Layout: column count C and row count R
// (32-bit); unless both are 0, the R arrangement entries (32-bit, layout row
// 0 first); unless C is 0, per column its element type (32-bit), its field
// name (archive text) and its R cells in layout order as archived cell values.
// A reader puts the cells in that order and then applies the arrangement.
#include "profile/AccessMethod.h"

namespace Qn::Core {

class ArchiveTableMethod : public AccessMethod {
 public:
  // Replaces the file with the table, its cells in layout order behind the
  // identity arrangement. False when the file cannot be written.
  bool SaveTable(Table_ADO* table) override;
  // Replaces the table's content with the file's. A missing or damaged file
  // (counts beyond its size, an arrangement that is not a permutation of the
  // rows, a column type tables refuse, an early end) fails and leaves the
  // table as it was.
  bool LoadTable(Table_ADO* table) override;
};

}  // namespace Qn::Core
