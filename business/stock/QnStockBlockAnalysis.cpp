// The stock and Hong Kong columns of the sector-analysis page: the quote
// columns, the money flow and the rolling and forecast price-earnings ratios.
// The base drives them (QnBusinessTables.cpp); the Hong Kong object keeps the
// stock's layout and fills only the quote cells.
#include <cmath>

#include "business/stat/RecordFields.h"
#include "business/stock/QnStock.h"
#include "business/stock/QnStockHK.h"
#include "core/table/NoValue.h"
#include "data/records/IssueInfoRecords.h"
#include "data/records/StockNewInfo.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

using Core::Table_Display;

constexpr int kLeadColumns = 2;
// Report-period code of an annual report. SetBlockAnalysisBasicCol compares the company record's
// period code with it to decide which year's report is the latest.
constexpr int32_t kAnnualReport = 40040009;
// Earnings of a cent's ten-thousandth or less give no ratio: dividing by them
// shows a figure of millions (or an infinity) where there is no earning.
constexpr double kLeastEarnings = 1e-6;
// Per-share figures of -100 or below mark an empty field of the records.
constexpr double kLeastFigure = -100;

// Picks the formatting branch in LayOutBlockAnalysisColumns. A new value needs a case there, or
// its column keeps the default format.
enum class Setting { kNone, kMoney, kMoneyOfTenThousands, kOneDecimal, kIndicator, kMarketValue };

struct StockColumn {
  const char16_t* title;
  Core::tagDataType type;
  Setting setting;
  // Read for kIndicator and kMarketValue only; the other settings ignore it.
  int indicator = 0;
};

// The 20 columns of the stock layout; the Hong Kong layout is the first 11.
constexpr StockColumn kStockColumns[] = {
    {u"", Core::dtype_int4, Setting::kNone},
    {u"名称", Core::dtype_val_string, Setting::kNone},
    {u"代码", Core::dtype_val_string, Setting::kNone},
    {u"自选号", Core::dtype_int4, Setting::kNone},
    {u"涨幅", Core::dtype_double, Setting::kNone},
    {u"现价", Core::dtype_float, Setting::kNone},
    {u"前收", Core::dtype_float, Setting::kNone},
    {u"涨跌", Core::dtype_double, Setting::kNone},
    {u"现量(手)", Core::dtype_double, Setting::kMoney},
    {u"成交量(手)", Core::dtype_double, Setting::kMoney},
    {u"成交金额(万元)", Core::dtype_double, Setting::kMoneyOfTenThousands},
    {u"资金流向(万元)", Core::dtype_double, Setting::kMoneyOfTenThousands},
    {u"换手率", Core::dtype_double, Setting::kNone},
    {u"一年滚动PE", Core::dtype_double, Setting::kOneDecimal},
    {u"", Core::dtype_double, Setting::kOneDecimal},  // the forecast year's title, formatted
    {u"预测PE年度", Core::dtype_int4, Setting::kNone},
    {u"", Core::dtype_double, Setting::kIndicator, QnBusiness::kTradableSharesIndicator},
    {u"", Core::dtype_double, Setting::kIndicator, QnBusiness::kTotalSharesIndicator},
    {u"流通市值(亿)", Core::dtype_double, Setting::kMarketValue, QnBusiness::kTradableSharesIndicator},
    {u"总股市值(亿)", Core::dtype_double, Setting::kMarketValue, QnBusiness::kTradableSharesIndicator},
};
// Index into kStockColumns, so it has to move with the entry when columns are inserted before it.
constexpr uint32_t kForecastTitleColumn = 14;
// Ends the layout at the amount column (index 10), the last cell WriteQuoteCells fills.
constexpr uint32_t kHongKongColumns = 11;

// numerator / earnings, or no value for earnings that mark none or are too small to divide by.
double PriceEarnings(double numerator, double earnings) {
  // A price of 12 over earnings of 0.5 gives 24, and a loss of -0.5 gives -24, since losses above
  // the empty mark still divide. Earnings of -150 count as an empty field, and a negative
  // numerator also gives no value.
  if (earnings < kLeastFigure || numerator < 0 || std::fabs(earnings) < kLeastEarnings) return Core::NOVALUE_DOUBLE;
  return numerator / earnings;
}

