#pragma once
// "基金申购": a purchase of an open-end fund by amount, the fee taken out of
// it, on a day the fund is open and the market trades.
#include "portfolio/windows/FundEntryDlg.h"

namespace Qn::AM::UI::DLG {

class CFundPurDlg : public CFundOrderDlg {
 public:
  static constexpr UINT IDD = 22131;
  static constexpr UINT kCodeId = 1086;
  static constexpr UINT kDateId = 1087;
  static constexpr UINT kTimeId = 1088;
  static constexpr UINT kAmountId = 1089;
  static constexpr UINT kFeeId = 1090;
  static constexpr UINT kRemarkId = 1091;
  static const FundEntryForm kForm;

  explicit CFundPurDlg(CWnd* parent = nullptr);

 protected:
  void OnOK() override;
  void OnReset() override;

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI::DLG
