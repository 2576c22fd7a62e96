/*
 * Turns the trade query's result into the grid's table, and answers selections and requests for
 * trade records. Reload drives the order: QueryData fills m_result, BuildColumns copies it into
 * m_table in query order, FinishTable adds columns until the layout matches the k...Col constants,
 * and then the grid gets its adapter back. m_result must stay unchanged until FinishTable ends,
 * because the type codes are read from it a second time. GetTradeRow later rebuilds ledger records
 * from m_table alone, hidden columns included.
 */
#include "portfolio/windows/views/trades/CQnAMWnd_TradeData.h"

#include "core/ui/ProgressWnd.h"
#include "platform/base/NumberParse.h"
#include "portfolio/app/queries/LedgerEventQueries.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/windows/PortfolioMessages.h"

namespace Qn::AM::UI {

namespace tradedata {

using Qn::Core::dtype_double;
using Qn::Core::dtype_int4;
using Qn::Core::dtype_val_string;
using Qn::Core::FORMAT_STYLE_MONEY;
using Qn::Core::FORMAT_STYLE_PLAIN;

constexpr int kMarginWidth = 8;
constexpr unsigned kProgressItem = 2;
constexpr unsigned kProgressShowPeriod = 500;
constexpr const char16_t* kProgressText = u"信息更新...";

// The query's fields in order with their titles.
struct Field {
  const char16_t* name;
  const char16_t* title;
};
constexpr Field kFields[] = {
    {u"F_Date", u"日期"},      {u"F_TYPE", u"类型"},        {u"F_ID", u"代码"},
    {u"F_Price", u"成交价格"}, {u"F_Volume", u"成交数量"},  {u"F_Cost", u"成交额"},
    {u"F_Charge", u"费用"},    {u"F_CurEarn", u"本次盈亏"}, {u"F_USEABLE_CASH", u"可用现金余额"},
    {u"F_Remark", u"备注"},
};
// Positions in the query and in kFields, not final table columns: price is field 3 but ends up at
// kPriceCol 5, once the time and name columns stand before it.
constexpr int kTypeField = 1;
constexpr int kPriceField = 3;
constexpr int kVolumeField = 4;
constexpr int kRemarkField = 9;

// The date, type, security id and remark stay texts; the others are numbers.
bool IsTextField(int field) { return field < kPriceField || field == kRemarkField; }

CString CellText(const Qn::Core::Table_Display& table, uint32_t col, uint32_t row) {
  CString text;
  table.GetCell(col, row, text);
  return text;
}

double CellNumber(const Qn::Core::Table_Display& table, uint32_t col, uint32_t row) {
  // Preset, so that a cell for which GetCell writes nothing gives 0.
  double value = 0;
  table.GetCell(col, row, value);
  return value;
}

int32_t CellInt(const Qn::Core::Table_Display& table, uint32_t col, uint32_t row) {
  int32_t value = 0;
  table.GetCell(col, row, value);
  return value;
}

}  // namespace tradedata

LRESULT CQnAMWnd_TradeData::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // wParam is a security id here, not a row; the sender gets OnSelectSecurity's 0 or 1 as the
  // message result.
  if (message == WM_AM_SELECT_ROW) return OnSelectSecurity(static_cast<int>(wParam));
  return CQnAMNormalDataWnd::WindowProc(message, wParam, lParam);
}

int CQnAMWnd_TradeData::OnCreate() {
  // -1 makes window creation fail, so the base's failure is passed on before the grid is touched.
  if (CQnAMNormalDataWnd::OnCreate() == -1) return -1;
  m_grid.SetPageKind(CQnAMGridWnd::kTradeRecords);
  m_adapter.SetNotifyWnd(this);
  return 0;
}

void CQnAMWnd_TradeData::QueryData() { OpFn::CStockTradeInfoQuery().Query(m_result); }

