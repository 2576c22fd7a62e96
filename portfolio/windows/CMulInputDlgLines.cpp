// The lines of the batch entry dialog: a trade row written as the texts of
// one line and read back from them, the import's hand-over, and the fund
// trade mode the lines would leave.
#include "portfolio/windows/CMulInputDlg.h"

#include <iterator>

#include "platform/base/NumberParse.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/windows/FundTradeRules.h"

namespace Qn::AM::UI::DLG {

// Apart from the security id, the line's texts are all that is kept of the trade, and ReadRow
// parses them back. The id goes into the item data. Price and fee keep three decimals and the
// quantity two, so a price of 1.23456 comes back as 1.235.
void CMulInputDlg::WriteRow(const GL::CTradeTabRow& row, int line) {
  if (!HasList() || line < 0) return;
  const int kind = row.kind >= 0 && row.kind < static_cast<int>(std::size(TradeKindNames)) ? row.kind : 0;
  const CString stamp = CQnAMDateTime(row.date, row.time).Format();
  // The stamp is split at its first blank into the date and time columns, and ReadRow joins the
  // two with a blank again, so both places must change together. A stamp without a blank goes
  // whole into the date column.
  const int blank = stamp.Find(u' ');
  CString code;
  CString name;
  GetSecurityCode(row.securityId, code);
  GetSecurityName(row.securityId, name);
  const CString texts[kColumnCount] = {
      FormatString(u"%d", line + 1),
      TradeKindNames[kind],
      blank < 0 ? stamp : stamp.Left(blank),
      blank < 0 ? CString() : stamp.Mid(blank + 1),
      code,
      name,
      FormatString(u"%.3f", row.price),
      FormatString(u"%.2f", row.volume),
      FormatString(u"%.3f", row.charge),
  };
  for (int column = 0; column < kColumnCount; ++column) m_list.SetItemText(line, column, texts[column]);
  m_lines.AutoSizeColumns();
  m_list.SetItemData(line, static_cast<DWORD_PTR>(row.securityId));
}

GL::CTradeTabRow CMulInputDlg::ReadRow(int line) const {
  const auto text = [this, line](Column column) { return m_list.GetItemText(line, column); };
  GL::CTradeTabRow row;
  const CQnAMDateTime when(text(kDate) + u" " + text(kTime));
  row.date = when.GetDate();
  row.time = when.GetTime();
  row.securityId = static_cast<int>(m_list.GetItemData(line));
  row.price = ParseDouble(text(kPrice).View());
  row.volume = ParseDouble(text(kQuantity).View());
  row.charge = ParseDouble(text(kFee).View());
  row.SetTradeKind(text(kKind));
  return row;
}

std::vector<GL::CTradeTabRow> CMulInputDlg::CollectRows() const {
  std::vector<GL::CTradeTabRow> rows;
  if (!HasList()) return rows;
  const int count = m_list.GetItemCount();
  for (int line = 0; line < count; ++line) rows.push_back(ReadRow(line));
  return rows;
}

void CMulInputDlg::AppendRows(const std::vector<GL::CTradeTabRow>& rows) {
  if (!HasList()) return;
  // WriteRow fills the line whose index AddRow returns, and a negative index is dropped there.
  for (const GL::CTradeTabRow& row : rows) WriteRow(row, m_lines.AddRow(CString()));
}

// Starts from the account's mode and lets each line in turn act on the local copy. A `skippedLine`
// of -1 matches no line, so every line counts; a line about to be replaced is left out, since its
// old kind should not bind the new one.
int CMulInputDlg::FundTradeModeOfLines(int skippedLine) const {
  int mode = CurrentFundTradeMode();
  const std::vector<GL::CTradeTabRow> rows = CollectRows();
  // The ledger fixes the mode by the lines in this order when it records them.
  for (int line = 0; line < static_cast<int>(rows.size()); ++line) {
    if (line != skippedLine) LC::FixFundTradeMode(mode, rows[line].type, rows[line].securityId);
  }
  return mode;
}

}  // namespace Qn::AM::UI::DLG
