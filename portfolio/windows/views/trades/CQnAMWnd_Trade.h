#pragma once
// The trade records page (item 3002): every trade of the current account,
// the trade entry commands, and the deletion and modification of a trade
// through the ledger's event manager.
#include "portfolio/windows/views/CQnAMNormalWnd.h"

namespace Qn::AM::UI {

class CQnAMWnd_TradeData;

class CQnAMWnd_Trade : public CQnAMNormalWnd {
 public:
  CQnAMWnd_Trade();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The batch entry dialog; the page is refreshed after a recorded series.
  LRESULT OnBatchInput();
  // Records the trades of a portfolio import as one composite.
  LRESULT OnImportPortfolio();
  // Removes the focused trade from the ledger after the user confirms.
  LRESULT OnDeleteRecord();
  // -1 when nothing is modified; fund trades cannot be.
  LRESULT OnModifyRecord();
  CQnAMWnd_TradeData& TradeData() const;
};

}  // namespace Qn::AM::UI
