#pragma once
// Money moved into (type 0 "转入") or out of (type 1 "转出") an account. The
// account is valued like a fund: money paid in buys units at the account's
// value per unit and money taken out redeems units, so the value per unit
// measures performance apart from deposits and withdrawals. Stored in the
// account's cash table.
#include <optional>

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

  // Usable cash and units are checked before anything changes:
  // kResultShortOfCash for negative usable cash, kResultMuddled for negative
  // units; then units, usable and total cash are stored (kResultMuddled for
  // negative total cash) and kResultDatabaseError answers a state row that
  // cannot be written.
  int Execute() override;
  // After a refusal for short cash, the amount and the usable cash found:
  // "可用资金不足，转出1500.00元，可用资金1000.00元!"; otherwise the common text.
  CString GetErrorText(int code) const override;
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
  std::optional<double> m_refusedUsableCash;  // the usable cash a withdrawal found short
};

}  // namespace Qn::AM::LC
