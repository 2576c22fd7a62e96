/*
 * Implements cash entry dialogs that differ only in their Variant, which gives the control ids,
 * texts, entry type and a few rules. OK reads the controls into a local entry, compares its time
 * with the current account's, and then adds a new record or replaces the preset one, depending on
 * m_edit. Ledger changes go through composite events built from the entry and passed to the
 * account's event manager. The session is held while the account pointer is in use.
 */
#include "portfolio/windows/CCashTransferDlg.h"

#include <cstdint>
#include <string>

#include "platform/base/NumberParse.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CCompositeAssetEvent.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerTextChecks.h"
#include "portfolio/windows/CashEntryEvents.h"
#include "portfolio/windows/DialogPickers.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {

namespace cashtransfer {

constexpr const WCHAR* kMalformedAmountText = u"输入的金额格式不正确.";


// The bound is the text's double, as the amount is read the same way.
double MostAmount() {
  static const double most = ParseDouble(u"100000000000.000001");
  return most;
}

// The format must contain one %s, which receives the module's last error. Call it right after the
// failed operation, before another one can replace that error.
void ShowRefusal(const WCHAR* format) {
  AfxMessageBox(FormatString(format, Portfolio::CQnAMModule::GetInstance()->GetLastError()), MB_OK);
}

}  // namespace cashtransfer

// The three labels are the verb followed by a fixed noun, so one layout serves each variant. The
// ids come from the variant as well and must be the ones the dialog is constructed with, as the
// controls are looked up by them later.
DialogTemplateBuilder CCashTransferDlg::MakeTemplate(const WCHAR* caption, const WCHAR* verb, const Variant& variant) {
  constexpr DWORD kChild = kPortfolioControlStyle;
  constexpr DWORD kLabel = kChild | SS_LEFT;
  const std::u16string dateLabel = std::u16string(verb) + u"日期";
  const std::u16string timeLabel = std::u16string(verb) + u"时间";
  const std::u16string amountLabel = std::u16string(verb) + u"金额";
  DialogTemplateBuilder builder(kPortfolioDialogStyle, 196, 150, caption, 9, u"宋体");
  builder.AddControl(kLabel, 10, 12, 40, 9, kPortfolioStaticId, kStaticClassAtom, dateLabel.c_str())
      .AddControl(kChild | WS_TABSTOP | DTS_SHORTDATEFORMAT, 54, 10, 90, 13, static_cast<WORD>(variant.dateId),
                  DATETIMEPICK_CLASS, u"")
      .AddControl(kLabel, 10, 30, 40, 9, kPortfolioStaticId, kStaticClassAtom, timeLabel.c_str())
      .AddControl(kChild | WS_TABSTOP | DTS_TIMEFORMAT, 54, 28, 90, 13, static_cast<WORD>(variant.timeId),
                  DATETIMEPICK_CLASS, u"")
      .AddControl(kLabel, 10, 48, 40, 9, kPortfolioStaticId, kStaticClassAtom, amountLabel.c_str())
      .AddControl(kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 54, 46, 90, 13, static_cast<WORD>(variant.amountId),
                  kEditClassAtom, u"")
      .AddControl(kLabel, 148, 48, 12, 9, kPortfolioStaticId, kStaticClassAtom, u"元")
      .AddControl(kLabel, 10, 66, 40, 9, kPortfolioStaticId, kStaticClassAtom, u"备注")
      .AddControl(kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 54, 64,
                  132, 50, static_cast<WORD>(variant.remarkId), RICHEDIT_CLASS, u"")
      .AddControl(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 84, 126, 48, 14, IDOK, kButtonClassAtom, u"确定")
      .AddControl(kChild | WS_TABSTOP | BS_PUSHBUTTON, 138, 126, 48, 14, IDCANCEL, kButtonClassAtom, u"取消");
  return builder;
}

CCashTransferDlg::CCashTransferDlg(UINT idTemplate, const Variant& variant, CWnd* parent)
    : CDialog(idTemplate, parent), m_variant(variant) {}

