#pragma once
// The trade records page's data window: every trade of the current account
// with the state after it, newest first, and the rows the page hands back
// to the ledger to delete or modify a trade.
#include <vector>

#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/windows/views/CQnAMNormalDataWnd.h"

namespace Qn::AM::UI {

class CQnAMWnd_TradeData : public CQnAMNormalDataWnd {
 public:
  // Table columns.
  static constexpr uint32_t kDateCol = 0;
  static constexpr uint32_t kTimeCol = 1;
  static constexpr uint32_t kTypeCol = 2;
  static constexpr uint32_t kCodeCol = 3;
  static constexpr uint32_t kNameCol = 4;
  static constexpr uint32_t kPriceCol = 5;
  static constexpr uint32_t kVolumeCol = 6;
  static constexpr uint32_t kCostCol = 7;
  static constexpr uint32_t kChargeCol = 8;
  static constexpr uint32_t kCurEarnCol = 9;
  static constexpr uint32_t kUsableCashCol = 10;
  static constexpr uint32_t kRemarkCol = 11;
  static constexpr uint32_t kSecurityIdCol = 12;
  // The stored event-type code: the shown name cannot give it back, since
  // a fund trade's code also depends on whether its NAV was out when it was
  // entered.
  static constexpr uint32_t kTypeCodeCol = 13;
  static constexpr int kLockedCols = 2;

  CQnAMWnd_TradeData() = default;

  // The ledger's record of a table row, with its stored type, price, volume
  // and fee, so that the ledger finds it.
  GL::CTradeTabRow GetTradeRow(int row) const;
  // The focused rows' records (at most one).
  std::vector<GL::CTradeTabRow> GetFocusedTradeRows();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void QueryData() override;
  void BuildColumns() override;
  void FinishTable() override;
  int OnCreate() override;
  LRESULT Reload() override;
  // A negative row is first the security's row; answers 1.
  LRESULT OnSelectRow(WPARAM wParam, LPARAM lParam) override;

 private:
  // Selects the security's row; 0 when it has none.
  LRESULT OnSelectSecurity(int securityId);
  void FillRow(uint32_t row);
};

}  // namespace Qn::AM::UI
