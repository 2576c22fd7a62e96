/*
 * Routes the trade page's commands to dialogs and to the ledger, then refreshes the page. Import
 * and deletion share RunComposite, which turns a list of rows into one composite event and hands
 * it to the account's event manager, so a series is accepted or refused as a whole. Entry dialogs
 * are tried first for every message, and modification has its own dialog for a single row.
 * RefreshAll follows the ledger work, also when the ledger refused it; cancelling a dialog or a
 * question ends the command without it.
 */
#include "portfolio/windows/views/trades/CQnAMWnd_Trade.h"

#include <vector>

#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CDC.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CCompositeAssetEvent.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/windows/CMulInputDlg.h"
#include "portfolio/windows/LeftOutTradeRows.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/import/CImportRecordDlg.h"
#include "portfolio/windows/views/TradeDialogs.h"
#include "portfolio/windows/views/trades/CQnAMWnd_TradeData.h"

namespace Qn::AM::UI {

namespace tradepage {

using CompositeCall = int (LC::CAssetEventManagerProxy::*)(LC::CCompositeAssetEvent&, int);

// "yyyy-mm-dd hh:mm:ss code name " of a row, naming it in a message.
CString RowName(const GL::CTradeTabRow& row) {
  return CQnAMDateTime(row.date, row.time).Format() + u" " + DLG::CodeAndName(row.securityId) + u" ";
}

// Hands the rows to the current account's event manager as one composite; a
// refusal is shown with the ledger's error in `refusalFormat`, and rows the
// ledger would leave out refuse the whole series, named under
// `leftOutHeading`. A refused series leaves the account's fund trade mode as
// it was. False without an account.
bool RunComposite(const std::vector<GL::CTradeTabRow>& rows, CompositeCall call, const WCHAR* refusalFormat,
                  const WCHAR* leftOutHeading) {
  int result = 0;
  // Each entry carries an index into rows, which the message below uses to name the row.
  std::vector<LC::LeftOutTradeRow> leftOut;
  {
    CLoginSession* session = CLoginSession::GetInstance();
    // The hold covers all work on the account and ends with this block, so no message box is open
    // while it lasts.
    const auto hold = session->Hold();
    LC::CAssetAccount* account = session->GetCurrentAccount();
    if (!account) return false;
    LC::FundTradeModeGuard mode(account);
    LC::CCompositeAssetEvent composite(LC::kPlaceholderStampDate, LC::kPlaceholderStampTime, account->GetDetails());
    LC::CAssetEventManagerProxy proxy(account);
    // Must run before the call below: it fills the composite and reports the rows it could not
    // turn into events.
    proxy.OrganizeTradeEvents(rows, composite, &leftOut);
    // call is AddEvents or DeleteEvents. When rows were left out it is skipped and result stays 0,
    // so result alone does not mean success and leftOut has to be tested with it.
    if (leftOut.empty()) result = (proxy.*call)(composite, LC::CAssetEventManager::kTradeEvents);
    // Left with the composite when the manager refused them early.
    composite.DeleteEvents();
    if (leftOut.empty() && result == 0) mode.Keep();
  }
  // Left-out rows are reported in preference to a ledger error, which cannot have arisen because
  // the manager was not called.
  if (!leftOut.empty())
    AfxMessageBox(DLG::LeftOutRowsText(leftOutHeading, leftOut, [&rows](size_t index) { return RowName(rows[index]); }),
                  MB_OK);
  else if (result != 0)
    AfxMessageBox(FormatString(refusalFormat, Portfolio::CQnAMModule::GetInstance()->GetLastError()), MB_OK);
  // True also after a refusal, so callers refresh the page then as well.
  return true;
}

}  // namespace tradepage

CQnAMWnd_Trade::CQnAMWnd_Trade() : CQnAMNormalWnd(std::make_unique<CQnAMWnd_TradeData>()) {}

CQnAMWnd_TradeData& CQnAMWnd_Trade::TradeData() const { return static_cast<CQnAMWnd_TradeData&>(*m_dataWnd); }

LRESULT CQnAMWnd_Trade::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Comes before the switch, so a message that opens an entry dialog is finished here.
  if (OpenTradeDialog(message, false)) return 0;
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      CRect client;
      GetClientRect(&client);
      dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
      return 1;
    }
    case WM_ERASEBKGND: return 1;
    case WM_AM_VIEW_RELOAD: RefreshAll(); return CQnAMNormalWnd::WindowProc(message, wParam, lParam);
    case WM_AM_SELECT_ROW:
      // Posted, so the row is selected after the current message is done; only wParam is passed
      // on.
      if (::IsWindow(m_dataWnd->m_hWnd)) m_dataWnd->PostMessage(WM_AM_SELECT_ROW, wParam, 0);
      return 1;
    case WM_AM_BATCH_INPUT: return OnBatchInput();
    case WM_AM_IMPORT_PORTFOLIO: return OnImportPortfolio();
    case WM_AM_DELETE_RECORD: return OnDeleteRecord();
    case WM_AM_MODIFY_RECORD: return OnModifyRecord();
    default: return CQnAMNormalWnd::WindowProc(message, wParam, lParam);
  }
}

