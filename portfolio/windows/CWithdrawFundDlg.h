#pragma once
// "资金管理->转出资金": a withdrawal from the current account, or the change
// of a recorded one (PresetCashEdit). An entry dated before the account's
// modify time is always refused; whether the cash suffices is the ledger's
// answer, given after the user confirmed.
#include "portfolio/windows/CCashTransferDlg.h"

namespace Qn::AM::UI::DLG {

class CWithdrawFundDlg : public CCashTransferDlg {
 public:
  static constexpr UINT IDD = 22100;
  static constexpr UINT kDateId = 22007;
  static constexpr UINT kTimeId = 22008;
  static constexpr UINT kAmountId = 22009;
  static constexpr UINT kRemarkId = 22010;
  static const Variant kVariant;

  explicit CWithdrawFundDlg(CWnd* parent = nullptr);
};

}  // namespace Qn::AM::UI::DLG
