#pragma once
// The bonus table ("BONUS_"): stock dividends and bonus shares (26), fund
// dividends and reinvestments (30 to 32) and fund share splits (34), keyed by
// (F_DATE, F_ID): two securities may share a stamp, one security may not.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/base/CString.h"
#include "portfolio/ledger/db/CEventDataTab.h"

namespace Qn::AM::GL {

struct CBonusTabRow {
  // A new or emptied row's cash: 1e-7 as a single-precision constant, so a
  // row no Select filled carries 1.0000000116860974e-7, not 0.
  static constexpr double kEmptyCash = static_cast<double>(1e-7f);
  // Whether the cash pays nothing: 0, or the empty cash that rows stored
  // without a cash hold. The empty cash lies just above 1e-7 and its stored
  // text rounds, so the bound is a millionth, far below any payment.
  static bool PaysNoCash(double cash) { return std::fabs(cash) < 1e-6; }

  CString date;              // F_DATE
  int32_t registerDate = 0;  // F_REGISTER_DATE, yyyymmdd
  int32_t type = 0;          // F_TYPE
  int32_t securityId = 0;    // F_ID
  double oldShares = 0;      // F_OLD_SHARES: shares entitled
  double shares = 0;         // F_SHARES: shares received or reinvested
  double cash = kEmptyCash;  // F_CASHS
  CString remark;            // F_REMARK
};

class CBonusTab : public CEventDataTab {
 public:
  explicit CBonusTab(const CString& tableName = CString()) : CEventDataTab(tableName) {}

  void GetColDefs(CTableDef& def) const override;
  CString GetNamePrefix() const override { return u"BONUS_"; }

  // Refused without a date. Shares and cash are stored at full precision.
  bool Insert(const CBonusTabRow& row);
  bool Delete(const CString& dateTime, int32_t securityId);
  // Empties the row, then fills it from the record of (stamp, security);
  // false unless exactly one row came back.
  bool Select(const CString& dateTime, int32_t securityId, CBonusTabRow& row) const;
  // Appends the reinvestments (type 32) in time order.
  bool SelectReinvestments(std::vector<CBonusTabRow>& rows) const;
  // Appends the rows of the type after the stamp, in time order.
  bool SelectOfTypeAfter(int32_t type, const CString& dateTime, std::vector<CBonusTabRow>& rows) const;
};

}  // namespace Qn::AM::GL
