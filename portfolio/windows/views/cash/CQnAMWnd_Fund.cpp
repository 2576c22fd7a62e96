/*
 * Turns the cash page's commands into dialogs and ledger calls, then refreshes the page.
 * WindowProc sends a command to its handler, which either runs a dialog or collects CCashEntry
 * rows, from the import dialog or from the data window's focused rows. Import and delete go on to
 * RunComposite, which passes the rows to the account's event manager as one composite. The table
 * is never edited here: after a change RefreshAll brings the new state in.
 */
#include "portfolio/windows/views/cash/CQnAMWnd_Fund.h"

#include <memory>
#include <span>
#include <vector>

#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CCashInOutEvent.h"
#include "portfolio/windows/CDepositFundDlg.h"
#include "portfolio/windows/CWithdrawFundDlg.h"
#include "portfolio/windows/CashEntryEvents.h"
#include "portfolio/windows/import/CImportRecordDlg.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/views/cash/CQnAMWnd_FundData.h"

namespace Qn::AM::UI {

namespace cashpage {

using CompositeCall = int (LC::CAssetEventManagerProxy::*)(LC::CCompositeAssetEvent&, int);

// Hands the entries to the current account's event manager as one composite;
// a refusal is shown with the ledger's error in `refusalFormat`.
void RunComposite(std::span<const CCashEntry> entries, CompositeCall call, const WCHAR* refusalFormat) {
  // Declared outside the inner block because that block ends the session hold; the message box
  // below then waits for the user without keeping it.
  int result = 0;
  {
    CLoginSession* session = CLoginSession::GetInstance();
    const auto hold = session->Hold();
    LC::CAssetAccount* account = session->GetCurrentAccount();
    LC::CCompositeAssetEvent composite(LC::kPlaceholderStampDate, LC::kPlaceholderStampTime,
                                       account ? account->GetDetails() : nullptr);
    AddCashEvents(composite, entries);
    LC::CAssetEventManagerProxy proxy(account);
    // The member pointer picks AddEvents or DeleteEvents, so both commands share the same hold,
    // composite and clean-up. Any result other than 0 counts as a refusal.
    result = (proxy.*call)(composite, LC::CAssetEventManager::kCashEvents);
    // Left with the composite when the manager refused them early.
    composite.DeleteEvents();
  }
  if (result != 0)
    AfxMessageBox(FormatString(refusalFormat, Portfolio::CQnAMModule::GetInstance()->GetLastError()), MB_OK);
}

}  // namespace cashpage

CQnAMWnd_Fund::CQnAMWnd_Fund() : CQnAMNormalWnd(std::make_unique<CQnAMWnd_FundData>()) {}

// The cast holds because the constructor hands the base a CQnAMWnd_FundData.
CQnAMWnd_FundData& CQnAMWnd_Fund::Data() const { return static_cast<CQnAMWnd_FundData&>(*m_dataWnd); }

LRESULT CQnAMWnd_Fund::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_AM_CASH_IN: return RunCashDialog<DLG::CDepositFundDlg>();
    case WM_AM_CASH_OUT: return RunCashDialog<DLG::CWithdrawFundDlg>();
    case WM_AM_IMPORT_RECORDS: return OnImportRecords();
    case WM_AM_DELETE_RECORD: return OnDeleteRecords();
    case WM_AM_MODIFY_RECORD: return OnModifyRecord();
    default: return CQnAMNormalWnd::WindowProc(message, wParam, lParam);
  }
}

// Makes no ledger call of its own: the page only reloads once the dialog has ended with IDOK.
template <class Dialog>
LRESULT CQnAMWnd_Fund::RunCashDialog() {
  Dialog dialog(this);
  if (dialog.DoModal() != IDOK) return -1;
  RefreshAll();
  return 0;
}

LRESULT CQnAMWnd_Fund::OnImportRecords() {
  DLG::CImportRecordDlg dialog(DLG::kImportCash, this);
  if (dialog.DoModal() != IDOK) return 0;
  // A refusal does not stop the handler: the table is reloaded and 0 returned either way.
  cashpage::RunComposite(dialog.m_cashRows, &LC::CAssetEventManagerProxy::AddEvents, u"该系列操作会导致%s");
  RefreshAll();
  return 0;
}

LRESULT CQnAMWnd_Fund::OnDeleteRecords() {
  const std::vector<CCashEntry> entries = Data().GetFocusedEntries();
  if (entries.empty()) {
    AfxMessageBox(u"请选择要删除的记录", MB_OK);
    return 0;
  }
  if (AfxMessageBox(u"确定要删除选中的记录?", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  cashpage::RunComposite(entries, &LC::CAssetEventManagerProxy::DeleteEvents, u"删除该记录会导致%s");
  RefreshAll();
  return 0;
}

LRESULT CQnAMWnd_Fund::OnModifyRecord() {
  const std::vector<CCashEntry> entries = Data().GetFocusedEntries();
  if (entries.empty()) {
    AfxMessageBox(u"请选择要修改的记录", MB_OK);
    return -1;
  }
  // The edit dialog is preset from a single entry, so several focused rows are turned down rather
  // than the first one being taken.
  if (entries.size() > 1) {
    AfxMessageBox(u"只能修改一条记录", MB_OK);
    return -1;
  }
  const CCashEntry& entry = entries.front();
  std::unique_ptr<DLG::CCashTransferDlg> dialog;
  if (entry.type == LC::CCashInOutEvent::kCashIn)
    dialog = std::make_unique<DLG::CDepositFundDlg>(this);
  else
    dialog = std::make_unique<DLG::CWithdrawFundDlg>(this);
  // Must come before DoModal, so that the dialog opens with the record's values.
  DLG::PresetCashEdit(*dialog, entry);
  if (dialog->DoModal() != IDOK) return -1;
  RefreshAll();
  return 0;
}

}  // namespace Qn::AM::UI
