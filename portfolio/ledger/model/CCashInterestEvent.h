#pragma once
// A day's interest on the account's usable cash (type 24 "利息计算"): accrued
// into the interest not yet paid, generated afresh by every rebuild from the
// account's interest settings, never stored.
#include "portfolio/ledger/model/CAssetChangeEvent.h"

namespace Qn::AM::LC {

class CCashInterestEvent : public CAssetChangeEvent {
 public:
  static constexpr int kType = 24;

  // `dailyRate` is the annual rate in force on the day divided by 365.
  CCashInterestEvent(int date, int time, int type, CAssetDetails* details, double dailyRate);

  // Accrues usable cash x the daily rate when that is above 0 (negative cash
  // earns and costs nothing); kResultDatabaseError when the state row (whose
  // profit is the interest accrued so far) cannot be written.
  int Execute() override;
  // The account-state row after the event; false without an account or its
  // asset-state table, when the securities value is below 0 (nothing
  // written) or when the insert fails.
  bool SaveStateRecord();

  double GetDailyRate() const { return m_dailyRate; }
  // The usable cash the last run accrued on; 0 before.
  double GetInterestBase() const { return m_interestBase; }

 private:
  double m_dailyRate;
  double m_interestBase = 0;
};

}  // namespace Qn::AM::LC
