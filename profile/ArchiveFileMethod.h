#pragma once
// The one-row archive strategy: row 0 of the table, column by column, as
// 32-bit integers (element type 5) and archive texts (element types 17 to
// 20); other columns are not stored. The file is the login hand-over with
// its passwords: it is written readable by its owner only, read only when no
// one else may have written it, and deleted once it has been read.
#include "profile/AccessMethod.h"

namespace Qn::Core {

class ArchiveFileMethod : public AccessMethod {
 public:
  // Replaces the file. A table without row 0 writes -2147483648 for each
  // integer and "--" for each text. False when the file cannot be written.
  bool SaveTable(Table_ADO* table) override;
  // False when the file is missing, not the current user's own, or ends
  // early (then it stays and the table is as it was). After a complete read
  // the file is deleted.
  bool LoadTable(Table_ADO* table) override;
};

}  // namespace Qn::Core
