#pragma once
// "开放式基金认购": a subscription of a fund in its issue period by price and
// a quantity in hundreds of shares.
#include "portfolio/windows/FundEntryDlg.h"

namespace Qn::AM::UI::DLG {

class CFundSubscriptionDlg : public CFundOrderDlg {
 public:
  static constexpr UINT IDD = 22129;
  static constexpr UINT kCodeId = 1072;
  static constexpr UINT kDateId = 1073;
  static constexpr UINT kTimeId = 1074;
  static constexpr UINT kPriceId = 1075;
  static constexpr UINT kQuantityId = 1076;
  static constexpr UINT kFeeId = 1077;
  static constexpr UINT kRemarkId = 1079;
  static const FundEntryForm kForm;

  explicit CFundSubscriptionDlg(CWnd* parent = nullptr);

 protected:
  void OnOK() override;
  void OnReset() override;
  void OnFundShown() override;

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI::DLG