// Name, code and the quote cells from the column cursor c: c, c + 1, then c + 3 to c + 9.
void WriteQuoteCells(Table_Display& table, Data::SecurityQuotation& quote, int c, int row) {
  const auto r = static_cast<uint32_t>(row);
  const auto col = static_cast<uint32_t>(c);
  table.SetCell(col, r, quote.GetName());
  table.SetCell(col + 1, r, quote.GetCode(false));
  table.SetCell(col + 3, r, quote.GetRaise());
  table.SetCell(col + 4, r, quote.GetClosePrice(true));
  table.SetCell(col + 5, r, quote.GetPreClosePrice());
  table.SetCell(col + 6, r, quote.GetRaiseValue());
  table.SetCell(col + 7, r, quote.GetVolumeLatest(true));
  table.SetCell(col + 8, r, quote.GetVolume(true));
  table.SetCell(col + 9, r, quote.GetAmount());
}

}  // namespace

void QnStock::LayOutBlockAnalysisColumns(Table_Display& table, uint32_t count) {
  // A table that already has columns is left alone, so repeated calls don't append the layout a
  // second time.
  if (table.GetColCount() > 0) return;
  for (uint32_t col = 0; col < count; ++col) table.AddCol(kStockColumns[col].type, false);
  for (uint32_t col = 0; col < count; ++col) {
    const StockColumn& column = kStockColumns[col];
    // The forecast column carries the two-digit year from GetPeYear, so 25 gives "预测PE[25]" and 5
    // gives "预测PE[05]". SetBlockAnalysisBasicCol checks its forecast against the same year.
    table.SetTitle(col,
                   col == kForecastTitleColumn ? FormatString(u"预测PE[%02d]", GetPeYear()) : CString(column.title));
    switch (column.setting) {
      case Setting::kNone:
        break;
      case Setting::kMoney:
        table.SetFormatStyle(col, Core::FORMAT_STYLE_MONEY);
        table.SetPrecise(col, 0);
        break;
      case Setting::kMoneyOfTenThousands:
        table.SetFormatStyle(col, Core::FORMAT_STYLE_MONEY);
        table.SetPrecise(col, 2);
        // The cells hold the amount as the quote gives it; the ratio of 10000 belongs to the 万元 in
        // the title.
        table.SetOutputItemRatio(col, 10000.0);
        break;
      case Setting::kOneDecimal:
        table.SetPrecise(col, 1);
        break;
      case Setting::kIndicator:
        SetDisplayTableColInfo(&table, static_cast<int>(col), column.indicator, true);
        table.SetFormatStyle(col, Core::FORMAT_STYLE_MONEY);
        break;
      case Setting::kMarketValue:
        // Precision and money format are set after this call, so they hold over whatever it sets
        // for the column.
        SetDisplayTableColInfo(&table, static_cast<int>(col), column.indicator, false);
        table.SetPrecise(col, 2);
        table.SetFormatStyle(col, Core::FORMAT_STYLE_MONEY);
        break;
    }
  }
}

bool QnStock::GetBlockAnalysisCol(Table_Display& table, int& leadCols) {
  leadCols = kLeadColumns;
  LayOutBlockAnalysisColumns(table, static_cast<uint32_t>(std::size(kStockColumns)));
  return true;
}

