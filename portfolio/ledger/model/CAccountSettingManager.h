#pragma once
// How the ledger reads and changes an account's settings: interest rates on
// cash, interest pay days, charge rates and the cut-off of the last trading
// session. CAccountSettingManagerProxy answers from the account's settings
// tables; CAccountSettingManagerImp answers without tables. Callers build
// either on the stack for one task.
#include <vector>

#include "platform/base/CString.h"
#include "portfolio/ledger/db/CChargeRateTab.h"

namespace Qn::AM::LC {

class CAccountSettingManager {
 public:
  virtual ~CAccountSettingManager() = default;

  // Always 0.
  virtual int ReturnsZero() = 0;
  // The annual rate in force on the date (yyyymmdd) divided by 365; 0
  // before the first rate.
  virtual double GetDailyInterestRate(int date) = 0;
  // hhmmss: 235959 and 235800.
  virtual int GetDayEndTime() = 0;
  virtual int GetInterestPostTime() = 0;
  // Appends the pay days from `from` to `to` (yyyymmdd, both included) and
  // sorts the whole vector; nothing when `to` is before `from`.
  virtual void GetInterestPayDays(int from, int to, std::vector<int>& days) = 0;
  // Appends every charge-rate row, by kind.
  virtual void LoadChargeRates(std::vector<GL::CChargeRateTabRow>& rows) = 0;
  // Puts the default charge rates back; failures are shown to the user.
  virtual void RestoreDefaultChargeRates() = 0;
  // Always true.
  virtual bool ReturnsTrue(int first, int second) = 0;
  // Whether the stamp "yyyy-mm-dd hh:mm:ss" lies before 15:00:00 of the day
  // before the server's current date.
  virtual bool IsBeforeLastCutoff(const CString& stamp) = 0;
};

}  // namespace Qn::AM::LC
