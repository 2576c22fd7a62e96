#pragma once
// Corporate actions of stocks, which change a holding without a trade:
// - CStockBonusEvent, type 26 "分红/送股": a cash dividend (after tax) and
//   bonus shares, stored in the account's bonus table;
// - CStockRightEvent, type 27 "配股": a rights issue taken up at once from
//   the usable cash, stored in the account's rights table.
#include <cstdint>

#include "platform/base/CString.h"
#include "portfolio/ledger/model/CAssetChangeEvent.h"

namespace Qn::AM::LC {

class CStockBonusEvent : public CAssetChangeEvent {
 public:
  static constexpr int kType = 26;

  CStockBonusEvent(int date, int time, int type, CAssetDetails* details);

  // Cash per share is after tax.
  void SetRecord(int securityId, int registerDate, double bonusSharesPerShare, double cashPerShare,
                 const CString& remark);

  // Cash and bonus shares on the saleable shares: kResultMuddled when a
  // cash figure would go below 0 or a number is refused. A stock not held
  // clears the found flag and changes nothing. kResultDatabaseError when
  // the state record cannot be written.
  int Execute() override;
  // Nothing when the stock was not held; else a bonus row at the first free
  // second from the stamp.
  bool Save() override;
  bool SaveStateRecord();
  CString GetErrorText(int code) const override;

  int GetSecurityId() const { return m_securityId; }
  double GetCash() const { return m_cash; }
  double GetNewShares() const { return m_newShares; }
  double GetEntitledShares() const { return m_entitledShares; }
  bool IsFound() const { return m_found != 0; }

 private:
  int32_t m_securityId = 0;
  int32_t m_registerDate = 0;
  double m_bonusSharesPerShare = 0;
  double m_cashPerShare = 0;
  CString m_remark;
  double m_cash = 0;
  double m_newShares = 0;
  double m_entitledShares = 0;
  uint8_t m_found = 1;
};

class CStockRightEvent : public CAssetChangeEvent {
 public:
  static constexpr int kType = 27;

  CStockRightEvent(int date, int time, int type, CAssetDetails* details);

  // Ratio: rights per share held; take-up rate: the fraction taken up.
  void SetRecord(int securityId, int registerDate, double ratio, double price, double takeUpRate,
                 const CString& remark);

  // Buys saleable x ratio x take-up rate shares at the price:
  // kResultShortOfCash when the usable cash does not cover them (nothing
  // changes), kResultMuddled when a change is refused. A stock not held
  // clears the found flag and changes nothing.
  int Execute() override;
  // Nothing when the stock was not held; else a rights row at the first free
  // second from the stamp.
  bool Save() override;
  bool SaveStateRecord();
  CString GetErrorText(int code) const override;

  int GetSecurityId() const { return m_securityId; }
  double GetBaseShares() const { return m_baseShares; }
  double GetRealShares() const { return m_realShares; }
  double GetEntitledShares() const { return m_entitledShares; }
  bool IsFound() const { return m_found != 0; }

 private:
  int32_t m_securityId = 0;
  int32_t m_registerDate = 0;
  double m_price = 0;
  double m_ratio = 0;
  double m_takeUpRate = 0;
  CString m_remark;
  double m_baseShares = 0;
  double m_realShares = 0;
  double m_entitledShares = 0;
  uint8_t m_found = 1;
};

}  // namespace Qn::AM::LC
