#pragma once
// "基金赎回": a redemption of fund shares the account holds, chosen from the
// list of its redeemable funds; what remains must be 100 shares or more, or
// nothing ("全部赎回" takes every redeemable share).
#include <vector>

#include "portfolio/windows/FundEntryDlg.h"

namespace Qn::AM::LC {
class CAssetDetails;
}

namespace Qn::AM::UI::DLG {

class CRedemptDlg : public CFundEntryDlg {
 public:
  static constexpr UINT IDD = 22130;
  static constexpr UINT kCodeListId = 1037;
  static constexpr UINT kDateId = 1081;
  static constexpr UINT kTimeId = 1082;
  static constexpr UINT kSharesId = 1083;
  static constexpr UINT kFeeId = 1084;
  static constexpr UINT kRemarkId = 1085;
  static constexpr UINT kWholeId = 1126;
  static const FundEntryForm kForm;

  explicit CRedemptDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // The shares of the fund that may be redeemed now: a money-market fund's
  // smaller of held and saleable shares, any other fund's saleable shares;
  // 0 without a holding (or before the list was filled).
  double GetRedeemableShares(int fundId) const;
  // Lists the held funds the account lets the dialog redeem and selects the
  // current one, else the first, which becomes current.
  void FillFundList();

 protected:
  void OnOK() override;
  void OnReset() override;

 private:
  void OnFundSelected();
  void OnWholeClicked();
  bool IsWholeTicked() const;
  // "%.2f" of the current fund's redeemable shares, when there are any.
  void ShowRedeemableShares();
  // False after the message (the share box then showing the redeemable
  // shares) when the shares would leave a remainder below 100 or exceed them.
  bool CheckRemainder(double shares, double redeemable);

  std::vector<int> m_fundIds;  // in list order
  LC::CAssetDetails* m_details = nullptr;

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI::DLG
