#pragma once
// Money moved into (type 0 "转入") or out of (type 1 "转出") an account. The
// account is valued like a fund: money paid in buys units at the account's
// value per unit and money taken out redeems units, so the value per unit
// measures performance apart from deposits and withdrawals. Stored in the
// account's cash table.
#include "portfolio/ledger/model/CAssetChangeEvent.h"

namespace Qn::AM::LC {

class CCashInOutEvent : public CAssetChangeEvent {
 public:
  static constexpr int kCashIn = 0;
  static constexpr int kCashOut = 1;

  CCashInOutEvent(int date, int time, int type, CAssetDetails* details);

  // Stores the remark and the amount (positive both ways). Money paid in
  // before the account's modify time moves that time (and the create time
  // when it is earlier still) to a second before the event, in memory. False
  // for a cash-in event without details or account.
  bool SetRecord(const CString& remark, double amount);

  // Units, usable cash and total cash, checked and stored in that order:
  // kResultMuddled for negative units or total cash, kResultShortOfCash for
  // negative usable cash (the units already changed); kResultDatabaseError
  // when the state row cannot be written.
  int Execute() override;
  // One cash-table row at the first free second from the stamp.
  bool Save() override;
  // The account-state row after the event, with the remark; false without
  // an account or its asset-state table, or when the insert fails.
  bool SaveStateRecord();

  double GetAmount() const { return m_amount; }
  const CString& GetRemark() const { return m_remark; }

 private:
  double m_amount;
  CString m_remark;
};

}  // namespace Qn::AM::LC
