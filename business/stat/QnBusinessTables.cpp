// The sector-analysis table and the daily trade table: the row loops here,
// the columns and cells in the virtual hooks that derived classes override.
#include <climits>

#include "business/stat/QnBusiness.h"
#include "business/stat/StatProgress.h"
#include "core/table/NoValue.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/records/HisTradeRecords.h"
#include "data/securities/SecurityQuotation.h"
#include "driver/io/CLogRecorder.h"

namespace Qn::Business {

namespace {

// Number of leading columns that GetBlockAnalysisCol reports as fixed; with the layout below these
// are column 0, the security id, and column 1, the name.
constexpr int kBlockFixedColumns = 2;

using Core::FORMAT_STYLE_MONEY;
using Core::Table_Display;

// Heading and cell type of one column. The title is a borrowed pointer, here to string literals,
// so a list of specs can be written inline and dropped after the call.
struct ColumnSpec {
  const char16_t* title;
  Core::tagDataType type;
};

// A money-styled column of volumes or amounts.
void SetMoneyColumn(Table_Display& table, uint32_t col, int precision, double ratio) {
  // The ratio belongs to the unit in the heading: volumes pass 1.0, while amounts headed in 万元
  // pass 10000.0 and their cells keep the unscaled amount.
  table.SetFormatStyle(col, FORMAT_STYLE_MONEY);
  table.SetPrecise(col, precision);
  table.SetOutputItemRatio(col, ratio);
}

void AddColumns(Table_Display& table, std::initializer_list<ColumnSpec> columns) {
  for (const ColumnSpec& spec : columns) {
    // The column is appended first and then titled through the last index, so the helper also
    // works behind columns that already exist.
    table.AddCol(spec.type, false);
    table.SetTitle(table.GetColCount() - 1, spec.title);
  }
}

// A market value: the share count times the last price, when both are positive.
double MarketValue(double shares, float price) {
  // For example 1,000,000 shares at 12.5 give 12,500,000. A zero or negative factor yields the
  // no-value marker, so an unknown price does not show up as a market value of 0.
  return shares > 0 && price > 0 ? shares * price : Core::NOVALUE_DOUBLE;
}

}  // namespace

// Lays out the 16 columns once. The positions are a contract with the row code: GetBlockAnalysis
// writes columns 0 and 3, SetBlockAnalysisBasicCol writes 1, 2 and 4 to 11, and
// SetBlockAnalysisCol writes 12 to 15. Moving a column here means moving its cell there.
bool QnBusiness::GetBlockAnalysisCol(Table_Display& table, int& fixedColumns) {
  // Set before the early return, so the caller gets the count for a table that is already laid out
  // too.
  fixedColumns = kBlockFixedColumns;
  if (table.GetColCount() > 0)
    return true;
  AddColumns(table, {{u"", Core::dtype_int4},
                     {u"名称", Core::dtype_val_string},
                     {u"代码", Core::dtype_val_string},
                     {u"自选号", Core::dtype_int4},
                     {u"涨幅", Core::dtype_double},
                     {u"现价", Core::dtype_float},
                     {u"前收", Core::dtype_float},
                     {u"涨跌", Core::dtype_double},
                     {u"换手率", Core::dtype_double},
                     {u"现量(手)", Core::dtype_double},
                     {u"成交量(手)", Core::dtype_double},
                     {u"成交金额(万元)", Core::dtype_double},
                     {u"", Core::dtype_double},
                     {u"", Core::dtype_double},
                     {u"流通市值(亿)", Core::dtype_double},
                     {u"总股市值(亿)", Core::dtype_double}});
  SetMoneyColumn(table, 9, 0, 1.0);
  SetMoneyColumn(table, 10, 0, 1.0);
  SetMoneyColumn(table, 11, 2, 10000.0);
  // Columns 12 and 13 are added without a title and pass true here; 14 and 15 bring their own
  // heading and pass false.
  SetDisplayTableColInfo(&table, 12, kTradableSharesIndicator, true);
  table.SetFormatStyle(12, FORMAT_STYLE_MONEY);
  SetDisplayTableColInfo(&table, 13, kTotalSharesIndicator, true);
  table.SetFormatStyle(13, FORMAT_STYLE_MONEY);
  for (const uint32_t col : {14u, 15u}) {
    table.SetFormatStyle(col, FORMAT_STYLE_MONEY);
    SetDisplayTableColInfo(&table, static_cast<int>(col), kTradableSharesIndicator, false);
    table.SetPrecise(col, 2);
  }
  return true;
}

// Fills the quote cells from the cursor on and moves the cursor past them, so that the next hook
// continues where this one stopped. On a null security it returns false with the cursor and the
// row untouched.
bool QnBusiness::SetBlockAnalysisBasicCol(Table_Display& table, Data::SecurityQuotation* security, int& col, int row,
                                          int) {
  if (!security)
    return false;
  const auto r = static_cast<uint32_t>(row);
  const auto c = static_cast<uint32_t>(col);
  table.SetCell(c, r, security->GetName());
  table.SetCell(c + 1, r, security->GetCode(false));
  // Offset 2 is skipped on purpose: with the cursor at 1 it is column 3, the running number, which
  // GetBlockAnalysis has already written.
  table.SetCell(c + 3, r, security->GetRaise());
  table.SetCell(c + 4, r, security->GetClosePrice(true));
  table.SetCell(c + 5, r, security->GetPreClosePrice());
  table.SetCell(c + 6, r, security->GetRaiseValue());
  // The turnover hook gets its own copy of the cursor, so an override that advances it cannot
  // shift the cells written after it.
  int hslCol = col + 7;
  SetBlockAnalysisHslCol(table, security, hslCol, row);
  table.SetCell(c + 8, r, security->GetVolumeLatest(true));
  table.SetCell(c + 9, r, security->GetVolume(true));
  table.SetCell(c + 10, r, security->GetAmount());
  // Eleven places are consumed, the skipped one included: a cursor of 1 becomes 12, the first
  // share column.
  col += 11;
  return true;
}

bool QnBusiness::SetBlockAnalysisHslCol(Table_Display& table, Data::SecurityQuotation* security, int& col,
                                        int row) {
  table.SetCell(static_cast<uint32_t>(col), static_cast<uint32_t>(row), security->GetTradeRate());
  return true;
}

// Writes the two share counts and the market values computed from them. The cursor must stand on
// the tradable-shares column, which is where SetBlockAnalysisBasicCol leaves it.
bool QnBusiness::SetBlockAnalysisCol(Table_Display& table, Data::SecurityQuotation* security, int& col, int row) {
  if (!security)
    return false;
  const double tradable = security->GetTradableShare();
  const double total = security->GetTotalShare();
  const float price = security->GetClosePrice(true);
  const auto r = static_cast<uint32_t>(row);
  const auto c = static_cast<uint32_t>(col);
  table.SetCell(c, r, tradable);
  table.SetCell(c + 1, r, total);
  table.SetCell(c + 2, r, MarketValue(tradable, price));
  table.SetCell(c + 3, r, MarketValue(total, price));
  col += 4;
  return true;
}

// Rebuilds the table with one row per id that has a security, in the order given. Without ids or
// columns it returns false, with the table already cleared; a cancel keeps the rows made so far
// and still returns true.
bool QnBusiness::GetBlockAnalysis(Table_Display& table, std::vector<int> ids, int& fixedColumns, int bourseId,
                                  bool showProgress) {
  Log::CLogRecorder::GetInstance()->WriteToLog(u"板块=排序分析-start", 0);
  // Clearing comes before the column hook because that hook leaves a table with columns as it is.
  table.Clear();
  GetBlockAnalysisCol(table, fixedColumns);
  if (table.GetColCount() == 0 || ids.empty())
    return false;
  StatProgress progress(u"排序分析...", StatProgress::Cancel::Offered, showProgress);
  // A bourse id of 0 stands for Shanghai, whose server clock then supplies the date.
  const int bourse = bourseId != 0 ? bourseId : m_pFunctionDataManager->GetBourseId_ShangHai();
  const MorLib::DateTime server = m_pFunctionDataManager->GetServerCurDateTime(bourse);
  // Packs the date as yyyymmdd: 5 March 2024 becomes 20240305. The basic hook here ignores it, but
  // an override receives it as its last argument.
  const int date = server.GetYear() * 10000 + server.GetMonth() * 100 + server.GetDay();
  uint32_t rows = 0;
  for (const int id : ids) {
    // Progress counts rows written, not ids visited, so an id without a security does not move the
    // bar.
    if (!progress.Step(rows, ids.size()))
      break;
    Data::SecurityQuotation* security = GetSecurityNow(id);
    // Skipping before AddRow keeps rows and numbers free of gaps: if the second of three ids is
    // unknown, the others take rows 0 and 1 and the numbers 1 and 2.
    if (!security)
      continue;
    table.AddRow(1);
    table.SetCell(0, rows, static_cast<int32_t>(id));
    table.SetCell(3, rows, static_cast<int32_t>(rows + 1));
    // The cursor starts behind the id column and runs 1, 12, 16 through the two hooks. The second
    // runs only when the first succeeded, since it relies on the cursor the first one leaves.
    int col = 1;
    if (SetBlockAnalysisBasicCol(table, security, col, static_cast<int>(rows), date))
      SetBlockAnalysisCol(table, security, col, static_cast<int>(rows));
    ++rows;
  }
  progress.Finish();
  Log::CLogRecorder::GetInstance()->WriteToLog(u"板块=排序分析-end", 0);
  return true;
}

// Replaces the rows but keeps the columns, writing just the id and a number from 1. Ids are not
// looked up, so unknown and repeated ones get a row as well. On false the old rows are still
// there.
bool QnBusiness::SetBlockSamples(Table_Display& table, std::vector<int> ids, int idColumn, int numberColumn) {
  if (table.GetColCount() == 0 || ids.empty())
    return false;
  table.DeleteRow(0, table.GetRowCount());
  table.AddRow(static_cast<uint32_t>(ids.size()));
  for (uint32_t i = 0; i < ids.size(); ++i) {
    table.SetCell(static_cast<uint32_t>(idColumn), i, static_cast<int32_t>(ids[i]));
    table.SetCell(static_cast<uint32_t>(numberColumn), i, static_cast<int32_t>(i + 1));
  }
  return true;
}

// Lays out the ten daily columns unless the table already has some; their order must match the
// offsets in SetTableData.
bool QnBusiness::SetTableCol(Table_Display& table) {
  if (table.GetColCount() > 0)
    return true;
  AddColumns(table, {{u"日期", Core::dtype_int4},
                     {u"涨幅", Core::dtype_double},
                     {u"涨跌", Core::dtype_double},
                     {u"前收", Core::dtype_float},
                     {u"开盘", Core::dtype_float},
                     {u"最高", Core::dtype_float},
                     {u"最低", Core::dtype_float},
                     {u"收盘", Core::dtype_float},
                     {u"成交量(手)", Core::dtype_double},
                     {u"成交金额(万元)", Core::dtype_double}});
  table.SetFormatStyle(0, Core::FORMAT_STYLE_DATE);
  SetMoneyColumn(table, 8, 0, 1.0);
  SetMoneyColumn(table, 9, 2, 10000.0);
  return true;
}

// The row is both the table row and the index of the bar, so the two must run in step. The cursor
// advances by ten only when the cells were written.
bool QnBusiness::SetTableData(Table_Display& table, Data::SecurityQuotation* security, int& col, int row, int) {
  // The history answers an index outside its bars with a bar of its own choice: check first.
  if (!security || row < 0 || row >= security->GetTradeDataCount())
    return false;
  const Data::HisTradeData* bar = security->GetTradeDataByIndex(row, 0, true);
  if (!bar)
    return false;
  // A close of 10.5 after 10.0 gives a change of 0.5 and 5 percent. A previous close of 0 still
  // allows a change but no percentage, as it would be the divisor; a negative price on either side
  // rules out both.
  const double change = bar->close >= 0 && bar->previousClose >= 0
                            ? static_cast<double>(bar->close) - static_cast<double>(bar->previousClose)
                            : Core::NOVALUE_DOUBLE;
  // Without a previous close there is no percent change to show.
  const double percent = !Core::IsNoValue(change) && bar->previousClose > 0
                             ? change / static_cast<double>(bar->previousClose) * 100
                             : Core::NOVALUE_DOUBLE;
  const auto r = static_cast<uint32_t>(row);
  const auto c = static_cast<uint32_t>(col);
  table.SetCell(c, r, bar->date);
  table.SetCell(c + 1, r, percent);
  table.SetCell(c + 2, r, change);
  table.SetCell(c + 3, r, bar->previousClose);
  table.SetCell(c + 4, r, bar->open);
  table.SetCell(c + 5, r, bar->high);
  table.SetCell(c + 6, r, bar->low);
  table.SetCell(c + 7, r, bar->close);
  table.SetCell(c + 8, r, bar->volume);
  table.SetCell(c + 9, r, bar->amount);
  col += 10;
  return true;
}

// Lists the daily bars of one security in index order. An unknown security gives false and leaves
// the headings without rows; a cancel keeps the bars listed so far and returns true.
bool QnBusiness::GetTradeData(Table_Display& table, int securityId, bool showProgress) {
  table.Clear();
  SetTableCol(table);
  Data::SecurityQuotation* security = GetSecurityNow(securityId);
  if (!security || table.GetColCount() == 0)
    return false;
  StatProgress progress(u"交易数据...", StatProgress::Cancel::Offered, showProgress);
  const int count = security->GetTradeDataCount();
  for (int i = 0; i < count; ++i) {
    if (!progress.Step(static_cast<size_t>(i), static_cast<size_t>(count)))
      break;
    // The row is added before its bar is read, so a bar that cannot be read leaves an empty row
    // and later bars still land on the row of their index.
    table.AddRow(1);
    int col = 0;
    SetTableData(table, security, col, i, 0);
  }
  progress.Finish();
  return true;
}

}  // namespace Qn::Business
