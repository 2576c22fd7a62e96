#pragma once
// The base of the per-account tables. Each account owns one table of every
// kind, named "UT_" + the kind's prefix + a stamp of the local creation time
// and a random number (UT_FUND_20120304_093005_007_512); the system tables
// record the names, which are never derived again.
#include <vector>

#include "core/ado/Variant.h"
#include "platform/base/CString.h"
#include "platform/base/SystemTime.h"
#include "portfolio/ledger/db/CCommonTab.h"
#include "portfolio/ledger/db/CQnAMRecordSet.h"

namespace Qn::AM::GL {

// Runs a SELECT into `result`, ignoring the connection's answer, so a failed
// query reads as an empty result; a null statement only empties `result`.
void QueryTable(const WCHAR* statement, CQnAMRecordSet& result);
void QueryTable(const WCHAR* statement, const std::vector<_variant_t>& values, CQnAMRecordSet& result);

// "UT_" + prefix + "yyyymmdd_hhmmss_mmm_r" (r of 100 to 1098, printed with at
// least three digits).
CString MakeDataTableName(const CString& prefix, const SYSTEMTIME& localTime, int random);

class CDataTab : public CCommonTab {
 public:
  // Writes the rows a new table starts with; none by default.
  virtual bool InsertDefaultRows() { return true; }
  // The kind's name prefix, ending with '_'.
  virtual CString GetNamePrefix() const = 0;

  // Binds a new name from the clock and rand() (seeded when the connection
  // opens), one that no table has yet. Used by Create.
  void GenerateName();
  // Only for an unbound object: creates the table under a generated name and
  // writes its default rows. The generated name stays bound when the CREATE
  // fails; when the default rows fail the table stays and the answer is false.
  bool Create();
  // Creates the table under the given name without default rows and binds it
  // on success; an empty name is Create().
  bool CreateWithName(const CString& name);
  // "Drop Table name"; unbinds on success only.
  bool Drop();
  // "delete from name".
  bool DeleteAll();

 protected:
  explicit CDataTab(const CString& tableName = CString()) : CCommonTab(tableName) {}

 private:
  bool CreateTable(const CString& name);
};

}  // namespace Qn::AM::GL
