#pragma once
// The queries over an account's state tables: its holdings and its daily
// history outline. Each needs the account's loaded details, whose table
// names they read; without them GetSQL is empty.
#include <cstdint>

#include "portfolio/app/queries/CBasicQuery.h"

namespace Qn::AM::OpFn {

// F_DATE, F_TOTALCASH, F_STOCKVALUE, F_ASSETSHARES of the outline rows from
// the start date's 00:00:00 to the end date's 23:59:59, oldest first (the
// NAV growth takes the first row as its base).
class CHisNAVQuery : public CBasicQuery {
 public:
  // Dates yyyymmdd; a null account binds the current one on the first GetSQL.
  CHisNAVQuery(LC::CAssetAccount* account, int32_t startDate, int32_t endDate)
      : m_account(account), m_startDate(startDate), m_endDate(endDate) {}
  CString GetSQL() override;

 private:
  LC::CAssetAccount* m_account;
  int32_t m_startDate;
  int32_t m_endDate;
};

// F_DATE, F_TOTALCASH, F_STOCKVALUE of the outline rows from the server's
// now 365 days back, oldest first.
class CHistoryValueQuery : public CBasicQuery {
 public:
  explicit CHistoryValueQuery(LC::CAssetAccount* account = nullptr) : m_account(account) {}
  CString GetSQL() override;

 private:
  LC::CAssetAccount* m_account;
};

// The current account's holdings with shares: F_SECURITIES_ID, F_NUMBER,
// F_AVERAGE_BUY_PRICE, F_COST_PRICE, F_HIS_PROFIT.
class CHoldInfoQuery : public CBasicQuery {
 public:
  CString GetSQL() override;
};

}  // namespace Qn::AM::OpFn
