// The cash side of CHisSerialDataProvider: net cash-in, settled interest and
// their sum, the accumulated funds.
#include <algorithm>

#include "driver/tables/Table_Display.h"
#include "platform/base/NumberParse.h"
#include "portfolio/app/queries/CHisSerialDataProvider.h"
#include "portfolio/app/queries/LedgerEventQueries.h"
#include "portfolio/app/queries/SeriesColumns.h"

namespace Qn::AM::OpFn {

namespace cashseries {

constexpr int kDepositType = 0;
constexpr int kSettlementType = 25;

// A series being merged: its next row and the value last taken from it.
struct MergeCursor {
  const Qn::Core::Table& table;
  uint32_t next = 0;
  double taken = 0;

  bool HasRow() const { return next < table.GetRowCount(); }
  int32_t PendingDate() const { return SeriesDate(table, next); }
  // Takes the pending row when it is dated on the day.
  void TakeOn(int32_t date) {
    if (!HasRow() || PendingDate() != date) return;
    taken = SeriesValue(table, next);
    ++next;
  }
};

}  // namespace cashseries

bool CHisSerialDataProvider::GetNetCashInSeries(Qn::Core::Table_Display& table) {
  table.Clear();
  CQnAMRecordSet result;
  CCashInOutInfoQuery(m_account).Query(result);
  if (result.GetColCount() != 4) return false;
  AddSeriesColumns(table, u"累计净转入金额");
  if (result.GetRowCount() == 0) return false;
  double sum = 0;
  int32_t lastDate = 0;
  uint32_t current = UINT32_MAX;  // no row yet
  // The query gives the newest first.
  for (int row = result.GetRowCount() - 1; row >= 0; --row) {
    const int32_t date = CellDate(result, u"F_DATE", row);
    const double amount = CellNumber(result, u"F_CHANGEDCASH", row);
    sum += ParseDecimalLong(result.GetValue(u"F_TYPE", row).View()) == cashseries::kDepositType ? amount : -amount;
    if (date > lastDate) {
      current = AppendSeriesRow(table, date, sum);
      lastDate = date;
    }
    table.SetCell(1, current, sum);
  }
  return true;
}

bool CHisSerialDataProvider::GetInterestSeries(Qn::Core::Table_Display& table) {
  table.Clear();
  CQnAMRecordSet result;
  CInterestToCashInfoQuery(m_account).Query(result);
  if (result.GetColCount() != 3) return false;
  AddSeriesColumns(table, u"结息金额");
  double sum = 0;
  for (int row = 0; row < result.GetRowCount(); ++row) {
    if (ParseDecimalLong(result.GetValue(u"F_TYPE", row).View()) != cashseries::kSettlementType) continue;
    sum += CellNumber(result, u"F_INTEREST", row);
    AppendSeriesRow(table, CellDate(result, u"F_DATE", row), sum);
  }
  return true;
}

bool CHisSerialDataProvider::GetAccumulatedFundSeries(Qn::Core::Table_Display& table) {
  table.Clear();
  Qn::Core::Table_Display cash;
  Qn::Core::Table_Display interest;
  if (!GetNetCashInSeries(cash) || !GetInterestSeries(interest)) return false;
  if (interest.GetRowCount() == 0) {
    table = cash;
    return true;
  }
  AddSeriesColumns(table, u"累计资金");
  // Both series are in date order; the merge ends when both are used up,
  // whatever their dates.
  cashseries::MergeCursor a{cash};
  cashseries::MergeCursor b{interest};
  while (a.HasRow() || b.HasRow()) {
    const int32_t date = !b.HasRow()   ? a.PendingDate()
                         : !a.HasRow() ? b.PendingDate()
                                       : std::min(a.PendingDate(), b.PendingDate());
    a.TakeOn(date);
    b.TakeOn(date);
    AppendSeriesRow(table, date, a.taken + b.taken);
  }
  return true;
}

}  // namespace Qn::AM::OpFn
