// The value side of CHisSerialDataProvider: market value, profit and the NAV
// inputs, from the account's history outline.
#include "driver/tables/Table_Display.h"
#include "platform/base/NumberParse.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/queries/AccountStateQueries.h"
#include "portfolio/app/queries/CHisSerialDataProvider.h"
#include "portfolio/app/queries/SeriesColumns.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerCalendar.h"

namespace Qn::AM::OpFn {

bool CHisSerialDataProvider::GetMarketValueSeries(Qn::Core::Table_Display& table) {
  table.Clear();
  CQnAMRecordSet result;
  CHistoryValueQuery query(m_account);
  query.Query(result);
  if (result.GetColCount() != 3) return false;
  AddSeriesColumns(table, u"历史总市值");
  int32_t lastDate = 0;
  const TradeDayCheck tradeDays(kReferenceSecurityId);
  for (int row = 0; row < result.GetRowCount(); ++row) {
    const int32_t date = CellDate(result, u"F_DATE", row);
    if (!tradeDays.CanTradeOn(date)) continue;
    const double value = CellNumber(result, u"F_TOTALCASH", row) + CellNumber(result, u"F_STOCKVALUE", row);
    if (date > lastDate || table.GetRowCount() == 0) AppendSeriesRow(table, date, value);
    else table.SetCell(1, table.GetRowCount() - 1, value);
    lastDate = date;
  }
  const int32_t today = GetServerDate();
  // The query succeeded, so the account and its details are there.
  LC::CAssetAccount* account = m_account ? m_account : CLoginSession::GetInstance()->GetCurrentAccount();
  LC::CAssetDetails* details = account->GetDetails();
  if (lastDate < today) AppendSeriesRow(table, today, details->F_TOTALCASH + details->CalcStockValue());
  return true;
}

bool CHisSerialDataProvider::GetProfitSeries(Qn::Core::Table_Display& table) {
  if (!GetMarketValueSeries(table)) return false;
  Qn::Core::Table_Display funds;
  if (!GetAccumulatedFundSeries(funds)) {
    // Without cash records nothing was paid in, and the profit is the market
    // value itself; the net cash-in series tells them from a failed query by
    // its columns, which it adds before it looks at the rows.
    Qn::Core::Table_Display cash;
    if (GetNetCashInSeries(cash) || cash.GetColCount() == 0) {
      table.Clear();
      return false;
    }
  }
  uint32_t next = 0;
  double invested = 0;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    const int32_t date = SeriesDate(table, row);
    for (; next < funds.GetRowCount() && SeriesDate(funds, next) <= date; ++next) invested = SeriesValue(funds, next);
    table.SetCell(1, row, SeriesValue(table, row) - invested);
  }
  return true;
}

bool CHisSerialDataProvider::GetNAVSeries(Qn::Core::Table_Display& table, int32_t startDate, int32_t endDate) {
  table.Clear();
  LC::CAssetAccount* account = CLoginSession::GetInstance()->GetCurrentAccount();
  if (!account) return false;
  CQnAMRecordSet result;
  CHisNAVQuery(account, startDate, endDate).Query(result);
  if (result.GetColCount() != 4) return false;
  table.AddCol(Qn::Core::dtype_val_string, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.SetTitle(0, kDateTitle);
  table.SetTitle(1, u"总资产");
  table.SetTitle(2, u"总份额");
  // Found once: a ten-year period has thousands of rows.
  const int dateCol = result.GetColIndex(u"F_DATE");
  const int cashCol = result.GetColIndex(u"F_TOTALCASH");
  const int stockCol = result.GetColIndex(u"F_STOCKVALUE");
  const int sharesCol = result.GetColIndex(u"F_ASSETSHARES");
  const auto number = [&result](int col, int row) { return ParseDouble(result.GetCell(col, row).View()); };
  for (int row = 0; row < result.GetRowCount(); ++row) {
    const CString date = DatePartOf(result.GetCell(dateCol, row));
    if (date.IsEmpty()) continue;
    const uint32_t at = table.GetRowCount();
    table.AddRow(1);
    table.SetCell(0, at, date);
    table.SetCell(1, at, number(cashCol, row) + number(stockCol, row));
    table.SetCell(2, at, number(sharesCol, row));
  }
  return true;
}

}  // namespace Qn::AM::OpFn
