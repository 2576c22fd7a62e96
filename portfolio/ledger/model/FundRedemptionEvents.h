#pragma once
// Redemptions of open-end fund shares (not money-market funds), the mirror of
// the purchases: shares given back, proceeds priced at the fund's net value
// of the net-value day:
// - CFundRedemptionEvent, type 14 "基金赎回" (priced at once: proceeds into
//   the total cash, shares off the saleable number) and type 15 (entered
//   before the net value: only the shares are set aside);
// - CFundRedemptionNetPriceUpdateEvent, type 18: the moment a type-15
//   redemption's net value is out; pays the proceeds into both cash figures,
//   books the shares out and rewrites the stored trade as type 14;
// - CFundRedemptionExtendEvent, type 16: a redemption stored as pending;
//   prices it and moves its trade row to the trade day as type 14.
// The settlement event that follows a priced redemption adds the proceeds to
// the usable cash and takes the shares off the holding's number.
#include <cstdint>

#include "portfolio/ledger/model/CAssetChangeEvent.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::LC {

class CFundRedemptionEvent : public CAssetChangeEvent {
 public:
  static constexpr int kPriced = 14;
  static constexpr int kPending = 15;

  CFundRedemptionEvent(int date, int time, int type, CAssetDetails* details);

  // Stores the entry. Type 14 prices it: proceeds = net value x shares - fee;
  // false when the net value is missing.
  bool SetRecord(int securityId, const CString& remark, double shares, double fee);

  // kResultMuddled when the fund is not held. Type 14: proceeds into the
  // total cash (kResultShortOfCash below 0), the shares off the saleable
  // number (kResultShortOfShares), the profit realised and the cost price
  // lowered by the proceeds. Type 15: the saleable number only.
  // kResultDatabaseError when the state row cannot be written.
  int Execute() override;
  // The trade row at the first free second from the stamp; a type-15 row
  // carries price 1.
  bool Save() override;
  int TradeRowStampMoves() const override;
  bool SaveStateRecord();
  CString GetErrorText(int code) const override;

  // Where Save stored the trade row; empty until a Save succeeded.
  const CQnAMDateTime& GetSavedStamp() const { return m_savedStamp; }
  int GetSecurityId() const { return m_securityId; }
  double GetProceeds() const { return m_proceeds; }
  double GetNetValue() const { return m_nav; }
  double GetProfit() const { return m_profit; }

 private:
  int32_t m_securityId = 0;
  double m_shares = 0;
  double m_fee = 0;
  CString m_remark;
  double m_proceeds = 0;
  double m_nav = 0;
  double m_profit = 0;
  CQnAMDateTime m_savedStamp;
};

class CFundRedemptionExtendEvent : public CAssetChangeEvent {
 public:
  static constexpr int kType = 16;

  CFundRedemptionExtendEvent(int date, int time, int type, CAssetDetails* details);

  // As a type-14 redemption: false when the net value is missing.
  bool SetRecord(int securityId, const CString& remark, double shares, double fee);

  // As a type-14 redemption.
  int Execute() override;
  // A type-14 row at the trade day's stamp (GetPendingTradeStamp), then the
  // pending row of the event's type at its own stamp deleted.
  bool Save() override;
  // At the trade day's stamp, type 16.
  bool SaveStateRecord();
  CString GetErrorText(int code) const override;

  double GetProceeds() const { return m_proceeds; }
  double GetProfit() const { return m_profit; }

 private:
  int32_t m_securityId = 0;
  double m_shares = 0;
  double m_fee = 0;
  CString m_remark;
  double m_proceeds = 0;
  double m_nav = 0;
  double m_profit = 0;
};

class CFundRedemptionNetPriceUpdateEvent : public CAssetChangeEvent {
 public:
  static constexpr int kType = 18;

  CFundRedemptionNetPriceUpdateEvent(int date, int time, int type, CAssetDetails* details);

  // Priced as a type-14 redemption made at (tradeDate, the event's time);
  // false when that net value is missing.
  bool SetRecord(int tradeDate, const CString& remark, double shares, double fee, int securityId);
  // The type-15 redemption this event completes, built from the same trade
  // row; its saved stamp is where Save finds the row. Not owned; null
  // (the default) finds it at (trade date, the event's time).
  void SetPendingEvent(const CFundRedemptionEvent* pending) { m_pending = pending; }

  // kResultMuddled when the fund is not held; proceeds into the total cash
  // (kResultShortOfCash) and the usable cash (kResultMuddled), the shares off
  // the number (kResultMuddled), the profit realised; after the state row is
  // written, an emptied holding is removed.
  int Execute() override;
  // Rewrites the stored type-15 row as type 14; false when it is not there.
  bool Save() override;
  // At the event's stamp, type 18.
  bool SaveStateRecord();
  CString GetErrorText(int code) const override;

  double GetProceeds() const { return m_proceeds; }
  double GetProfit() const { return m_profit; }

 private:
  int m_tradeDate = 0;
  int32_t m_securityId = 0;
  double m_shares = 0;
  double m_fee = 0;
  CString m_remark;
  double m_proceeds = 0;
  double m_nav = 0;
  double m_profit = 0;
  const CFundRedemptionEvent* m_pending = nullptr;
};

}  // namespace Qn::AM::LC