void CQnAMWnd_TradeData::BuildColumns() {
  using namespace tradedata;
  m_table.Clear();
  const CStringArray& names = m_result.GetNames();
  for (int i = 0; i < static_cast<int>(std::size(kFields)); ++i) {
    // The title is at first the query's field name, which FinishTable hands to SetTitleByField to
    // set the shown one; a result with too few names leaves it empty.
    const CString title = i < names.GetSize() ? names[i] : CString();
    if (IsTextField(i)) {
      AddColumn(title, dtype_val_string, FORMAT_STYLE_PLAIN, -1);
    } else {
      // The volume keeps its decimals too: fund shares are fractional.
      AddColumn(title, dtype_double, FORMAT_STYLE_MONEY, i == kPriceField || i == kVolumeField ? 3 : 2);
    }
  }
  const int rows = m_result.GetRowCount();
  m_table.AddRow(static_cast<uint32_t>(rows));
  for (int row = 0; row < rows; ++row) {
    const auto r = static_cast<uint32_t>(row);
    for (int i = 0; i < static_cast<int>(std::size(kFields)); ++i) {
      const auto col = static_cast<uint32_t>(i);
      const CString& cell = m_result.GetCell(i, row);
      // The name takes the code's place in this cell, so FillRow has to fetch the code from
      // m_result again.
      if (i == kTypeField)
        m_table.SetCell(col, r, GetEventTypeName(cell));
      else if (IsTextField(i))
        m_table.SetCell(col, r, cell);
      else
        m_table.SetCell(col, r, ParseDouble(cell.View()));
    }
  }
}

void CQnAMWnd_TradeData::FinishTable() {
  using namespace tradedata;
  for (const Field& field : kFields) SetTitleByField(field.title, field.name);
  // Inserting from left to right makes both indexes final: time at 1 moves the code from 2 to 3,
  // then name at 4 lands right behind it and moves price from 4 to 5.
  InsertColumn(u"时间", dtype_val_string, FORMAT_STYLE_PLAIN, -1, kTimeCol);
  InsertColumn(u"名称", dtype_val_string, FORMAT_STYLE_PLAIN, -1, kNameCol);
  // Appended after ten fields and two inserted columns, these two land at kSecurityIdCol 12 and
  // kTypeCodeCol 13.
  AddColumn(u"交易实体ID", dtype_int4, FORMAT_STYLE_PLAIN, 0);
  AddColumn(u"", dtype_int4, FORMAT_STYLE_PLAIN, 0);
  for (uint32_t row = 0; row < m_table.GetRowCount(); ++row) FillRow(row);
}

// Must run once per freshly built row: it overwrites the cells it reads the stamp and the id from,
// so a second pass would parse the shown code as an id.
void CQnAMWnd_TradeData::FillRow(uint32_t row) {
  using namespace tradedata;
  const CString stamp = CellText(m_table, kDateCol, row);
  // A blank at index 10 sends characters 0 to 9 to the date cell and those from 11 on to the time
  // cell. Without a blank the whole stamp becomes the time and the date is emptied.
  const int blank = stamp.Find(u' ');
  m_table.SetCell(kDateCol, row, blank < 0 ? CString() : stamp.Left(blank));
  m_table.SetCell(kTimeCol, row, blank < 0 ? stamp : stamp.Mid(blank + 1));
  m_table.SetCell(kTypeCodeCol, row, ParseDecimalLong(m_result.GetCell(kTypeField, static_cast<int>(row)).View()));
  const CString idText = CellText(m_table, kCodeCol, row);
  // An event without a security gets neither an id nor a name.
  if (idText.IsEmpty()) return;
  const int32_t securityId = ParseDecimalLong(idText.View());
  m_table.SetCell(kSecurityIdCol, row, securityId);
  CString text;
  GetSecurityCode(securityId, text);
  m_table.SetCell(kCodeCol, row, text);
  GetSecurityName(securityId, text);
  m_table.SetCell(kNameCol, row, text);
}

