#pragma once
// What the buy and sell dialogs of listed funds share: the price, quantity
// and fee boxes with the automatic fee, the date picker's checks, the reading
// and checking of the entry at OK, the projected holding shown in the
// question, and the commit of a new trade or of the change of a recorded one.
// Input refusals keep the dialog open; once the ledger was called the dialog
// ends with IDOK whatever it answered, a refusal shown first.
//
//   CSellStockDlg dialog(this);
//   PresetTradeEdit(dialog, row);  // only to modify a recorded trade
//   if (dialog.DoModal() == IDOK) RefreshAll();
#include "platform/gui/DialogTemplate.h"
#include "portfolio/windows/CTradeEntryDlg.h"

namespace Qn::AM::UI::DLG {

class CStockTradeDlg : public CTradeEntryDlg {
 public:
  static constexpr UINT kResetId = 22103;
  static constexpr UINT kPriceLabelId = 22114;
  // The security of a row that has none.
  static constexpr int kDefaultSecurityId = 2000013;

  // Where the two dialogs part.
  struct Variant {
    int kind;  // 0 buy, 1 sell
    UINT codeId, priceId, quantityId, feeId, autoFeeId, dateId, timeId, remarkId;
    const WCHAR* titlePrefix;  // "买入基金 -> "
    const WCHAR* bareTitle;    // "买入基金"
    const WCHAR* quantityFormat;
    const WCHAR* badCodeText;
    NumberField price, quantity, fee;
    const WCHAR* earlierText;  // the entry before the account's modify time
    // The question of a new trade; the long form adds the projection to the
    // short one when the entry is later than the account's last state.
    const WCHAR* shortQuestion;
    const WCHAR* longQuestionTail;
  };

  // The template of either dialog, its code box of the style and class.
  static DialogTemplateBuilder MakeTemplate(const WCHAR* caption, const Variant& variant, DWORD codeStyle,
                                            WORD codeClass);

  // Puts the dialog into modify mode with a copy of the recorded row.
  friend void PresetTradeEdit(CStockTradeDlg& dialog, const GL::CTradeTabRow& row);

 protected:
  CStockTradeDlg(UINT idTemplate, const Variant& variant, CWnd* parent);

  // Places the dialog beside its security's row, or centres it.
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Reads, checks and records the entry; see the header comment.
  void OnOK() override;

  // The new trade's date, time and price (server now, GetDefaultPrice) and
  // the automatic fee ticked.
  void StartNewTrade();
  void ShowPrice(double price);
  void ShowQuantity(double quantity);
  void ShowFee(double fee);
  void ShowRowNumbers();
  // The automatic fee, when ticked, from the price and quantity boxes.
  void UpdateFee();
  void SelectAllText(UINT id);
  // Enter in one of `ids` moves the focus to the next tab stop.
  bool MoveOnEnter(const MSG& msg, std::initializer_list<UINT> ids);
  void FocusNextAfter(HWND control);

  const Variant& m_variant;
  int m_edit = 0;  // 0 new trade, 1 modification of m_stored
  GL::CTradeTabRow m_stored;

 private:
  void OnAutoFee();
  void OnDateChange();
  bool ReadEntry();
  bool PassesChecks();
  void CommitNew();
  void CommitChange();
  // The question of a new trade; empty after the projection's refusal.
  CString Question() const;

  bool m_calendarOpen = false;
};

void PresetTradeEdit(CStockTradeDlg& dialog, const GL::CTradeTabRow& row);
// The dialog's price of its row's security: -0.0001 without one; the close
// of the row's date once the row has a date and type; else the latest.
double GetDefaultPrice(const CTradeEntryDlg& dialog);

}  // namespace Qn::AM::UI::DLG