// On entry col is the name column, 1 in the layout above; on success it is left at c + 15, the
// first share column (16). A null quote returns false with the table and cursor untouched. The
// cell at c + 2, the 自选号 column, isn't written here.
bool QnStock::SetBlockAnalysisBasicCol(Table_Display& table, Data::SecurityQuotation* quote, int& col, int row, int) {
  if (!quote) return false;
  const int c = col;
  const auto r = static_cast<uint32_t>(row);
  WriteQuoteCells(table, *quote, c, row);
  const double buying = quote->GetBuyAmount();
  const double selling = quote->GetSaleAmount();
  // Net flow is buying minus selling: 5,000,000 against 3,000,000 stores 2,000,000. If either side
  // is -0.001 or below, the cell gets no value rather than a one-sided figure; zero on both sides
  // is a real zero.
  table.SetCell(static_cast<uint32_t>(c + 10), r,
                buying > -0.001 && selling > -0.001 ? buying - selling : Core::NOVALUE_DOUBLE);
  // The turnover helper takes the cursor by reference, so it is placed on c + 11 before the call
  // and set again afterwards, whatever the helper did to it.
  col = c + 11;
  SetBlockAnalysisHslCol(table, quote, col, row);
  col = c + 12;

  double rolling = Core::NOVALUE_DOUBLE;
  double forecast = Core::NOVALUE_DOUBLE;
  int year = quote->GetCurDataDateTime().GetYear();
  const Data::InstitutionNewInfo* company = quote->GetInstitutionNewInfo();
  const Data::PePb* valuation = quote->GetPePbDataLatest();
  // Without all three records both ratios stay at no value; the StockNewInfo record is only tested
  // for presence.
  if (company && valuation && quote->GetStockNewInfo()) {
    rolling = PriceEarnings(quote->GetClosePrice(true), FieldAt<double>(valuation, 88));
    const int32_t reportYear = FieldAt<int32_t>(company, 4);
    const int32_t periodCode = FieldAt<int32_t>(company, 8);
    double earnings = 0;
    // Decides which year the forecast is for. With a quote dated 2025, the 2024 annual report
    // (2024 - 0) or a 2025 quarterly one (2025 - 1) equals 2024, so the field at 60 is used and
    // the year stays 2025. With the 2023 annual report or a 2024 quarterly one the result is 2023,
    // so the field at 68 is used and the year drops to 2024.
    if (reportYear - (periodCode == kAnnualReport ? 0 : 1) == year - 1) {
      earnings = FieldAt<double>(company, 60);
    } else {
      earnings = FieldAt<double>(company, 68);
      --year;
    }
    forecast = PriceEarnings(FieldAt<double>(valuation, 16), earnings);
  }
  table.SetCell(static_cast<uint32_t>(c + 12), r, rolling);
  // The forecast is shown only when its year matches the one in the column title: 2025 % 100 is
  // 25. Otherwise the ratio has no value and the year cell holds 0, so figures of different years
  // never share the column.
  const bool current = GetPeYear() == year % 100;
  table.SetCell(static_cast<uint32_t>(c + 13), r, current ? forecast : Core::NOVALUE_DOUBLE);
  table.SetCell(static_cast<uint32_t>(c + 14), r, static_cast<int32_t>(current ? year : 0));
  col = c + 15;
  return true;
}

IMPLEMENT_DYNCREATE(QnStockHK, QnStock)

bool QnStockHK::GetBlockAnalysisCol(Table_Display& table) {
  LayOutBlockAnalysisColumns(table, kHongKongColumns);
  return true;
}

// Starting from column 1, the last quote cell is c + 9, column 10, which is also the last column
// of the layout. The cursor still moves on to c + 11, although nothing is written at c + 10.
bool QnStockHK::SetBlockAnalysisBasicCol(Table_Display& table, Data::SecurityQuotation* quote, int& col, int row, int) {
  if (!quote) return false;
  const int c = col;
  WriteQuoteCells(table, *quote, c, row);
  col = c + 10;
  SetBlockAnalysisHslCol(table, quote, col, row);
  col = c + 11;
  return true;
}

// Writes nothing, because the cursor it receives already lies past the 11 columns. Filling a cell
// here would need a larger kHongKongColumns.
bool QnStockHK::SetBlockAnalysisHslCol(Table_Display&, Data::SecurityQuotation*, int&, int) { return true; }

// Reports success without writing, as there are no columns after the quote cells to fill.
bool QnStockHK::SetBlockAnalysisCol(Table_Display&, Data::SecurityQuotation*, int&, int) { return true; }

}  // namespace Qn::Business