LRESULT CQnAMWnd_TradeData::Reload() {
  using namespace tradedata;
  Qn::Core::ProgressWnd progress;
  progress.AddItem(kProgressItem, kProgressText, 0);
  progress.Show(kProgressShowPeriod);
  m_grid.ModifyOpFlags(224, 0);
  // Detached before m_table is cleared and refilled, so the grid does not draw from a half-built
  // table.
  m_grid.AssignAdapter(nullptr);
  QueryData();
  progress.SetPercent(kProgressItem, 0.4);
  BuildColumns();
  progress.SetPercent(kProgressItem, 0.6);
  FinishTable();
  progress.SetPercent(kProgressItem, 0.8);

  m_adapter.SetHiddenCols({static_cast<int>(kSecurityIdCol), static_cast<int>(kTypeCodeCol)});
  m_adapter.SetSecurityCol(kSecurityIdCol);
  m_adapter.AssignTable(&m_table);
  m_grid.AssignAdapter(&m_adapter);
  m_grid.SetLockedColCount(kLockedCols);
  m_grid.SetAllColFitWidth(kMarginWidth);
  m_grid.SetFocus();
  // An empty table has no row 0 to announce, so the notify window is sent -1 instead, as a posted
  // message that waits in its queue.
  if (m_table.GetRowCount() == 0) {
    if (CWnd* notify = m_adapter.GetNotifyWnd()) notify->PostMessage(WM_AM_ROW_SELECTED, 1, -1);
  } else {
    m_adapter.NotifyRow(0);
  }
  progress.SetPercent(kProgressItem, 1.0);
  progress.SetText(kProgressItem, CString(kProgressText) + u",完成!");
  return 0;
}

LRESULT CQnAMWnd_TradeData::OnSelectRow(WPARAM wParam, LPARAM lParam) {
  if (!::IsWindow(m_grid.m_hWnd)) return 1;
  const int row = static_cast<int>(lParam);
  // A row of 0 or more wins; with -1, wParam is looked up as a security id.
  m_grid.SelectRow(row < 0 ? FindSecurityRow(static_cast<int>(wParam)) : row);
  return 1;
}

LRESULT CQnAMWnd_TradeData::OnSelectSecurity(int securityId) {
  if (!::IsWindow(m_grid.m_hWnd)) return 1;
  // Looked up first, so that a security without a row leaves the current selection alone.
  const int row = FindSecurityRow(securityId);
  if (row < 0) return 0;
  m_grid.SelectRow(row);
  return 1;
}

// The row must exist in the table: a negative one would turn into a huge unsigned index.
GL::CTradeTabRow CQnAMWnd_TradeData::GetTradeRow(int row) const {
  using namespace tradedata;
  const auto r = static_cast<uint32_t>(row);
  GL::CTradeTabRow trade;
  trade.securityId = CellInt(m_table, kSecurityIdCol, r);
  // Undoes FillRow's split by joining the date and time cells with one blank.
  const CQnAMDateTime stamp(CellText(m_table, kDateCol, r) + u" " + CellText(m_table, kTimeCol, r));
  trade.date = stamp.GetDate();
  trade.time = stamp.GetTime();
  trade.type = CellInt(m_table, kTypeCodeCol, r);
  trade.kind = GL::TradeKindOfType(trade.type);
  trade.price = CellNumber(m_table, kPriceCol, r);
  trade.volume = CellNumber(m_table, kVolumeCol, r);
  trade.charge = CellNumber(m_table, kChargeCol, r);
  trade.remark = CellText(m_table, kRemarkCol, r);
  return trade;
}

std::vector<GL::CTradeTabRow> CQnAMWnd_TradeData::GetFocusedTradeRows() {
  std::vector<int> rows;
  GetFocusedRows(rows);
  std::vector<GL::CTradeTabRow> trades;
  for (const int row : rows) trades.push_back(GetTradeRow(row));
  return trades;
}

}  // namespace Qn::AM::UI
