// The pricing features of a sector: the 23 figures of one market, the
// merged table of the Shanghai, Shenzhen and all-market figures with the
// remarks on losses and negative net assets, and the per-security values of
// one figure.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "business/stat/FigureConstants.h"
#include "business/stat/PricingSums.h"
#include "business/stat/QnBusiness.h"
#include "business/stat/RecordFields.h"
#include "business/stat/StatProgress.h"
#include "core/table/NoValue.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/dictionary/TypeMapManage.h"
#include "data/records/IssueInfoRecords.h"
#include "data/records/StockNewInfo.h"
#include "data/securities/DataLayer.h"
#include "data/securities/SecurityQuotation.h"
#include "driver/tables/DisplayColInfo.h"

namespace Qn::Business {

namespace {

using Core::Table;

constexpr int kMarketCodeTable = 3;
// Passed to TypeMapManage by GetLR to turn a report period id into its text, which is then
// compared with the annual report's label.
constexpr int kReportPeriodCodeTable = 11;
constexpr const char16_t* kDetailMark = u"查看明细";

// The per-market table: 4 texts, 13 counters, 6 sums.
constexpr uint32_t kTextColumns = 4, kCountColumns = 13, kSumColumns = 6;
// Columns of the per-market table that the merged table reads.
constexpr uint32_t kLossCountCol = 12, kNegativeEquityCountCol = 13;
// These positions follow from the argument order of SetBlockPricedFutureCell: sums start at 4 + 13
// = 17, so d0 is column 17, d3 is 20, d4 is 21 and d5 is 22. Counters start at 4, which puts n8,
// the losses, at 12 and n9 at 13. Moving an argument there means moving the constant here.
constexpr uint32_t kNetAssetsEquityCol = 17, kEarningsCol = 20, kNetAssetsCol = 21, kEarningsGainCol = 22;
// Rows that carry the remarks.
constexpr uint32_t kLossRow = 2, kNegativeEquityRow = 6;

struct FigureName {
  const char16_t* group;
  const char16_t* item;
  int precision;
};

// The position in this array is the figure number used everywhere else: the row of the per-market
// and merged tables, the index into the result of PricingSums::Figures and the case in
// DetailValue. Inserting or reordering an entry must be matched in those places and in kLossRow
// and kNegativeEquityRow, which point at entries 2 and 6.
constexpr FigureName kFigures[kPricingFigureCount] = {
    {u"市值", u"境内总值", 2},
    {u"市值", u"流通总值", 2},
    {u"市盈率(倍)", u"总股本加权(含亏损)", 2},
    {u"市盈率(倍)", u"总股本加权(不含亏损)", 2},
    {u"市盈率(倍)", u"流通股本加权(含亏损)", 2},
    {u"市盈率(倍)", u"流通股本加权(不含亏损)", 2},
    {u"市净率(倍)", u"总股本加权(含负净资产)", 2},
    {u"市净率(倍)", u"总股本加权(不含负净资产)", 2},
    {u"市净率(倍)", u"流通股本加权(含负净资产)", 2},
    {u"市净率(倍)", u"流通股本加权(不含负净资产)", 2},
    {u"净资产收益率", u"(含负净资产)", 2},
    {u"净资产收益率", u"(不含负净资产)", 2},
    {u"平均价格(元)", u"算术平均价格", 3},
    {u"平均价格(元)", u"加权平均价格(总股本)", 3},
    {u"平均价格(元)", u"加权平均价格(流通股本)", 3},
    {u"每股收益(元)", u"加权平均每股收益(含亏损)", 3},
    {u"每股收益(元)", u"加权平均每股收益(不含亏损)", 3},
    {u"净资产(亿元)", u"总净资产", 2},
    {u"净资产(亿元)", u"国有股净资产", 2},
    {u"净资产(亿元)", u"每股净资产(元)", 2},
    {u"股本(亿股)", u"总股本", 2},
    {u"股本(亿股)", u"其中: 国有股本", 2},
    {u"股本(亿股)", u"其中: 流通股本", 2},
};

// Compares within kTiny instead of exactly, so a marker that picked up rounding on its way through
// a record is still recognised.
bool IsNoValueMarker(double value) { return std::fabs(value - Core::NOVALUE_DOUBLE) < kTiny; }

// A share count as the sums take it: unknown (negative) counts as 0.
double Known(double shares, int& unknown) {
  if (shares >= 0)
    return shares;
  // The caller passes the counter that belongs to this kind of share count, so the table can tell
  // how many securities entered the sums with a substituted 0.
  ++unknown;
  return 0;
}

// The price factor of a stock's market value; 1 for other securities.
double PriceFactorOf(Data::Security* security) {
  const Data::StockNewInfo* record = security->IsStock() ? security->GetStockNewInfo() : nullptr;
  if (!record || IsNoValueMarker(record->priceFactor))
    return 1;
  return record->priceFactor;
}

// Counters of the per-market table, columns 4 to 16.
struct PricingCounts {
  // ids is the size of the whole input set, before the market filter, whereas losses and
  // negativeEquity count just securities that reach the sums.
  int ids = 0, notFound = 0, notNormal = 0;
  int totalUnknown = 0, companyUnknown = 0, tradableUnknown = 0, netAssetsUnknown = 0;
  int losses = 0, negativeEquity = 0;
};

// The valuation figures of the earnings kind: net assets per share and
// earnings per share.
struct PerShareValuation {
  // Tells a security without a valuation record from one whose recorded figures are 0; DetailValue
  // answers the two differently.
  bool recorded = false;
  double book = 0, earnings = 0;
};

// Reads the latest valuation record. The kind indexes the offset table, so kind 1 reads the
// earnings at offset 88; a kind outside 0 to 3 gives earnings of 0 but still delivers the book
// value. The offsets must match the record's layout.
PerShareValuation ValuationOf(Data::Security* security, int earningsKind) {
  const Data::PePb* record = security->GetPePbDataLatest();
  if (!record)
    return {};
  static constexpr size_t kEarningsOffsets[] = {40, 88, 56, 72};
  const bool known = earningsKind >= 0 && earningsKind < 4;
  return {true, FieldAt<double>(record, 24), known ? FieldAt<double>(record, kEarningsOffsets[earningsKind]) : 0.0};
}

// The value of one figure for one security; false when the security has no row.
bool DetailValue(int figure, double p, double total, double tradable, double state, double factor,
                 const PerShareValuation& v, double& value) {
  // Two ways of having no figure: this marker keeps the security in the list with an empty value,
  // while returning false leaves it out altogether.
  const double none = Core::NOVALUE_DOUBLE;
  // The variants that exclude losses or negative net assets first drop the security, then fall
  // through to the formula of the inclusive variant. At a price of 10 and earnings of -0.5, case 2
  // gives -20 and case 3 gives no row; at earnings of 0.5 both give 20. Weighting by total or
  // tradable shares makes no difference for a single security, so those cases share one formula.
  switch (figure) {
    case 0: value = p > 0 && total > 0 ? factor * p * total / kHundredMillion : none; return true;
    case 1: value = p > 0 && tradable > 0 ? factor * p * tradable / kHundredMillion : none; return true;
    case 3: case 5:
      if (v.earnings <= 0) return false;
      [[fallthrough]];
    case 2: case 4: value = p > 0 && !::IsZero(v.earnings) ? p / v.earnings : none; return true;
    case 7: case 9:
      if (!v.recorded || v.book <= 0) return false;
      [[fallthrough]];
    case 6: case 8: value = v.recorded && p > 0 && !::IsZero(v.book) ? p / v.book : none; return true;
    case 11:
      // Negative earnings exclude the security here as well as a negative book value. A book value
      // of exactly 0 passes this test and gets the no-value marker below. Earnings of 0.6 on a
      // book value of 4 give 15 percent.
      if (!v.recorded || v.earnings < 0 || v.book < 0) return false;
      [[fallthrough]];
    case 10: value = v.recorded && !::IsZero(v.book) ? v.earnings / v.book * 100 : none; return true;
    case 12: case 13: case 14: value = p > 0 ? p : none; return true;
    case 16:
      if (v.earnings <= 0) return false;
      [[fallthrough]];
    case 15: value = v.earnings; return true;
    // From here on a missing record or share count shows as 0, not as the no-value marker.
    case 17: value = v.recorded && total > 0 ? total * v.book / kHundredMillion : 0; return true;
    case 18: value = v.recorded && state > 0 ? state * v.book / kHundredMillion : 0; return true;
    case 19: value = v.recorded ? v.book : 0; return true;
    case 20: value = total / kHundredMillion; return true;
    case 21: value = state / kHundredMillion; return true;
    case 22: value = tradable / kHundredMillion; return true;
    default: return false;
  }
}

}  // namespace

// Picks the offset of one earnings field by kind and reads it once at the end. A null security, a
// missing record, an unknown kind and a no-value marker all yield 0, so the caller counts such a
// security as neither a loss nor a gain. The pointer argument is not used.
double QnBusiness::GetLR(Data::SecurityQuotation* security, int kind, int*) {
  const Data::InstitutionNewInfo* record = security ? security->GetInstitutionNewInfo() : nullptr;
  if (!record)
    return 0;
  size_t offset = 0;
  switch (kind) {
    case 0: {
      // The annual figure while the latest report is the annual one (or none is named).
      const int32_t period = FieldAt<int32_t>(record, 8);
      // Both 0 and INT_MIN stand for a period that is not named; testing them first also spares
      // the dictionary lookup.
      const bool annual = period == 0 || period == INT_MIN ||
                          Data::TypeMapManage::GetInstance()->GetDatByID(kReportPeriodCodeTable, period) == u"年报";
      offset = annual ? 28 : 44;
      break;
    }
    case 1: offset = 20; break;
    case 2: offset = 76; break;
    case 3: offset = 84; break;
    default: return 0;
  }
  const double earnings = FieldAt<double>(record, offset);
  return IsNoValueMarker(earnings) ? 0 : earnings;
}

// Appends one row whose cells follow the argument order: 4 texts, then n0 to n12 from column 4,
// then d0 to d5 from column 17. The value is stored as formatted text, which lets the merged table
// copy it as a string column.
bool QnBusiness::SetBlockPricedFutureCell(Table& table, CString group, CString item, double value, int precision,
                                          CString detailMark, int n0, int n1, int n2, int n3, int n4, int n5, int n6,
                                          int n7, int n8, int n9, int n10, int n11, int n12, double d0, double d1,
                                          double d2, double d3, double d4, double d5) {
  // The row count before AddRow is the index of the row about to be added.
  const uint32_t row = table.GetRowCount();
  table.AddRow(1);
  table.SetCell(0, row, group);
  table.SetCell(1, row, item);
  table.SetCell(2, row, Core::DisplayColInfo::GetFinanceString(value, std::clamp(precision, 0, 6)));
  table.SetCell(3, row, detailMark);
  const int counts[kCountColumns] = {n0, n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, n11, n12};
  for (uint32_t i = 0; i < kCountColumns; ++i)
    table.SetCell(kTextColumns + i, row, counts[i]);
  const double sums[kSumColumns] = {d0, d1, d2, d3, d4, d5};
  for (uint32_t i = 0; i < kSumColumns; ++i)
    table.SetCell(kTextColumns + kCountColumns + i, row, sums[i]);
  return true;
}

// Fills the table with one row per figure for one market, or for all markets when bourseId is 0.
// Each security is filtered, turned into PricingInputs and added to the sums; the figures are
// computed once after the loop. The columns are created before the empty check, so an empty set
// still leaves a table with its 23 columns.
bool QnBusiness::GetBlockPricedFuture(std::set<int>& securities, Table& table, long bourseId, int earningsKind) {
  table.Clear();
  for (uint32_t i = 0; i < kTextColumns; ++i)
    table.AddCol(Core::dtype_val_string, false);
  for (uint32_t i = 0; i < kCountColumns; ++i)
    table.AddCol(Core::dtype_int4, false);
  for (uint32_t i = 0; i < kSumColumns; ++i)
    table.AddCol(Core::dtype_double, false);
  if (securities.empty())
    return false;

  const CString market = bourseId == 0
                             ? CString(u"全市场")
                             : Data::TypeMapManage::GetInstance()->GetDatByID(kMarketCodeTable, bourseId);
  StatProgress progress(FormatString(u"定价特征基础数据[%s]...", market), StatProgress::Cancel::None);
  PricingSums sums;
  PricingCounts counts;
  counts.ids = static_cast<int>(securities.size());
  size_t handled = 0;
  for (const int id : securities) {
    progress.Step(handled++, securities.size());
    Data::SecurityQuotation* security = GetSecurityNow(id);
    if (!security || security->IsIndex()) {
      ++counts.notFound;
      continue;
    }
    // The market filter stands after the not-found test and before the normal test: notFound
    // therefore covers the whole input set, while notNormal covers the chosen market alone.
    if (bourseId > 0 && security->GetBourseId() != bourseId)
      continue;
    if (!security->IsNormal()) {
      ++counts.notNormal;
      continue;
    }
    PricingInputs in;
    in.price = std::max(0.0, static_cast<double>(security->GetClosePrice(true)));
    in.total = Known(security->GetTotalShare(), counts.totalUnknown);
    in.tradable = Known(security->GetTradableShare(), counts.tradableUnknown);
    in.company = Known(security->GetTotalInstitutionShare(), counts.companyUnknown);
    // A negative state share count is raised to 0 like the others, but no counter records it.
    in.state = std::max(0.0, security->GetNationShare());
    if (const Data::InstitutionNewInfo* company = security->GetInstitutionNewInfo()) {
      in.netAssets = FieldAt<double>(company, 12);
      if (IsNoValueMarker(in.netAssets)) {
        // The marker must be replaced before the sums see it, and before the negativeEquity test
        // below, or it would enter the totals as an amount.
        ++counts.netAssetsUnknown;
        in.netAssets = 0;
      }
    }
    in.factor = PriceFactorOf(security);
    in.earnings = GetLR(security, earningsKind, nullptr);
    // The comparison adds 1 or 0; earnings that GetLR could not find arrive as 0 and are not
    // counted as a loss.
    counts.losses += in.earnings < 0;
    counts.negativeEquity += in.netAssets < 0;
    sums.Add(in);
  }

  const auto figures = sums.Figures();
  // The counters and sums are repeated on each of the rows, so a reader can take them from
  // whichever row it is working on.
  for (int row = 0; row < kPricingFigureCount; ++row) {
    const PricingFigure& figure = figures[row];
    SetBlockPricedFutureCell(table, kFigures[row].group, kFigures[row].item, figure.value, kFigures[row].precision,
                             std::fabs(figure.raw) >= kTiny ? kDetailMark : u"", counts.ids, sums.included,
                             counts.notFound, counts.notNormal, 0, sums.included, counts.totalUnknown,
                             counts.companyUnknown, counts.losses, counts.negativeEquity, counts.tradableUnknown, 0,
                             counts.netAssetsUnknown, sums.netAssetsEquity, sums.earningsBoth, sums.netAssetsBoth,
                             sums.earnings, sums.netAssets, sums.earningsGain);
  }
  progress.SetText(FormatString(u"定价特征[%s]...", market));
  progress.SetFraction(1.0);
  // With no security included the rows have been written all the same; the false tells the merging
  // overload not to copy them.
  return sums.included > 0;
}

// Runs the per-market overload three times and copies its text columns side by side: group and
// item in columns 0 and 1, the three markets in 2 to 4, the detail mark in 5 and the remarks in 6.
// It returns true even if no market had data.
bool QnBusiness::GetBlockPricedFuture(std::set<int>& securities, Table& table, int earningsKind) {
  constexpr uint32_t kMergedColumns = 7, kAllMarketsMarkCol = 5, kRemarkCol = 6;
  // A table that already has columns is taken as it is, so it must have these 7 columns and one
  // row per figure.
  if (table.GetColCount() == 0) {
    table.Clear();
    for (uint32_t i = 0; i < kMergedColumns; ++i)
      table.AddCol(Core::dtype_val_string, false);
    table.AddRow(kPricingFigureCount);
  }
  // The order decides the column: run 0 goes to column 2, run 1 to column 3, and the 0 for all
  // markets to column 4.
  const long markets[] = {static_cast<long>(m_pFunctionDataManager->GetBourseId_ShangHai()),
                          static_cast<long>(m_pFunctionDataManager->GetBourseId_ShenZhen()), 0};
  for (uint32_t run = 0; run < 3; ++run) {
    Table one;
    if (!GetBlockPricedFuture(securities, one, markets[run], earningsKind))
      continue;
    // Every run names the figures alike; any run that has them labels the rows.
    table.CopyColumnData(one, 0, 0);
    table.CopyColumnData(one, 1, 1);
    table.CopyColumnData(one, 2, 2 + run);
    // The detail mark and the remarks come from the all-market run alone.
    if (markets[run] != 0)
      continue;
    table.CopyColumnData(one, 3, kAllMarketsMarkCol);
    int losses = 0, negative = 0;
    double earnings = 0, earningsGain = 0, netAssets = 0, netAssetsEquity = 0;
    one.GetCell(kLossCountCol, kLossRow, losses);
    one.GetCell(kEarningsCol, kLossRow, earnings);
    one.GetCell(kEarningsGainCol, kLossRow, earningsGain);
    one.GetCell(kNegativeEquityCountCol, kNegativeEquityRow, negative);
    one.GetCell(kNetAssetsCol, kNegativeEquityRow, netAssets);
    one.GetCell(kNetAssetsEquityCol, kNegativeEquityRow, netAssetsEquity);
    // The loss is the gap between the two earnings sums: an earningsGain of 5e8 and earnings of
    // 3e8 print as 2.00.
    if (losses > 0)
      table.SetCell(kRemarkCol, kLossRow,
                    FormatString(u" %d 家亏损, 累计亏损 %.2f 亿元", losses, (earningsGain - earnings) / 1e8));
    // Built the same way from the net assets: 4e8 against 3.5e8 prints as 0.50.
    if (negative > 0)
      table.SetCell(kRemarkCol, kNegativeEquityRow,
                    FormatString(u" %d 家含负净资产, 累计负净资产 %.2f 亿元", negative,
                                 (netAssetsEquity - netAssets) / 1e8));
  }
  return true;
}

// Lists name, code and value of one figure for each security that DetailValue accepts. It shares
// the figure numbers and the earnings kinds with the summary, but takes earnings and book value
// per share from the valuation record instead of the company totals.
bool QnBusiness::GetBlockSamplesPricedFutureDetail(int figure, std::set<int>& securities,
                                                   Core::Table_Indicator& table, int earningsKind) {
  if (securities.empty())
    return false;
  StatProgress progress(u"定价特征明细...", StatProgress::Cancel::None);
  table.Clear();
  table.AddParameterColumn(Core::dtype_int4, false);
  table.AddParameterColumn(Core::dtype_val_string, false);
  table.AddParameterColumn(Core::dtype_val_string, false);
  table.AddParameterColumn(Core::dtype_double, false);
  for (const int id : securities) {
    // Read before AddRow, this is the index of the next row; skipped securities leave no gap, and
    // the progress advances by rows written.
    const uint32_t rows = table.GetRowCount();
    progress.Step(rows, securities.size());
    Data::SecurityQuotation* security = GetSecurityNow(id);
    if (!security || !security->IsNormal() || security->IsIndex())
      continue;
    if (figure > kPricingFigureCount - 1)
      return false;
    // Negative prices and share counts become 0, which DetailValue's greater-than-zero tests then
    // treat as absent.
    const double p = std::max(0.0, static_cast<double>(security->GetClosePrice(true)));
    const double total = std::max(0.0, security->GetTotalShare());
    const double tradable = std::max(0.0, security->GetTradableShare());
    const double state = std::max(0.0, security->GetNationShare());
    double value = 0;
    if (!DetailValue(figure, p, total, tradable, state, PriceFactorOf(security), ValuationOf(security, earningsKind),
                     value))
      continue;
    table.AddRow(1);
    table.SetCell(0, rows, static_cast<int32_t>(id));
    table.SetCell(1, rows, security->GetName());
    table.SetCell(2, rows, security->GetCode(false));
    table.SetCell(3, rows, value);
  }
  // Drops the id column, which moves name, code and value to columns 0, 1 and 2.
  table.DeleteCol(0, 1);
  progress.Finish();
  return true;
}

}  // namespace Qn::Business
