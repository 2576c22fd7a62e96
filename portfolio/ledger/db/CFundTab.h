#pragma once
// An account's cash table: deposits into and withdrawals from the account's
// cash, one row per movement keyed by its moment to the second, replayed in
// date order when the account is rebuilt.
#include <cstdint>
#include <vector>

#include "platform/base/CString.h"
#include "portfolio/ledger/db/CEventDataTab.h"

namespace Qn::AM::GL {

// One cash row: the F_DATE text ("yyyy-mm-dd hh:mm:ss"), the type (0 cash in,
// 1 cash out), the positive amount and the remark.
struct CFundTabRow {
  CString date;
  int32_t type = 0;
  double sum = 0.0;
  CString remark;
};

class CFundTab : public CEventDataTab {
 public:
  CFundTab() = default;
  explicit CFundTab(const CString& tableName) : CEventDataTab(tableName) {}

  // F_DATE (key), F_TYPE, F_SUM, F_REMARK.
  void GetColDefs(CTableDef& def) const override;
  CString GetNamePrefix() const override { return u"FUND_"; }

  // Refused (false, nothing run) when unbound or the date text is empty; a
  // taken stamp fails on the key.
  bool Insert(const CFundTabRow& row);
  // Readers append to `rows` in date order and answer true, also when the
  // query fails; false only when unbound.
  bool SelectAfter(const CString& dateTime, std::vector<CFundTabRow>& rows) const;
  bool SelectAll(std::vector<CFundTabRow>& rows) const;
  // The earliest row; false and `row` untouched unless exactly one came back.
  bool SelectFirst(CFundTabRow& row) const;
};

}  // namespace Qn::AM::GL