// Must be called before the dialog opens, because OnInitDialog fills the controls from these
// members. The entry has to be the record as stored: ReplaceEntry rebuilds the old events from it.
void PresetCashEdit(CCashTransferDlg& dialog, const CCashEntry& entry) {
  dialog.m_edit = 1;
  dialog.m_entry = entry;
}

BOOL CCashTransferDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HWND amount = ::GetDlgItem(m_hWnd, static_cast<int>(m_variant.amountId));
  if (m_edit == 0) {
    // The pickers keep their own default, the current local date and time.
    if (!amount) return TRUE;
    ::SetFocus(amount);
    // The amount box already has the focus; returning TRUE would move it to the first tab stop,
    // the date picker.
    return FALSE;
  }
  // Both pickers get the same full date and time; each one's format style decides which part it
  // shows.
  const SYSTEMTIME preset = PickerValue(m_entry.date, m_entry.time);
  const auto setPicker = [this, &preset](UINT id, const WCHAR* missingLog) {
    if (HWND picker = ::GetDlgItem(m_hWnd, static_cast<int>(id)))
      ::SendMessage(picker, DTM_SETSYSTEMTIME, static_cast<WPARAM>(GDT_VALID), reinterpret_cast<LPARAM>(&preset));
    else
      Portfolio::CQnAMModule::LogMsg(missingLog);
  };
  setPicker(m_variant.dateId, u"获取日期失败.");
  setPicker(m_variant.timeId, u"获取时间失败.");
  if (amount) ::SetWindowText(amount, FormatString(u"%.2f", m_entry.amount));
  if (HWND remark = ::GetDlgItem(m_hWnd, static_cast<int>(m_variant.remarkId))) ::SetWindowText(remark, m_entry.remark);
  return TRUE;
}

void CCashTransferDlg::OnOK() {
  CCashEntry entry;
  // A refusal has already been told to the user, so OK just returns and leaves the dialog open
  // with its entries.
  if (!ReadEntry(entry) || !FitsAccountTime(entry)) return;
  if (m_edit == 0)
    AddEntry(entry);
  else
    ReplaceEntry(entry);
}

bool CCashTransferDlg::ReadEntry(CCashEntry& entry) {
  // The reads stop at the first failure, so the user sees one message at a time.
  if (!ReadDateTime(entry) || !ReadAmount(entry) || !ReadRemark(entry)) return false;
  entry.type = m_variant.type;
  return true;
}

bool CCashTransferDlg::ReadDateTime(CCashEntry& entry) {
  return ReadPickerDateTime(m_hWnd, m_variant.dateId, m_variant.timeId, entry.date, entry.time);
}

bool CCashTransferDlg::ReadAmount(CCashEntry& entry) {
  HWND box = ::GetDlgItem(m_hWnd, static_cast<int>(m_variant.amountId));
  if (!box) {
    AfxMessageBox(m_variant.missingAmountText);
    Portfolio::CQnAMModule::LogMsg(u"获取金额指针失败.");
    return false;
  }
  // Always returns false, so each check can tell the user, focus the box and leave in a single
  // statement.
  const auto refuse = [box](const WCHAR* text) {
    AfxMessageBox(text);
    ::SetFocus(box);
    return false;
  };
  // Taken as typed: a blank, a sign or a thousands separator is refused.
  const CString text = ::GetWindowTextString(box);
  if (!IsDecimalText(text)) return refuse(cashtransfer::kMalformedAmountText);
  const double amount = ParseDouble(text.View());
  if (amount < 0) return refuse(cashtransfer::kMalformedAmountText);
  if (amount > cashtransfer::MostAmount()) return refuse(m_variant.tooLargeText);
  // The smallest amount is 1: 0.99 and 0 are well formed but refused here as too small, and 1
  // passes.
  if (amount < 1) return refuse(m_variant.tooSmallText);
  entry.amount = amount;
  return true;
}

