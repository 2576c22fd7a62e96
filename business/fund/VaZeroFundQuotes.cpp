// The market side of funds: the quote page of closed-end funds, the period
// returns with the day's change, and the premium of a price over the NAV.
#include <set>

#include "business/fund/FundPage.h"
#include "business/fund/FundPageFile.h"
#include "business/fund/VaZero.h"
#include "core/table/NoValue.h"
#include "data/records/FundTradeCycleRate.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

using Core::dtype_double;
using Core::dtype_float;
using Core::dtype_int4;
using Core::dtype_val_string;
using Core::FORMAT_STYLE_MONEY;

// Turns live fund quotations and stored period returns into table rows. The quote page walks the
// caller's list, keeps closed-end funds and takes its discount column from GetOverflowValueRate,
// the one figure there that depends on the requested date. The period page works the other way
// round: it walks a record file, keeps the wanted ids, then widens the table and fills in names,
// prices and company.
constexpr int32_t kCycleRateFile = 30251;
constexpr int32_t kCycleRateFolder = 30007;

// The order is tied to the cell numbers in GetCloseFundQuotePrice: the first entry is column 3,
// the last column 16. An entry added in between shifts the numbers of those after it.
const PageColumn kQuoteColumns[] = {
    {dtype_float, u"现价", 3},
    {dtype_double, u"日涨幅%"},
    {dtype_double, u"日涨跌", 3},
    {dtype_double, u"换手率%"},
    {dtype_double, u"现量(手)", 0, FORMAT_STYLE_MONEY},
    {dtype_double, u"成交量(手)", 2, FORMAT_STYLE_MONEY},
    {dtype_double, u"净值", 4},
    {dtype_double, u"总份额(亿份)", 2, FORMAT_STYLE_MONEY, 100000000.0},
    {dtype_float, u"最高", 3},
    {dtype_float, u"最低", 3},
    {dtype_float, u"昨收", 3},
    {dtype_float, u"开盘", 3},
    {dtype_double, u"折价率%"},
    {dtype_double, u"成交金额(万元)", 2, FORMAT_STYLE_MONEY, 10000.0},
};

// A quote below 0 is no quote; 0 stands.
float QuoteOrNone(float value) { return value < 0 ? Core::NOVALUE_FLOAT : value; }
double QuoteOrNone(double value) { return value < 0 ? Core::NOVALUE_DOUBLE : value; }

}  // namespace

// Gives true even when no listed fund is closed-end, leaving columns without rows. An empty list
// fails before the columns are defined.
bool VaZero::GetCloseFundQuotePrice(std::vector<int>& funds, int date, Core::Table_Display& table,
                                    GridAdapterTable_Display&) {
  if (funds.empty())
    return false;
  DefineColumnGroups(table, {kFundRowColumns, kQuoteColumns});
  for (const int id : funds) {
    Data::SecurityQuotation* fund = GetSecurityNow(id);
    if (!fund || !fund->IsFund_Close())
      continue;
    const uint32_t row = AppendFundRow(table, *fund);
    table.SetCell(3, row, QuoteOrNone(fund->GetClosePrice(true)));
    // The day's change is signed.
    table.SetCell(4, row, fund->GetRaise());
    table.SetCell(5, row, fund->GetRaiseValue());
    table.SetCell(6, row, QuoteOrNone(fund->GetTradeRate()));
    table.SetCell(7, row, QuoteOrNone(fund->GetVolumeLatest(true)));
    table.SetCell(8, row, QuoteOrNone(fund->GetVolume(true)));
    table.SetCell(9, row, QuoteOrNone(fund->GetFundNAV()));
    table.SetCell(10, row, QuoteOrNone(fund->GetTotalShare()));
    table.SetCell(11, row, QuoteOrNone(fund->GetHighPrice()));
    table.SetCell(12, row, QuoteOrNone(fund->GetLowPrice()));
    table.SetCell(13, row, QuoteOrNone(fund->GetPreClosePrice()));
    table.SetCell(14, row, QuoteOrNone(fund->GetOpenPrice()));
    table.SetCell(16, row, QuoteOrNone(fund->GetAmount()));
    const double premium = GetOverflowValueRate(id, date);
    // The marker is tested before scaling, since the marker times 100 would no longer read as
    // missing. A premium of -0.05 is shown as -5.
    table.SetCell(15, row, Core::IsNoValue(premium) ? Core::NOVALUE_DOUBLE : premium * 100);
  }
  return true;
}

