#pragma once
// The cash interest page's data window: the account's interest accrual (24)
// and settlement (25) records with the cash interest ran on, the annual rate
// then in force and the amount, newest first. The ledger writes an accrual
// every day, so the page starts at a date and shows an accrual only every
// few days; every settlement from that date on is shown, and each shown
// record restarts the interval. Settings 3 to 5 of the account choose the
// start and the interval ("利息显示设置").
#include "portfolio/windows/views/CQnAMNormalDataWnd.h"

namespace Qn::AM::UI {

class CQnAMWnd_RelatedInfoData : public CQnAMNormalDataWnd {
 public:
  // The table's columns once it is finished.
  enum Column : uint32_t { kDateCol, kTypeCol, kCashCol, kRateCol, kInterestCol, kRemarkCol };

  CQnAMWnd_RelatedInfoData() = default;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate() override;
  void QueryData() override;
  // The shown records, each with its full stamp.
  void BuildColumns() override;
  // The rate column, dates cut to their day, the newest record first.
  void FinishTable() override;
  LRESULT Reload() override;

 private:
  // Runs the interest display dialog; a confirmed change reloads at once.
  void OnInterestDisplaySettings();
};

}  // namespace Qn::AM::UI
