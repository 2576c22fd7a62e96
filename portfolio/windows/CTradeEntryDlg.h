#pragma once
// What the five trade entry dialogs (buy, sell, fund purchase, subscription
// and redemption) share: the trade row being built, the owner data window
// they place themselves beside, the date and time pickers, number and remark
// fields read with their messages, the title, the reset question and the
// ledger calls that record or replace one trade row.
//
//   CBuyStockDlg dialog;
//   dialog.SetSecurity(id);          // only for an id above 0
//   dialog.SetOwnerDataWnd(&data);   // the holdings page; none elsewhere
//   if (dialog.DoModal() == IDOK) RefreshAll();
#include <initializer_list>
#include <vector>

#include "platform/mfc/CDialog.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetEventManager.h"

namespace Qn::AM::UI {
class CQnAMNormalDataWnd;
}

namespace Qn::AM::UI::DLG {

class CTradeEntryDlg : public CDialog {
 public:
  // The dialog's security; ids of 0 or below are ignored.
  void SetSecurity(int securityId);
  void SetOwnerDataWnd(CQnAMNormalDataWnd* owner) { m_owner = owner; }
  const GL::CTradeTabRow& GetRow() const { return m_row; }

  // Moves the dialog beside the security's row of the owner data window:
  // below it when the dialog fits above the desktop's bottom there, else
  // above it, else (and without an owner) centred on the desktop.
  void PlaceNearSecurityRow(int securityId);

 protected:
  CTradeEntryDlg(UINT idTemplate, int defaultSecurityId, CWnd* parent);

  // The texts of one number field: the box missing (shown and logged), empty
  // and not a decimal (each shown, the focus put in the box unless
  // `keepFocusWhenMalformed`).
  struct NumberField {
    UINT id;
    const WCHAR* missing;
    const WCHAR* empty;
    const WCHAR* malformed;
    bool keepFocusWhenMalformed = false;
  };
  // The box's trimmed text as a decimal number; false after the message.
  bool ReadNumber(const NumberField& field, double& value);
  // At most 250 characters; false after the message (and log line).
  bool ReadRemark(UINT id, CString& remark);
  // The date picker's date and the time picker's time into the row; false
  // after logging "获取日期失败." or "日期范围不合理." (that picker focused).
  bool ReadDateTime(UINT dateId, UINT timeId);
  // Both pickers from the row's date and time; "日期范围不合理." to the log
  // when they cannot show it. With `timeOnToday` the time picker is enabled
  // only when the row is dated on the server's date.
  void ShowDateTime(UINT dateId, UINT timeId, bool timeOnToday);
  // 1 January 1970 23:59:59 to 31 December 2037 23:59:59, local time.
  void LimitDateRange(UINT dateId);

  // Sends WM_AM_ROW_SELECTED (id, -1) to the owner data window and places
  // the dialog beside that row; nothing without an owner.
  void SelectOwnerRow(int securityId);
  // "<prefix><name>", or `bare` without a security or name.
  void SetTitleFor(const WCHAR* prefix, const WCHAR* bare);
  // "确定要清空所有内容?"; on yes the boxes are emptied and `focusId` focused.
  void ResetFields(std::initializer_list<UINT> ids, UINT focusId);

  // The row's date and time lie before the current account's modify time.
  bool IsBeforeAccountModifyTime() const;
  // The current account traded the row's security before its date and time.
  bool HasTradeBeforeRow() const;
  // The answer of RecordTrades and ReplaceTrade when the ledger makes no
  // event of a row (LeftOutTradeRow): nothing is recorded.
  static constexpr int kRowsLeftOut = -2;
  // Hands the row to the current account's event manager as one composite
  // stamped (date, time); the manager's result. A row left out is kept in
  // m_leftOut for ShowTradeResult.
  int RecordTrade(int stampDate, int stampTime);
  // The same for rows in their order; -1 without a current account,
  // kRowsLeftOut with the rows in `leftOut` (when given). Whatever refuses
  // the series leaves the account's fund trade mode as it was.
  static int RecordTrades(const std::vector<GL::CTradeTabRow>& rows, int stampDate, int stampTime,
                          std::vector<LC::LeftOutTradeRow>* leftOut = nullptr);
  // Replaces the stored row's events by the working row's; the result, as
  // RecordTrades gives it.
  int ReplaceTrade(const GL::CTradeTabRow& stored);
  // Result `known` shows `knownText`, kRowsLeftOut why the trade cannot be
  // recorded; any other non-zero result `format` with the module's last
  // error.
  void ShowTradeResult(int result, int known, const WCHAR* knownText, const WCHAR* format) const;

  HWND Item(UINT id) const { return ::GetDlgItem(m_hWnd, static_cast<int>(id)); }
  void SetItemText(UINT id, const CString& text);
  CString GetItemText(UINT id) const;

  GL::CTradeTabRow m_row;
  CQnAMNormalDataWnd* m_owner = nullptr;
  CString m_codeText;  // the code last put into the code box
  int m_chosenId = -1;
  std::vector<LC::LeftOutTradeRow> m_leftOut;  // of the last RecordTrade or ReplaceTrade
};

// "code name" of a security, as the dialogs' code lists show it.
CString CodeAndName(int securityId);

}  // namespace Qn::AM::UI::DLG
