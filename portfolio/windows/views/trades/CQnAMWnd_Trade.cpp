#include "portfolio/windows/views/trades/CQnAMWnd_Trade.h"

#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CDC.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CCompositeAssetEvent.h"
#include "portfolio/windows/CMulInputDlg.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/views/PendingDialogs.h"
#include "portfolio/windows/views/TradeDialogs.h"
#include "portfolio/windows/views/trades/CQnAMWnd_TradeData.h"

namespace Qn::AM::UI {

namespace tradepage {

constexpr UINT kEntryCommands[] = {WM_AM_IMPORT_PORTFOLIO};

}  // namespace tradepage

CQnAMWnd_Trade::CQnAMWnd_Trade() : CQnAMNormalWnd(std::make_unique<CQnAMWnd_TradeData>()) {}

CQnAMWnd_TradeData& CQnAMWnd_Trade::TradeData() const { return static_cast<CQnAMWnd_TradeData&>(*m_dataWnd); }

LRESULT CQnAMWnd_Trade::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (OpenTradeDialog(message, false) || LogPendingDialogCommand(message, tradepage::kEntryCommands)) return 0;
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
      if (::IsWindow(m_dataWnd->m_hWnd)) m_dataWnd->PostMessage(WM_AM_SELECT_ROW, wParam, 0);
      return 1;
    case WM_AM_BATCH_INPUT: return OnBatchInput();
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

LRESULT CQnAMWnd_Trade::OnDeleteRecord() {
  const std::vector<GL::CTradeTabRow> rows = TradeData().GetFocusedTradeRows();
  if (rows.empty()) {
    AfxMessageBox(u"请选择要删除的记录", MB_OK);
    return 0;
  }
  if (AfxMessageBox(u"确定要删除选中的记录?", MB_YESNO) != IDYES) return 0;
  {
    CLoginSession* session = CLoginSession::GetInstance();
    const auto hold = session->Hold();
    LC::CAssetAccount* account = session->GetCurrentAccount();
    if (!account) return 0;
    LC::CCompositeAssetEvent composite(LC::kPlaceholderStampDate, LC::kPlaceholderStampTime, account->GetDetails());
    LC::CAssetEventManagerProxy proxy(account);
    proxy.OrganizeTradeEvents(rows, composite);
    if (proxy.DeleteEvents(composite, LC::CAssetEventManager::kTradeEvents) != 0)
      AfxMessageBox(FormatString(u"删除该记录会导致%s", Portfolio::CQnAMModule::GetInstance()->GetLastError()), MB_OK);
    // Left with the composite when the manager refused them early.
    composite.DeleteEvents();
  }
  RefreshAll();
  return 0;
}

LRESULT CQnAMWnd_Trade::OnModifyRecord() {
  const std::vector<GL::CTradeTabRow> rows = TradeData().GetFocusedTradeRows();
  if (rows.empty()) {
    AfxMessageBox(u"请选择要修改的记录", MB_OK);
    return -1;
  }
  if (rows.size() > 1) {
    AfxMessageBox(u"只能修改一条记录", MB_OK);
    return -1;
  }
  switch (rows.front().kind) {
    case 0:
    case 1:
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
