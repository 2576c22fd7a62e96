#pragma once
// Purchases of open-end funds (not money-market funds), paid in money and
// priced at the fund's net value of the net-value day, which is often not out
// when the trade is entered:
// - CFundPurchaseEvent, type 11 "基金申购" (priced at once: usable cash down,
//   shares booked) and type 12 (entered before the net value: only the money
//   is set aside);
// - CFundPurchaseNetPriceUpdateEvent, type 17: the moment a type-12
//   purchase's net value is out; pays, books the shares and rewrites the
//   stored trade as type 11;
// - CFundPurchaseExtendEvent, type 13: a purchase stored as pending; books it
//   and moves its trade row to the trade day as type 11.
// The settlement event that follows a priced purchase moves the total cash
// and makes the shares saleable.
#include <cstdint>

#include "portfolio/ledger/model/CAssetChangeEvent.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::LC {

class CFundPurchaseEvent : public CAssetChangeEvent {
 public:
  static constexpr int kPriced = 11;
  static constexpr int kPending = 12;

  CFundPurchaseEvent(int date, int time, int type, CAssetDetails* details);

  // Stores the entry (amount includes the fee). Type 11 prices it: shares =
  // (amount - fee) / net value; false when the net value is missing.
  bool SetRecord(int securityId, const CString& remark, double amount, double fee);

  // Type 11: usable cash down by the amount (kResultShortOfCash), the shares
  // added at weighted prices (kResultMuddled when refused), the holding made
  // when not held. Type 12: usable cash only, and an empty holding when not
  // held. kResultDatabaseError when the state row cannot be written.
  int Execute() override;
  // The trade row at the first free second from the stamp; a type-12 row
  // carries price 1 and the amount less the fee as its volume.
  bool Save() override;
  int TradeRowStampMoves() const override;
  bool SaveStateRecord();
  CString GetErrorText(int code) const override;

  // Where Save stored the trade row; empty until a Save succeeded.
  const CQnAMDateTime& GetSavedStamp() const { return m_savedStamp; }
  int GetSecurityId() const { return m_securityId; }
  double GetShares() const { return m_shares; }
  double GetNetValue() const { return m_nav; }

 private:
  int32_t m_securityId = 0;
  double m_amount = 0;
  double m_fee = 0;
  CString m_remark;
  double m_shares = 0;
  double m_nav = 0;
  CQnAMDateTime m_savedStamp;
};

class CFundPurchaseExtendEvent : public CAssetChangeEvent {
 public:
  static constexpr int kType = 13;

  CFundPurchaseExtendEvent(int date, int time, int type, CAssetDetails* details);

  // As a type-11 purchase: false when the net value is missing.
  bool SetRecord(int securityId, const CString& remark, double amount, double fee);

  // Books the shares at weighted prices (no cash moves here); kResultMuddled
  // for a refused addition, kResultDatabaseError for the state row.
  int Execute() override;
  // A type-11 row at the trade day's stamp (GetPendingTradeStamp), then the
  // type-13 row at the event's stamp deleted.
  bool Save() override;
  // At the trade day's stamp, type 12.
  bool SaveStateRecord();
  CString GetErrorText(int code) const override;

  double GetShares() const { return m_shares; }
  double GetNetValue() const { return m_nav; }

 private:
  int32_t m_securityId = 0;
  double m_amount = 0;
  double m_fee = 0;
  CString m_remark;
  double m_shares = 0;
  double m_nav = 0;
};

class CFundPurchaseNetPriceUpdateEvent : public CAssetChangeEvent {
 public:
  static constexpr int kType = 17;

  CFundPurchaseNetPriceUpdateEvent(int date, int time, int type, CAssetDetails* details);

  // Priced as a type-11 purchase made at (tradeDate, the event's time); false
  // when that net value is missing.
  bool SetRecord(int tradeDate, const CString& remark, double amount, double fee, int securityId);
  // The type-12 purchase this event completes, built from the same trade
  // row; its saved stamp is where Save finds the row. Not owned; null
  // (the default) finds it at (trade date, the event's time).
  void SetPendingEvent(const CFundPurchaseEvent* pending) { m_pending = pending; }

  // Total cash down by the amount (kResultMuddled when short), then the
  // shares booked as by the extend event.
  int Execute() override;
  // Rewrites the stored type-12 row as type 11; false when it is not there.
  bool Save() override;
  // At the event's stamp, type 11.
  bool SaveStateRecord();
  CString GetErrorText(int code) const override;

  double GetShares() const { return m_shares; }
  double GetNetValue() const { return m_nav; }

 private:
  int m_tradeDate = 0;
  int32_t m_securityId = 0;
  double m_amount = 0;
  double m_fee = 0;
  CString m_remark;
  double m_shares = 0;
  double m_nav = 0;
  const CFundPurchaseEvent* m_pending = nullptr;
};

}  // namespace Qn::AM::LC
