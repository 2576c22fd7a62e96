#pragma once
// The rights table ("RIGHT_"): rights issues (type 27), keyed by (F_DATE,
// F_ID).
#include <cstdint>

#include "platform/base/CString.h"
#include "portfolio/ledger/db/CEventDataTab.h"

namespace Qn::AM::GL {

struct CRightTabRow {
  CString date;              // F_DATE
  int32_t registerDate = 0;  // F_REGISTER_DATE, yyyymmdd
  int32_t type = 0;          // F_TYPE
  int32_t securityId = 0;    // F_ID
  double oldShares = 0;      // F_OLD_SHARES: shares the rights are based on
  double condShares = 0;     // F_COUND_SHARES: shares the holder may subscribe
  double realShares = 0;     // F_REAL_SHARES: shares subscribed
  double price = 0;          // F_PRICE: subscription price
  CString remark;            // F_REMARK
};

class CRightTab : public CEventDataTab {
 public:
  explicit CRightTab(const CString& tableName = CString()) : CEventDataTab(tableName) {}

  void GetColDefs(CTableDef& def) const override;
  CString GetNamePrefix() const override { return u"RIGHT_"; }

  // Refused without a date. The price is stored at full precision.
  bool Insert(const CRightTabRow& row);
};

}  // namespace Qn::AM::GL
