#pragma once
// The base of the per-account tables that record asset events, one row per
// event keyed by its moment to the second (F_DATE, "yyyy-mm-dd hh:mm:ss").
// Bound to a recorded name, a plain CEventDataTab is also the handle through
// which any event table is probed and pruned by stamp and type. Every derived
// table has F_DATE first in its key; all but the two history tables have
// F_TYPE.
#include "portfolio/ledger/db/CDataTab.h"

namespace Qn::AM::GL {

class CEventDataTab : public CDataTab {
 public:
  explicit CEventDataTab(const CString& tableName = CString()) : CDataTab(tableName) {}

  // F_DATE (key), F_TYPE, F_REMARK: only a table made through this class.
  void GetColDefs(CTableDef& def) const override;
  CString GetNamePrefix() const override { return u"DEFAULT_"; }

  // Deletes the rows of the type at the stamp.
  bool DeleteByTypeAndDate(int type, const CString& dateTime);
  // Deletes the rows strictly after the stamp.
  bool DeleteAfter(const CString& dateTime);
  // Whether a row has the stamp; false when unbound or the query fails.
  bool ExistsAt(const CString& dateTime) const;
};

}  // namespace Qn::AM::GL