LRESULT CQnAMWnd_Trade::OnBatchInput() {
  DLG::CMulInputDlg dialog(this);
  if (dialog.DoModal() == IDOK) RefreshAll();
  return 0;
}

LRESULT CQnAMWnd_Trade::OnImportPortfolio() {
  DLG::CImportRecordDlg dialog(DLG::kImportCombo, this);
  if (dialog.DoModal() != IDOK) return 0;
  // The rows stay in the dialog object, which outlives the call although its window has closed.
  if (!tradepage::RunComposite(dialog.m_tradeRows, &LC::CAssetEventManagerProxy::AddEvents, u"该序列操作会导致%s",
                               DLG::kUnrecordableSeries))
    return 0;
  RefreshAll();
  return 0;
}

LRESULT CQnAMWnd_Trade::OnDeleteRecord() {
  // A copy taken before the question is asked, so the rows deleted are those focused when the
  // command came, even if the focus moves meanwhile. Several rows are deleted as one series.
  const std::vector<GL::CTradeTabRow> rows = TradeData().GetFocusedTradeRows();
  if (rows.empty()) {
    AfxMessageBox(u"请选择要删除的记录", MB_OK);
    return 0;
  }
  if (AfxMessageBox(u"确定要删除选中的记录?", MB_YESNO) != IDYES) return 0;
  if (!tradepage::RunComposite(rows, &LC::CAssetEventManagerProxy::DeleteEvents, u"删除该记录会导致%s",
                               u"选中的记录中有不能删除的交易:"))
    return 0;
  RefreshAll();
  return 0;
}

LRESULT CQnAMWnd_Trade::OnModifyRecord() {
  const std::vector<GL::CTradeTabRow> rows = TradeData().GetFocusedTradeRows();
  if (rows.empty()) {
    AfxMessageBox(u"请选择要修改的记录", MB_OK);
    return -1;
  }
  // The dialog edits one row, while the focus can yield several.
  if (rows.size() > 1) {
    AfxMessageBox(u"只能修改一条记录", MB_OK);
    return -1;
  }
  switch (rows.front().kind) {
    case 0:
    case 1:
      // Cancelling returns -1 and leaves the page without a refresh.
      if (RunTradeModifyDialog(this, rows.front()) != IDOK) return -1;
      break;
    case 2: AfxMessageBox(u"基金认购的交易记录不能修改！", MB_OK); break;
    case 3: AfxMessageBox(u"基金申购的交易记录不能修改！", MB_OK); break;
    case 4: AfxMessageBox(u"基金赎回的交易记录不能修改！", MB_OK); break;
    default: break;
  }
  RefreshAll();
  return 0;
}

}  // namespace Qn::AM::UI