bool CCashTransferDlg::ReadRemark(CCashEntry& entry) {
  HWND box = ::GetDlgItem(m_hWnd, static_cast<int>(m_variant.remarkId));
  if (!box) {
    Portfolio::CQnAMModule::LogMsg(m_variant.missingRemarkLog);
    // The variant decides whether a missing box blocks the entry or the entry goes on with its
    // default remark.
    return !m_variant.remarkBoxRequired;
  }
  // Checked here for both dialogs: the ledger would refuse a longer remark
  // only after the user confirmed the entry.
  const CString remark = ::GetWindowTextString(box);
  if (!IsValidRemark(remark)) {
    AfxMessageBox(FormatString(u"备注格式不正确(字数限制为250,实际为%ld)", static_cast<int32_t>(remark.GetLength())));
    return false;
  }
  entry.remark = remark;
  return true;
}

bool CCashTransferDlg::FitsAccountTime(const CCashEntry& entry) const {
  CLoginSession* session = CLoginSession::GetInstance();
  const auto hold = session->Hold();
  const LC::CAssetAccount* account = session->GetCurrentAccount();
  // Without an account there is nothing to compare with. The comparison is strict: for an account
  // modified at 10:00:00, an entry at 10:00:00 passes and one at 09:59:59 is refused.
  if (!account || !(CQnAMDateTime(entry.date, entry.time) < account->GetModifyDateTime())) return true;
  // Some variants let an entry predate the account as long as the account is still unmodified.
  if (m_variant.earlierWhileUnmodified && account->IsUnmodified()) return true;
  AfxMessageBox(m_variant.earlierText);
  return false;
}

void CCashTransferDlg::AddEntry(const CCashEntry& entry) {
  // Declining returns to the open dialog with the entries intact.
  if (AfxMessageBox(FormatString(m_variant.confirmFormat, entry.amount), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  int result = 0;
  {
    // The hold lasts to the end of this block, covering each use of the account and its details,
    // and is released before a refusal box waits for the user.
    CLoginSession* session = CLoginSession::GetInstance();
    const auto hold = session->Hold();
    LC::CAssetAccount* account = session->GetCurrentAccount();
    LC::CAssetDetails* details = account ? account->GetDetails() : nullptr;
    LC::CCompositeAssetEvent composite(entry.date, entry.time, details);
    // The braces pass a one-element range over the entry, since AddCashEvents takes several
    // entries at once.
    AddCashEvents(composite, {&entry, 1});
    result = LC::CAssetEventManagerProxy(account).AddEvents(composite, LC::CAssetEventManager::kCashEvents);
    // Left with the composite when the manager refused them early.
    composite.DeleteEvents();
  }
  if (result != 0) cashtransfer::ShowRefusal(u"该操作会导致%s");
  EndDialog(IDOK);
}

void CCashTransferDlg::ReplaceEntry(const CCashEntry& entry) {
  // Equality here leaves the remark to the separate test below. An unchanged entry keeps the
  // dialog open, and a change to the remark alone needs a yes; any other change goes ahead without
  // a question.
  if (entry == m_entry) {
    if (entry.remark == m_entry.remark) {
      AfxMessageBox(u"未做任何修改！");
      return;
    }
    if (AfxMessageBox(u"只修改了注释，是否继续？", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  int result = 0;
  {
    CLoginSession* session = CLoginSession::GetInstance();
    const auto hold = session->Hold();
    LC::CAssetAccount* account = session->GetCurrentAccount();
    LC::CAssetDetails* details = account ? account->GetDetails() : nullptr;
    LC::CCompositeAssetEvent newer(LC::kPlaceholderStampDate, LC::kPlaceholderStampTime, details);
    LC::CCompositeAssetEvent older(LC::kPlaceholderStampDate, LC::kPlaceholderStampTime, details);
    AddCashEvents(newer, {&entry, 1});
    // Built from the preset record, not from the controls, so that it describes the events being
    // replaced.
    AddCashEvents(older, {&m_entry, 1});
    result = LC::CAssetEventManagerProxy(account).ReplaceEvents(older, newer, LC::CAssetEventManager::kCashEvents);
    // Both composites are cleared whatever the result, while the session is still held.
    older.DeleteEvents();
    newer.DeleteEvents();
  }
  if (result != 0) cashtransfer::ShowRefusal(u"修改该记录会导致%s");
  EndDialog(IDOK);
}

}  // namespace Qn::AM::UI::DLG
