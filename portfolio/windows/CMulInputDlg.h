#pragma once
// "批量输入": several trades of the current account collected in a list and
// recorded in one step. Each line is one trade row: an exchange buy or sale
// of a listed fund, or a subscription, purchase or redemption of an
// open-end fund. Lines typed into the fields below the list are checked as
// the entry dialogs check a trade; lines handed over by the record import are
// not. OK hands every line to the ledger as one composite, and only when the
// ledger takes the whole series does the dialog end with IDOK; a refused
// series keeps the dialog open with its lines, and when the ledger would
// leave lines out the message names them and why.
//
//   CMulInputDlg dialog(this);
//   if (dialog.DoModal() == IDOK) RefreshAll();
#include <vector>

#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CListCtrl.h"
#include "portfolio/windows/CListCtrlWrapper.h"
#include "portfolio/windows/CTradeEntryDlg.h"
#include "portfolio/windows/FundCodeSearch.h"

namespace Qn::AM::UI::DLG {

class CMulInputDlg : public CTradeEntryDlg {
 public:
  static constexpr UINT IDD = 22125;
  static constexpr UINT kListId = 1038;
  static constexpr UINT kKindId = 1052;
  static constexpr UINT kCodeId = 1040;
  static constexpr UINT kDateId = 1041;
  static constexpr UINT kTimeId = 1042;
  static constexpr UINT kPriceLabelId = 22114;
  static constexpr UINT kPriceId = 1044;
  static constexpr UINT kQuantityId = 1045;
  static constexpr UINT kFeeId = 1050;
  static constexpr UINT kAutoFeeId = 1051;
  static constexpr UINT kAddId = 1047;
  static constexpr UINT kModifyId = 1043;
  static constexpr UINT kDeleteId = 1046;
  static constexpr UINT kResetId = 1053;
  static constexpr UINT kClearId = 1048;
  static constexpr UINT kImportId = 1049;
  // The list's columns, left to right.
  enum Column { kNumber, kKind, kDate, kTime, kCode, kName, kPrice, kQuantity, kFee, kColumnCount };

  explicit CMulInputDlg(CWnd* parent = nullptr);

  // The record import's hand-over, while the dialog is open: each row is
  // appended as a line, in the order given, without the checks of typed
  // lines (the ledger still checks every line at OK). A kind outside 0 to 5
  // shows as "买入" and is read back as a buy.
  void AppendRows(const std::vector<GL::CTradeTabRow>& rows);
  // Every line as a trade row, in list order.
  std::vector<GL::CTradeTabRow> CollectRows() const;

  // The row's kind may be entered in an account of the fund trade mode:
  // buys and sales of listed funds, orders of funds (ordinary open-end funds
  // whatever the mode).
  static bool IsKindAllowed(const GL::CTradeTabRow& row, int fundTradeMode);

 protected:
  BOOL OnInitDialog() override;
  // Records every line; see the header comment.
  void OnOK() override;

  // Line `line`, which exists, shows the row; its number is line + 1.
  void WriteRow(const GL::CTradeTabRow& row, int line);
  // The line as a trade row with an empty remark; kind and event type come
  // from the kind's name.
  GL::CTradeTabRow ReadRow(int line) const;
  // The input fields into the working row; false after the first failure's
  // message. A bad date or time keeps the row's and the reading goes on.
  bool ReadEntry();
  // The working row's checks; `replacedLine` is the line it is to replace
  // (-1 for a new one). False after the refusal's message.
  bool CheckEntry(int replacedLine);

 private:
  void OnAdd();
  void OnModify();
  void OnDelete();
  void OnClear();
  void OnReset();
  void OnImport();
  void OnListClick(NMHDR* header, LRESULT* result);
  void OnListDoubleClick(NMHDR* header, LRESULT* result);
  void OnAutoFee();
  void OnCodeChange() { m_search.OnChange(); }
  void OnCodeFocus();
  void UpdateFee();
  LRESULT OnFundChosen(WPARAM wParam, LPARAM lParam);

  // The working row as a line at `line`, or appended for -1, after its
  // reading and checks; then the input fields are reset.
  void EnterLine(int line);
  // The account's fund trade mode as the lines other than `skippedLine`
  // would leave it, decided on a copy: nothing is fixed before OK.
  int FundTradeModeOfLines(int skippedLine) const;
  bool HasList() const { return m_list.m_hWnd != nullptr; }

  CListCtrl m_list;
  CListCtrlWrapper m_lines;
  CComboBox m_kinds;
  FundCodeSearch m_search;

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI::DLG
