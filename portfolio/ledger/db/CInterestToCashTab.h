#pragma once
// The interest-settlement table ("INTERESTTOCASH_"): the days on which accrued
// cash interest was paid into the account's cash (type 25).
#include <cstdint>

#include "platform/base/CString.h"
#include "portfolio/ledger/db/CEventDataTab.h"

namespace Qn::AM::GL {

struct CInterestToCashTabRow {
  CString date;         // F_DATE
  int32_t type = 0;     // F_TYPE
  double interest = 0;  // F_INTEREST
  CString remark;       // F_REMARK
};

class CInterestToCashTab : public CEventDataTab {
 public:
  explicit CInterestToCashTab(const CString& tableName = CString()) : CEventDataTab(tableName) {}

  void GetColDefs(CTableDef& def) const override;
  CString GetNamePrefix() const override { return u"INTERESTTOCASH_"; }

  // Refused without a date.
  bool Insert(const CInterestToCashTabRow& row);
  bool DeleteAt(const CString& dateTime);
};

}  // namespace Qn::AM::GL
