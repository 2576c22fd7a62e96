#pragma once
// The queries over an account's event tables: cash movements, bonuses,
// rights, interest and trades. A query made with a null account binds the
// login session's current account on its first GetSQL; the classes without
// an account take the current account each time.
#include "portfolio/app/queries/CBasicQuery.h"

namespace Qn::AM::OpFn {

// F_DATE, F_TYPE (0 in, 1 out), F_CHANGEDCASH, F_REMARK; newest first.
class CCashInOutInfoQuery : public CBasicQuery {
 public:
  explicit CCashInOutInfoQuery(LC::CAssetAccount* account = nullptr) : m_account(account) {}
  CString GetSQL() override;

 private:
  LC::CAssetAccount* m_account;
};

// Every column of the bonus table; newest first.
class CBonusInfoQuery : public CBasicQuery {
 public:
  CString GetSQL() override;
};

// Every column of the rights table; newest first.
class CRightInfoQuery : public CBasicQuery {
 public:
  CString GetSQL() override;
};

// Interest calculations and settlements: F_DATE, F_TYPE, F_CASH (usable cash
// after the event), F_INTEREST, F_REMARK; oldest first.
class CInterestInfoQuery : public CBasicQuery {
 public:
  explicit CInterestInfoQuery(LC::CAssetAccount* account = nullptr) : m_account(account) {}
  CString GetSQL() override;

 private:
  LC::CAssetAccount* m_account;
};

// Settlements with an amount: F_DATE, F_TYPE, F_INTEREST; oldest first.
class CInterestToCashInfoQuery : public CBasicQuery {
 public:
  explicit CInterestToCashInfoQuery(LC::CAssetAccount* account = nullptr) : m_account(account) {}
  CString GetSQL() override;

 private:
  LC::CAssetAccount* m_account;
};

// Each trade with the state record of its own stamp: F_DATE, F_TYPE, F_ID,
// F_PRICE, F_VOLUME, F_COST, F_CHARGE, F_CUREARN, F_USEABLE_CASH, F_REMARK;
// newest first. Every trade is listed once; one without such a state record
// (a ledger whose trades of one second were stored a second apart from their
// records) has empty F_CUREARN and F_USEABLE_CASH.
class CStockTradeInfoQuery : public CBasicQuery {
 public:
  CString GetSQL() override;
};

}  // namespace Qn::AM::OpFn
