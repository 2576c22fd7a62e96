#pragma once
// What a trade of one security holds and stores, shared by the exchange
// trades and the money-market trades: the security, the shares, the price,
// the fee, the remark and what the trade realised. Each trade is stored as a
// trade-table row at the first free second from its stamp.
#include <cstdint>

#include "portfolio/ledger/model/CAssetChangeEvent.h"

namespace Qn::AM::LC {

class CSecurityTradeEvent : public CAssetChangeEvent {
 public:
  // No security, no shares and no money until SetRecord.
  CSecurityTradeEvent(int date, int time, int type, CAssetDetails* details);

  // Copies the figures and clears the profit; true.
  bool SetRecord(int32_t securityId, double shares, double price, double fee, const CString& remark);
  // A trade-table row of the figures at the first free second from the
  // stamp (at most 20 moves); false without a trade table or when the
  // insert fails.
  bool Save() override;
  int TradeRowStampMoves() const override;
  CString GetErrorText(int code) const override;

  int32_t GetSecurityId() const { return m_securityId; }
  double GetShares() const { return m_shares; }
  double GetPrice() const { return m_price; }
  double GetFee() const { return m_fee; }
  // What the last run of a sale or redemption realised; 0 otherwise.
  double GetProfit() const { return m_profit; }
  const CString& GetRemark() const { return m_remark; }

 protected:
  int32_t m_securityId = 0;
  double m_shares = 0;
  double m_price = 0;
  double m_fee = 0;
  double m_profit = 0;
  CString m_remark;
};

}  // namespace Qn::AM::LC
