/*
 * Builds the cash table from the ledger query and turns focused rows back into ledger entries.
 * Reload drives the steps in a fixed order: QueryData fills m_result, BuildColumns copies its four
 * fields into m_table, and FinishTable splits the stamp and adds the running total. Only then does
 * the adapter get the table and the grid the adapter. EntryAt reverses the split, so the column
 * layout made by FinishTable is what it relies on.
 */
#include "portfolio/windows/views/cash/CQnAMWnd_FundData.h"

#include "platform/base/NumberParse.h"
#include "portfolio/app/queries/LedgerEventQueries.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/model/CCashInOutEvent.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/windows/PortfolioMessages.h"

namespace Qn::AM::UI {

namespace funddata {

using Qn::Core::FORMAT_STYLE_MONEY;
using Qn::Core::FORMAT_STYLE_PLAIN;

constexpr int kMarginWidth = 8;
// The query's columns.
constexpr int kStampField = 0;
// These positions serve both m_result and the table as BuildColumns leaves it; once FinishTable
// has inserted its columns, the Col enum applies instead.
constexpr int kTypeField = 1;
constexpr int kAmountField = 2;
constexpr int kRemarkField = 3;

}  // namespace funddata

int CQnAMWnd_FundData::OnCreate() {
  if (CQnAMNormalDataWnd::OnCreate() == -1) return -1;
  m_grid.SetPageKind(CQnAMGridWnd::kCashRecords);
  m_adapter.SetNotifyWnd(this);
  return 0;
}

void CQnAMWnd_FundData::QueryData() { OpFn::CCashInOutInfoQuery().Query(m_result); }

void CQnAMWnd_FundData::BuildColumns() {
  using namespace funddata;
  m_table.Clear();
  const CStringArray& fields = m_result.GetNames();
  // A result with fewer names than expected gives an empty title instead of reading past the
  // array.
  const auto field = [&fields](int i) { return i < fields.GetSize() ? fields[i] : CString(); };
  AddColumn(field(kStampField), Qn::Core::dtype_val_string, FORMAT_STYLE_PLAIN, -1);
  AddColumn(field(kTypeField), Qn::Core::dtype_val_string, FORMAT_STYLE_PLAIN, -1);
  AddColumn(field(kAmountField), Qn::Core::dtype_double, FORMAT_STYLE_MONEY, 2);
  AddColumn(field(kRemarkField), Qn::Core::dtype_val_string, FORMAT_STYLE_PLAIN, -1);
  const int rows = m_result.GetRowCount();
  m_table.AddRow(static_cast<uint32_t>(rows));
  for (int row = 0; row < rows; ++row) {
    const auto r = static_cast<uint32_t>(row);
    m_table.SetCell(kStampField, r, m_result.GetCell(kStampField, row));
    m_table.SetCell(kTypeField, r, GetEventTypeName(m_result.GetCell(kTypeField, row)));
    m_table.SetCell(kAmountField, r, ParseDouble(m_result.GetCell(kAmountField, row).View()));
    m_table.SetCell(kRemarkField, r, m_result.GetCell(kRemarkField, row));
  }
}

void CQnAMWnd_FundData::FinishTable() {
  using namespace funddata;
  SetTitleByField(u"日期", u"F_Date");
  SetTitleByField(u"类型", u"F_TYPE");
  SetTitleByField(u"金额", u"F_ChangedCash");
  SetTitleByField(u"备注", u"F_REMARK");
  // Four columns become six: the time goes in at 1 and pushes type, amount and remark to 2, 3 and
  // 4, then the total goes in at 4 and pushes the remark to 5.
  InsertColumn(u"时间", Qn::Core::dtype_val_string, FORMAT_STYLE_PLAIN, -1, kTimeCol);
  InsertColumn(u"累计净转入金额", Qn::Core::dtype_double, FORMAT_STYLE_MONEY, 2, kNetCol);
  // Without exactly six columns the Col positions below would not fit the table, so the stamp
  // stays whole and no total is filled in.
  if (m_table.GetColCount() != kRemarkCol + 1) return;

  // The running total goes from the oldest record, the last row, upwards.
  double net = 0;
  for (uint32_t row = m_table.GetRowCount(); row-- > 0;) {
    CString stamp;
    m_table.GetCell(kDateCol, row, stamp);
    const int blank = stamp.Find(u' ');
    // Splits at the first blank. A stamp without one leaves the date empty and goes whole into the
    // time column.
    m_table.SetCell(kDateCol, row, blank < 0 ? CString() : stamp.Left(blank));
    m_table.SetCell(kTimeCol, row, blank < 0 ? stamp : stamp.Mid(blank + 1));
    CString type;
    m_table.GetCell(kTypeCol, row, type);
    double amount = 0;
    m_table.GetCell(kAmountCol, row, amount);
    // Anything but a cash-in is subtracted. With a deposit of 100 in the last row and a withdrawal
    // of 30 above it, the totals read 100 and then 70.
    net += FindEventTypeCode(type) == LC::CCashInOutEvent::kCashIn ? amount : -amount;
    m_table.SetCell(kNetCol, row, net);
  }
}

LRESULT CQnAMWnd_FundData::Reload() {
  m_grid.ModifyOpFlags(224, 0);
  // The grid lets go of the adapter before the table is cleared and rebuilt, so it cannot draw
  // from a half-built table.
  m_grid.AssignAdapter(nullptr);
  QueryData();
  BuildColumns();
  FinishTable();
  m_adapter.SetSecurityCol(-1);
  m_adapter.AssignTable(&m_table);
  m_grid.AssignAdapter(&m_adapter);
  m_grid.SetLockedColCount(kLockedCols);
  m_grid.SetAllColFitWidth(funddata::kMarginWidth);
  m_grid.SetFocus();
  // An empty table still sends a notice, with -1 as the row, so that the listener does not keep an
  // earlier selection.
  if (m_table.GetRowCount() == 0) {
    if (CWnd* notify = m_adapter.GetNotifyWnd()) notify->PostMessage(WM_AM_ROW_SELECTED, 1, -1);
  } else {
    m_adapter.NotifyRow(0);
  }
  return 0;
}

std::vector<CCashEntry> CQnAMWnd_FundData::GetFocusedEntries() {
  std::vector<int> rows;
  GetFocusedRows(rows);
  std::vector<CCashEntry> entries;
  for (const int row : rows) entries.push_back(EntryAt(static_cast<uint32_t>(row)));
  return entries;
}

CCashEntry CQnAMWnd_FundData::EntryAt(uint32_t row) const {
  CString date;
  CString time;
  CString type;
  CCashEntry entry;
  m_table.GetCell(kDateCol, row, date);
  m_table.GetCell(kTimeCol, row, time);
  m_table.GetCell(kTypeCol, row, type);
  m_table.GetCell(kAmountCol, row, entry.amount);
  m_table.GetCell(kRemarkCol, row, entry.remark);
  // Joins the two columns with the blank FinishTable split at, which restores the stamp for
  // parsing.
  const CQnAMDateTime stamp(date + u" " + time);
  entry.date = stamp.GetDate();
  entry.time = stamp.GetTime();
  if (type == EventTypeNameOf(LC::CCashInOutEvent::kCashOut)) entry.type = LC::CCashInOutEvent::kCashOut;
  return entry;
}

}  // namespace Qn::AM::UI
