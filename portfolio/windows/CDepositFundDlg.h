#pragma once
// "资金管理->转入资金": a deposit into the current account, or the change of
// a recorded one (PresetCashEdit). An entry dated before the account's
// modify time is taken only while the account was never modified.
#include "portfolio/windows/CCashTransferDlg.h"

namespace Qn::AM::UI::DLG {

class CDepositFundDlg : public CCashTransferDlg {
 public:
  static constexpr UINT IDD = 22044;
  static constexpr UINT kDateId = 22045;
  static constexpr UINT kTimeId = 22046;
  static constexpr UINT kAmountId = 22047;
  static constexpr UINT kRemarkId = 22048;
  static const Variant kVariant;

  explicit CDepositFundDlg(CWnd* parent = nullptr);
};

}  // namespace Qn::AM::UI::DLG
