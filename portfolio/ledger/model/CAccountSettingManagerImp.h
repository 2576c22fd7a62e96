#pragma once
// The settings manager without tables: no rates, no pay days, no charge
// rows; it owns the cut-off rule, which the proxy asks it for.
#include "portfolio/ledger/model/CAccountSettingManager.h"

namespace Qn::AM::LC {

class CAccountSettingManagerImp : public CAccountSettingManager {
 public:
  int ReturnsZero() override { return 0; }
  double GetDailyInterestRate(int) override { return 0; }
  int GetDayEndTime() override { return 235959; }
  int GetInterestPostTime() override { return 235800; }
  void GetInterestPayDays(int, int, std::vector<int>&) override {}
  void LoadChargeRates(std::vector<GL::CChargeRateTabRow>&) override {}
  void RestoreDefaultChargeRates() override {}
  bool ReturnsTrue(int, int) override { return true; }
  // The cut-off is 15:00:00 of the day before the server's date; a stamp
  // that does not parse reads as the empty value and so lies before it.
  bool IsBeforeLastCutoff(const CString& stamp) override;
};

}  // namespace Qn::AM::LC
