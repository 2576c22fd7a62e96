#pragma once
// The settlement (type 33 "清算") of a trade entered at the same stamp: it
// completes the half the trade left open. A purchase's settlement takes its
// money out of the total cash and makes its shares saleable; a sale's makes
// its money usable and takes its shares off the number, removing a holding
// sold whole. It stores nothing of its own but rewrites the state record the
// trade wrote. The two settlement classes differ only in where that record
// lies, which each gives through GetRecordStamp.
#include <cstdint>

#include "portfolio/ledger/model/CAssetChangeEvent.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::LC {

class CTradeSettlementEvent : public CAssetChangeEvent {
 public:
  static constexpr int kType = 33;

  // The trade's signed cash (negative pays out), its security and its signed
  // share change (plus for purchases, minus for sales); true.
  bool SetRecord(double cash, int32_t securityId, double shareChange);

  // kResultMuddled for a security not held or one whose unsettled shares
  // are fewer than the share change; a holding already settled is left as
  // it is. kResultDatabaseError when the state record cannot be rewritten
  // (a settled sale then keeps its emptied holding).
  int Execute() override;
  // Rewrites the trade's state record at GetRecordStamp with the holding's
  // saleable number and the account's figures, valued on that record's date;
  // its type, security, cost price, profit and remark stay. False without an
  // asset-state table, when the record's security is not held, or when the
  // update fails.
  virtual bool UpdateStateRecord();
  CString GetErrorText(int code) const override;

  double GetCash() const { return m_cash; }
  int32_t GetSecurityId() const { return m_securityId; }
  double GetShareChange() const { return m_shareChange; }

 protected:
  CTradeSettlementEvent(int date, int time, CAssetDetails* details);
  // Where the settled trade wrote its state record.
  virtual CQnAMDateTime GetRecordStamp() const = 0;

 private:
  double m_cash = 0;
  int32_t m_securityId = 0;
  double m_shareChange = 0;
};

}  // namespace Qn::AM::LC