// Expects a table without columns, because columns are appended while cells are addressed from 0.
bool VaZero::FundPhaseMarket(std::vector<int>& funds, Core::Table_Indicator& table) {
  if (funds.empty())
    return false;
  table.AddCol(dtype_int4, false);
  for (int i = 0; i < Data::FundTradeCycleRate::kPeriods; ++i)
    table.AddCol(dtype_float, false);
  FundPageFile<Data::FundTradeCycleRate> file(FundPageFile<Data::FundTradeCycleRate>::Reuse::Yes);
  if (!file.Load(kCycleRateFile, kCycleRateFolder))
    return false;

  // In file order: a fund with two records has two rows.
  const std::set<int> wanted(funds.begin(), funds.end());
  for (int32_t index = 0; index < file.Count(); ++index) {
    const Data::FundTradeCycleRate* record = file.At(index);
    if (!record || !wanted.contains(record->securityId))
      continue;
    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    table.SetCell(0, row, record->securityId);
    for (int i = 0; i < Data::FundTradeCycleRate::kPeriods; ++i)
      table.SetCell(static_cast<uint32_t>(1 + i), row, record->returns[i]);
  }

  // Inserted after the scan, which writes the returns from column 1. The returns now start at
  // column 5, and the two columns appended last are 12 and 13 as long as there are seven periods:
  // 5 + 7 = 12.
  table.InsertCol(1, dtype_val_string, false);
  table.InsertCol(2, dtype_val_string, false);
  table.InsertCol(3, dtype_double, false);
  table.InsertCol(4, dtype_double, false);
  table.AddCol(dtype_int4, false);
  table.AddCol(dtype_val_string, false);
  const FundCompanies companies;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    int32_t id = 0;
    table.GetCell(0, row, id);
    Data::SecurityQuotation* fund = GetSecurityNow(id);
    // An unknown id keeps its row, with just the id and the returns.
    if (!fund)
      continue;
    table.SetCell(1, row, fund->GetName());
    table.SetCell(2, row, fund->GetCode(false));
    const double close = fund->GetClosePrice(false);
    const double preClose = fund->GetPreClosePrice();
    table.SetCell(3, row, close > 0 ? close : Core::NOVALUE_DOUBLE);
    // Requiring both prices above 0 also keeps the division off zero: 10.5 after 10 gives 5.
    table.SetCell(4, row, close > 0 && preClose > 0 ? (close - preClose) / preClose * 100 : Core::NOVALUE_DOUBLE);
    const FundBasicFacts facts = FundBasicFacts::Of(*fund);
    // Without the basic facts the company cell stays unset too.
    if (!facts.known)
      continue;
    table.SetCell(12, row, facts.foundingDate);
    if (const CString company = companies.NameOf(*fund, u""); !company.IsEmpty())
      table.SetCell(13, row, company);
  }
  return true;
}

// Returns a fraction, negative for a discount: a price of 1.2 over a NAV of 1.0 gives 0.2.
double VaZero::GetOverflowValueRate(int fundId, int date) {
  Data::SecurityQuotation* fund = GetSecurityNow(fundId);
  // An ordinary open-end fund has no exchange price to compare.
  if (!fund || (!fund->IsFund_Close() && fund->IsFund_Open_Normal()))
    return Core::NOVALUE_DOUBLE;
  const double price = fund->GetClosePrice(date, true);
  // The negated comparison refuses NaN as well as 0 and negative prices.
  if (!(price > 0))
    return Core::NOVALUE_DOUBLE;
  const double nav = fund->GetFundNAV(date);
  if (!(nav > 0))
    return Core::NOVALUE_DOUBLE;
  return (price - nav) / nav;
}

}  // namespace Qn::Business
