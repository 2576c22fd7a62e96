/*
 * Chooses and runs the modal dialog for a trade command or for changing a recorded trade, and
 * hands the dialog's result back to the caller. New trades are set up with a security id and an
 * optional data window, while changes are preset from an existing row. Callers compare the result
 * with IDOK to decide whether to refresh.
 */
#include "portfolio/windows/views/TradeDialogs.h"

#include "portfolio/windows/CBuyStockDlg.h"
#include "portfolio/windows/CFundPurDlg.h"
#include "portfolio/windows/CFundSubscriptionDlg.h"
#include "portfolio/windows/CRedemptDlg.h"
#include "portfolio/windows/CSellStockDlg.h"
#include "portfolio/windows/PortfolioMessages.h"

namespace Qn::AM::UI {

namespace tradedialogs {

// The dialog lives on the stack and must be given its security and owner before DoModal, which
// returns only after it closes. The owner may be null when the dialog is not to be placed beside a
// row.
template <class Dialog>
INT_PTR RunEntry(CWnd* parent, int securityId, CQnAMNormalDataWnd* owner) {
  Dialog dialog(parent);
  dialog.SetSecurity(securityId);
  dialog.SetOwnerDataWnd(owner);
  return dialog.DoModal();
}

template <class Dialog>
INT_PTR RunModify(CWnd* parent, const GL::CTradeTabRow& row) {
  Dialog dialog(parent);
  DLG::PresetTradeEdit(dialog, row);
  return dialog.DoModal();
}

}  // namespace tradedialogs

// Has to name the same messages as the cases of RunTradeDialog; one listed only here would be
// taken as handled although no dialog opens.
bool IsTradeCommand(UINT message) {
  return message == WM_AM_BUY || message == WM_AM_SELL || message == WM_AM_FUND_SUBSCRIBE ||
         message == WM_AM_FUND_PURCHASE || message == WM_AM_FUND_REDEEM;
}

INT_PTR RunTradeDialog(UINT message, CWnd* parent, int securityId, CQnAMNormalDataWnd* owner) {
  switch (message) {
    case WM_AM_BUY: return tradedialogs::RunEntry<DLG::CBuyStockDlg>(parent, securityId, owner);
    case WM_AM_SELL: return tradedialogs::RunEntry<DLG::CSellStockDlg>(parent, securityId, owner);
    case WM_AM_FUND_SUBSCRIBE: return tradedialogs::RunEntry<DLG::CFundSubscriptionDlg>(parent, securityId, owner);
    case WM_AM_FUND_PURCHASE: return tradedialogs::RunEntry<DLG::CFundPurDlg>(parent, securityId, owner);
    case WM_AM_FUND_REDEEM: return tradedialogs::RunEntry<DLG::CRedemptDlg>(parent, securityId, owner);
    default: return -1;
  }
}

// Kind 0 reopens the buy dialog and kind 1 the sell dialog. Other kinds give -1, which differs
// from IDOK, so a caller testing for IDOK treats them like a cancelled dialog.
INT_PTR RunTradeModifyDialog(CWnd* parent, const GL::CTradeTabRow& row) {
  switch (row.kind) {
    case 0: return tradedialogs::RunModify<DLG::CBuyStockDlg>(parent, row);
    case 1: return tradedialogs::RunModify<DLG::CSellStockDlg>(parent, row);
    default: return -1;
  }
}

}  // namespace Qn::AM::UI
