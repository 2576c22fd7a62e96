/*
 * Carries one trade row, m_row, from the dialog's controls to the current account's ledger. The
 * Read methods return false on a bad entry, so a caller can stop at the first one; date and time
 * go straight into m_row, a number or remark into the caller's variable. RecordTrade and
 * ReplaceTrade turn rows into composite events inside WithAccount, under the session's lock, and
 * leave the reasons for refused rows in m_leftOut. ShowTradeResult reads m_leftOut, so it belongs
 * after the ledger call whose result it is given.
 */
#include "portfolio/windows/CTradeEntryDlg.h"

#include <vector>

#include "platform/base/NumberParse.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/gui/Window.h"
#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CCompositeAssetEvent.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/ledger/model/LedgerTextChecks.h"
#include "portfolio/windows/DialogPickers.h"
#include "portfolio/windows/LeftOutTradeRows.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/views/CQnAMNormalDataWnd.h"

namespace Qn::AM::UI::DLG {

namespace tradeentry {

// Runs `work` on the current account's manager proxy and details under the
// session's lock; its result, -1 without an account. The account's fund
// trade mode stays as `work` leaves it only when the result is 0.
template <class Work>
int WithAccount(Work work) {
  CLoginSession* session = CLoginSession::GetInstance();
  // Held until the return, so the account pointer, the proxy and everything `work` does stay under
  // one lock.
  const auto hold = session->Hold();
  LC::CAssetAccount* account = session->GetCurrentAccount();
  if (!account) return -1;
  LC::FundTradeModeGuard mode(account);
  LC::CAssetEventManagerProxy proxy(account);
  const int result = work(proxy, account->GetDetails());
  // Any other result, kRowsLeftOut included, lets the guard's destructor put the mode back.
  if (result == 0) mode.Keep();
  return result;
}

}  // namespace tradeentry

CTradeEntryDlg::CTradeEntryDlg(UINT idTemplate, int defaultSecurityId, CWnd* parent) : CDialog(idTemplate, parent) {
  // Set directly, not through SetSecurity, so a dialog may also start with an id of 0 or below,
  // which SetTitleFor treats as no security.
  m_row.securityId = defaultSecurityId;
}

void CTradeEntryDlg::SetSecurity(int securityId) {
  if (securityId > 0) m_row.securityId = securityId;
}

void CTradeEntryDlg::PlaceNearSecurityRow(int securityId) {
  CRect dialog;
  GetWindowRect(&dialog);
  CRect desktop;
  ::GetWindowRect(::GetDesktopWindow(), &desktop);
  const int width = dialog.Width();
  const int height = dialog.Height();
  // A negative coordinate means that the owner gave no usable point.
  CPoint point(-1, -1);
  if (m_owner) {
    m_owner->GetPointBelowSecurity(securityId, point);
    // With a desktop bottom of 1080 and a dialog 200 high, a point at y 900 fails, since 1100 is
    // not below 1080, and the place above the row is tried.
    if (point.x >= 0 && point.y >= 0 && point.y + height < desktop.bottom) {
      // The point is the middle of the dialog's edge: at x 500 a dialog 300 wide starts at 350.
      SetWindowPos(nullptr, point.x - width / 2, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return;
    }
    // Reset because the first call may have filled the point, which would then pass for an answer
    // to the second.
    point = CPoint(-1, -1);
    m_owner->GetPointAboveSecurity(securityId, point);
    if (point.x >= 0 && point.y >= 0) {
      // Here the point marks the dialog's lower edge, so the height is taken off: y 900 with
      // height 200 puts the top at 700.
      SetWindowPos(nullptr, point.x - width / 2, point.y - height, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return;
    }
  }
  SetWindowPos(nullptr, desktop.Width() / 2 - width / 2, desktop.Height() / 2 - height / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CTradeEntryDlg::ReadNumber(const NumberField& field, double& value) {
  HWND box = Item(field.id);
  if (!box) {
    AfxMessageBox(field.missing);
    Portfolio::CQnAMModule::LogMsg(field.missing);
    return false;
  }
  CString text = ::GetWindowTextString(box);
  // Spaces around the number are accepted, and a box holding only spaces counts as empty.
  text.Trim();
  if (text.IsEmpty()) {
    AfxMessageBox(field.empty);
    ::SetFocus(box);
    return false;
  }
  // The text is checked before parsing, so `value` is written only for a decimal and keeps its old
  // content on every refusal.
  if (!IsDecimalText(text)) {
    AfxMessageBox(field.malformed);
    if (!field.keepFocusWhenMalformed) ::SetFocus(box);
    return false;
  }
  value = ParseDouble(text.View());
  return true;
}

bool CTradeEntryDlg::ReadRemark(UINT id, CString& remark) {
  HWND box = Item(id);
  if (!box) {
    Portfolio::CQnAMModule::LogMsg(u"获取备注失败.");
    AfxMessageBox(u"获取备注失败.");
    return false;
  }
  // Unlike a number, the remark is not trimmed: spaces at either end are checked and kept with the
  // rest.
  const CString text = ::GetWindowTextString(box);
  if (!IsValidRemark(text)) {
    constexpr const WCHAR* kTooLong = u"备注格式不正确.(字数不能超过250)";
    Portfolio::CQnAMModule::LogMsg(kTooLong);
    AfxMessageBox(kTooLong);
    return false;
  }
  remark = text;
  return true;
}

bool CTradeEntryDlg::ReadDateTime(UINT dateId, UINT timeId) {
  return ReadPickerDateTime(m_hWnd, dateId, timeId, m_row.date, m_row.time);
}

void CTradeEntryDlg::ShowDateTime(UINT dateId, UINT timeId, bool timeOnToday) {
  HWND datePicker = Item(dateId);
  HWND timePicker = Item(timeId);
  if (!datePicker || !timePicker) {
    Portfolio::CQnAMModule::LogMsg(u"获取日期失败.");
    return;
  }
  // Both pickers get the same full date and time, each showing its own part. The range check comes
  // first, so a value that cannot be shown leaves the pickers and the time picker's enabled state
  // as they were.
  const SYSTEMTIME value = PickerValue(m_row.date, m_row.time);
  if (!IsStorableTime(value)) {
    Portfolio::CQnAMModule::LogMsg(u"日期范围不合理.");
    return;
  }
  for (HWND picker : {datePicker, timePicker})
    ::SendMessage(picker, DTM_SETSYSTEMTIME, static_cast<WPARAM>(GDT_VALID), reinterpret_cast<LPARAM>(&value));
  if (timeOnToday) ::EnableWindow(timePicker, m_row.date == GetServerDate());
}

void CTradeEntryDlg::LimitDateRange(UINT dateId) {
  if (HWND picker = Item(dateId)) LimitPickerRange(picker);
}

void CTradeEntryDlg::SelectOwnerRow(int securityId) {
  if (!m_owner) return;
  // SendMessage returns only after the owner has handled the selection, so the row is looked up
  // for placement afterwards.
  m_owner->SendMessage(WM_AM_ROW_SELECTED, static_cast<WPARAM>(securityId), -1);
  PlaceNearSecurityRow(securityId);
}

void CTradeEntryDlg::SetTitleFor(const WCHAR* prefix, const WCHAR* bare) {
  CString name;
  if (m_row.securityId > 0) GetSecurityName(m_row.securityId, name);
  // The bare title covers both an id of 0 or below and a security whose name comes back empty.
  SetWindowText(name.IsEmpty() ? CString(bare) : CString(prefix) + name);
}

void CTradeEntryDlg::ResetFields(std::initializer_list<UINT> ids, UINT focusId) {
  if (AfxMessageBox(u"确定要清空所有内容?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // Only the boxes are emptied; m_row keeps its values until they are read or set again.
  for (UINT id : ids) SetItemText(id, CString());
  if (HWND focus = Item(focusId)) ::SetFocus(focus);
}

bool CTradeEntryDlg::IsBeforeAccountModifyTime() const {
  CLoginSession* session = CLoginSession::GetInstance();
  const auto hold = session->Hold();
  const LC::CAssetAccount* account = session->GetCurrentAccount();
  // The comparison is strict: a row dated exactly at the modify time is not before it. Without an
  // account the answer is false.
  return account && CQnAMDateTime(m_row.date, m_row.time) < account->GetModifyDateTime();
}

bool CTradeEntryDlg::HasTradeBeforeRow() const {
  CLoginSession* session = CLoginSession::GetInstance();
  const auto hold = session->Hold();
  const LC::CAssetAccount* account = session->GetCurrentAccount();
  return account && account->GetDetails() &&
         account->GetDetails()->HasTradeBefore(CQnAMDateTime(m_row.date, m_row.time).Format(), m_row.securityId);
}

int CTradeEntryDlg::RecordTrade(int stampDate, int stampTime) {
  // Cleared here because RecordTrades does not touch the list when there is no account, and rows
  // of an earlier attempt would otherwise remain.
  m_leftOut.clear();
  return RecordTrades(std::vector{m_row}, stampDate, stampTime, &m_leftOut);
}

int CTradeEntryDlg::RecordTrades(const std::vector<GL::CTradeTabRow>& rows, int stampDate, int stampTime,
                                 std::vector<LC::LeftOutTradeRow>* leftOut) {
  // Events are built first and handed over only if every row produced some. If one of three rows
  // is left out, AddEvents is not called and the result is -2.
  return tradeentry::WithAccount([&](LC::CAssetEventManagerProxy& proxy, LC::CAssetDetails* details) {
    LC::CCompositeAssetEvent composite(stampDate, stampTime, details);
    std::vector<LC::LeftOutTradeRow> left;
    proxy.OrganizeTradeEvents(rows, composite, &left);
    // A series is recorded whole or not at all.
    const int result = left.empty() ? proxy.AddEvents(composite, LC::CAssetEventManager::kTradeEvents) : kRowsLeftOut;
    // Left with the composite when the manager refused them early.
    composite.DeleteEvents();
    // Moved out whatever the result, so on success the caller's list becomes empty.
    if (leftOut) *leftOut = std::move(left);
    return result;
  });
}

int CTradeEntryDlg::ReplaceTrade(const GL::CTradeTabRow& stored) {
  m_leftOut.clear();
  return tradeentry::WithAccount([&](LC::CAssetEventManagerProxy& proxy, LC::CAssetDetails* details) {
    // Each composite is stamped with its own row's date and time, so the change may also move the
    // trade to another moment.
    LC::CCompositeAssetEvent older(stored.date, stored.time, details);
    LC::CCompositeAssetEvent newer(m_row.date, m_row.time, details);
    std::vector<LC::LeftOutTradeRow> olderLeftOut;
    proxy.OrganizeTradeEvents(std::vector{stored}, older, &olderLeftOut);
    // The working row's reasons go into m_leftOut first and the stored row's are appended, so when
    // both are left out ShowTradeResult, which shows only the front one, tells about the new
    // entry.
    proxy.OrganizeTradeEvents(std::vector{m_row}, newer, &m_leftOut);
    // A replacement without events would delete the stored trade, or keep it
    // beside the new one.
    m_leftOut.insert(m_leftOut.end(), olderLeftOut.begin(), olderLeftOut.end());
    const int result = m_leftOut.empty() ? proxy.ReplaceEvents(older, newer, LC::CAssetEventManager::kTradeEvents)
                                         : kRowsLeftOut;
    older.DeleteEvents();
    newer.DeleteEvents();
    return result;
  });
}

void CTradeEntryDlg::ShowTradeResult(int result, int known, const WCHAR* knownText, const WCHAR* format) const {
  if (result == 0) return;
  // The caller's known result is tested first and wins even over kRowsLeftOut. The -1 of a missing
  // account gets the general format unless the caller names it as known.
  if (result == known)
    AfxMessageBox(knownText);
  else if (result == kRowsLeftOut && !m_leftOut.empty())
    AfxMessageBox(FormatString(u"该交易%s, 未能记录！", LeftOutReasonText(m_leftOut.front().reason)));
  else
    AfxMessageBox(FormatString(format, Portfolio::CQnAMModule::GetInstance()->GetLastError()));
}

void CTradeEntryDlg::SetItemText(UINT id, const CString& text) {
  if (HWND item = Item(id)) ::SetWindowText(item, text);
}

CString CTradeEntryDlg::GetItemText(UINT id) const {
  HWND item = Item(id);
  // A missing box reads as an empty text, so callers cannot tell it from an empty box.
  return item ? ::GetWindowTextString(item) : CString();
}

CString CodeAndName(int securityId) {
  CString code;
  CString name;
  GetSecurityCode(securityId, code);
  GetSecurityName(securityId, name);
  return FormatString(u"%s %s", code, name);
}

}  // namespace Qn::AM::UI::DLG
