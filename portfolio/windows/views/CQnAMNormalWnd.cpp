/*
 * Runs a portfolio page around its data window: it creates and sizes that window, reloads it, and
 * carries out recalculations and trade dialogs for the current account. Commands that change the
 * ledger end in RefreshAll, which reloads the data window first and then updates the totals
 * window. Hiding the page empties its table, and showing it again fills the table through a
 * reload. All pages share a live count that decides when the ledger connection closes.
 */
#include "portfolio/windows/views/CQnAMNormalWnd.h"

#include <vector>

#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/views/TradeDialogs.h"

namespace Qn::AM::UI {

// A plain counter without locking, so pages have to be created and destroyed on one thread.
int CQnAMNormalWnd::s_liveCount = 0;

CQnAMNormalWnd::CQnAMNormalWnd(std::unique_ptr<CQnAMNormalDataWnd> dataWnd) : m_dataWnd(std::move(dataWnd)) {
  ++s_liveCount;
}

CQnAMNormalWnd::~CQnAMNormalWnd() {
  // The windows go while this object can still answer their messages.
  DestroyWindow();
  // The data window object is released before the count drops, so its destructor still runs with
  // the connection open.
  m_dataWnd.reset();
  if (--s_liveCount < 1) CDBConnection::GetInstance()->Close();
}

// The inner block limits the session hold to the recalculation and its error box; the hold ends
// before RefreshAll starts the reload. Without a current account the function returns at once and
// refreshes nothing. A nonzero result shows the error, and the refresh still follows.
template <class Recalculation>
void CQnAMNormalWnd::RecalculateAccount(Recalculation recalculation) {
  {
    CLoginSession* session = CLoginSession::GetInstance();
    const auto hold = session->Hold();
    LC::CAssetAccount* account = session->GetCurrentAccount();
    if (!account) return;
    LC::CAssetEventManagerProxy proxy(account);
    if (recalculation(proxy) != 0) AfxMessageBox(Portfolio::CQnAMModule::GetInstance()->GetLastError(), MB_OK);
  }
  RefreshAll();
}

void CQnAMNormalWnd::Recalculate() {
  RecalculateAccount([](LC::CAssetEventManagerProxy& proxy) { return proxy.RecalculateFromModifyTime(); });
}

void CQnAMNormalWnd::ReloadData() {
  if (HasDataWindow()) m_dataWnd->SendMessage(WM_AM_PAGE_SHOW, 0, 0);
}

void CQnAMNormalWnd::RefreshAll() {
  // The reload is sent, not posted, so the page's table is rebuilt before the totals are asked to
  // update.
  ReloadData();
  CWnd* totals = Portfolio::CQnAMModule::GetInstance()->GetAssetTotalInfoWnd();
  if (totals && ::IsWindow(totals->GetSafeHwnd())) totals->SendMessage(WM_AM_UPDATE_TOTALS, 0, 0);
}

bool CQnAMNormalWnd::OpenTradeDialog(UINT message, bool besideRow) {
  if (!IsTradeCommand(message)) return false;
  // Stays -1 when no row is focused; a focused row without a usable id gives 0 instead, so the
  // dialogs can receive either value.
  int securityId = -1;
  if (HasDataWindow()) {
    std::vector<int> rows;
    m_dataWnd->GetFocusedRows(rows);
    if (!rows.empty()) securityId = m_dataWnd->GetAdapter().SecurityIdAt(rows.front());
  }
  // The true below means that the message was a trade command, not that a trade was made: a
  // cancelled dialog also gives true, only without the refresh.
  if (RunTradeDialog(message, this, securityId, besideRow ? m_dataWnd.get() : nullptr) == IDOK) RefreshAll();
  return true;
}

LRESULT CQnAMNormalWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (CWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      // The size is empty here; the WM_SIZE case gives the data window its real rectangle.
      if (m_dataWnd) m_dataWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, kDataWndId);
      return 0;
    }
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (HasDataWindow()) {
        CRect client;
        GetClientRect(&client);
        m_dataWnd->MoveWindow(&client);
        m_dataWnd->SetFocus();
      }
      return result;
    }
    case WM_AM_PAGE_HIDE:
      if (HasDataWindow()) {
        // The grid is detached before the table is cleared, for the same reason as in a reload.
        // The next WM_AM_PAGE_SHOW attaches it again.
        m_dataWnd->GetGrid().AssignAdapter(nullptr);
        m_dataWnd->GetTable().Clear();
      }
      return -1;
    case WM_AM_REFRESH:
      // Starts from the last state, whereas WM_AM_RECALCULATE goes through the virtual Recalculate
      // and starts from the modify time.
      RecalculateAccount([](LC::CAssetEventManagerProxy& proxy) { return proxy.RecalculateFromLastState(); });
      return 0;
    case WM_AM_RECALCULATE: Recalculate(); return 0;
    case WM_AM_PAGE_SHOW: ReloadData(); return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}

}  // namespace Qn::AM::UI
