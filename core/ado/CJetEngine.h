#pragma once
// CJetEngine: maintenance of a database file.
#include "core/ado/AdoForward.h"
#include "platform/base/CString.h"

class CJetEngine {
 public:
  virtual ~CJetEngine() = default;

  // Writes a compacted copy of the database that the source connection
  // string names to the file that the destination one names, which must not
  // exist yet (or be empty). 1 on success, else 0.
  static int CompactDatabase(const CString& source, const CString& destination);
  // SQLite reads every change at the start of each transaction, so there is
  // no cache to refresh: 1 for an open connection, else 0.
  static int RefreshCache(ADODB::Connection* connection);
};
