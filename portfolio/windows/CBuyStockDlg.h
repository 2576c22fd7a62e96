#pragma once
// "买入股票": the purchase of a listed fund on the exchange, or the change of
// a recorded one (PresetTradeEdit). The fund is typed into the code box with
// the keyboard search over the fund dictionary.
#include "portfolio/windows/CStockTradeDlg.h"
#include "portfolio/windows/FundCodeSearch.h"

namespace Qn::AM::UI::DLG {

class CBuyStockDlg : public CStockTradeDlg {
 public:
  static constexpr UINT IDD = 22102;
  static constexpr UINT kCodeId = 22109;
  static constexpr UINT kPriceId = 22107;
  static constexpr UINT kQuantityId = 22108;
  static constexpr UINT kFeeId = 22110;
  static constexpr UINT kAutoFeeId = 22104;
  static constexpr UINT kDateId = 22106;
  static constexpr UINT kTimeId = 22105;
  static constexpr UINT kRemarkId = 22111;
  static const Variant kVariant;

  explicit CBuyStockDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The keyboard search's choice.
  void OnChosen(int securityId);

  FundCodeSearch m_search;
};

}  // namespace Qn::AM::UI::DLG
