#pragma once
// "卖出股票": the sale of a listed fund on the exchange, or the change of a
// recorded one (PresetTradeEdit). The fund is picked from the code list of
// the account's holdings that trade on the exchange; the quantity starts as
// the holding's saleable shares.
#include <vector>

#include "portfolio/windows/CStockTradeDlg.h"

namespace Qn::AM::UI::DLG {

class CSellStockDlg : public CStockTradeDlg {
 public:
  static constexpr UINT IDD = 22112;
  static constexpr UINT kCodeId = 22133;
  static constexpr UINT kPriceId = 22118;
  static constexpr UINT kQuantityId = 22119;
  static constexpr UINT kFeeId = 22121;
  static constexpr UINT kAutoFeeId = 22115;
  static constexpr UINT kDateId = 22117;
  static constexpr UINT kTimeId = 22116;
  static constexpr UINT kRemarkId = 22122;
  static const Variant kVariant;

  explicit CSellStockDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // Enter in the code list's edit field, and the process's first Enter in
  // any sell dialog, go to the code list and on to the next box.
  BOOL PreTranslateMessage(MSG* msg) override;
  // The next Enter counts as the process's first again.
  static void ForgetFirstEnter();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The account's exchange-traded holdings, or the recorded trade's fund.
  void FillCodeList();
  void OnCodeChosen();

  std::vector<int> m_ids;  // of the code list's items, in order
};

}  // namespace Qn::AM::UI::DLG
