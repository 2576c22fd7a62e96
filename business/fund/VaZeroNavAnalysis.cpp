// The NAV analysis sheet: basic facts of each fund at an analysis date, then
// per period its NAV growth, rank, difference to a weighted benchmark and
// average premium, subtotal rows per company, style or custodian bank, and
// a last row weighted by the share counts.
#include <algorithm>
#include <cfloat>
#include <map>
#include <numeric>

#include "business/fund/FillIndicatorAtDates.h"
#include "business/fund/FundDeriveData.h"
#include "business/fund/ReportStatTables.h"
#include "business/fund/VaZero.h"
#include "business/stat/FigureConstants.h"
#include "business/stat/StatProgress.h"
#include "core/datetime/Date.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

// Columns of the sheet. kBasicTitles has no entry for kIdCol, so its nine titles belong to columns
// 1 to 9, and the first period group starts at column 10.
enum : uint32_t { kIdCol, kNameCol, kCodeCol, kStyleCol, kListingCol, kSharesCol, kUnitCol, kAccumulatedCol, kCloseCol,
                  kPremiumCol, kFirstGroupCol };
const char16_t* const kBasicTitles[] = {u"名称",         u"代码",     u"基金风格", u"上市日期", u"基金份额[亿]",
                                        u"单位净值",     u"累计净值", u"收盘价",   u"折溢价率"};
// Indexed by k, the position in a period's group: 0 growth, 1 rank, 2 comparison, 3 average
// premium. The last one is used only when average premiums are asked for.
const char16_t* const kGroupTitles[] = {u"净值增长率", u"增长率排名", u"同期市场比较", u"平均折溢价率"};

// A fund of the sheet and what its row is grouped by.
struct AnalysedFund {
  int id = 0;
  bool listed = false;
  int32_t style = 0, company = 0, custodian = 0;
  double shares = kNone;  // in 100 million
};

// Σ value × share over the rows with a value, over Σ share of the rows
// counted; no value without a counted row or a share sum above 0.
struct WeightedSum {
  double weighted = 0, shares = 0;
  bool anyValue = false;
  // The share counts towards the divisor even when the value is missing: 10 and no value with
  // shares 1 and 1 average to 5, not 10. The share itself must not be the no-value marker, so
  // callers pass only funds with a share count.
  void Add(double value, double share) {
    shares += share;
    if (!Core::IsNoValue(value)) {
      weighted += value * share;
      anyValue = true;
    }
  }
  double Average() const { return anyValue && shares > 0 ? weighted / shares : kNone; }
};

}  // namespace

// Steps back one calendar day at a time until the first index's calendar contains the day. With
// trading on Friday 20240105 but not at the weekend, 20240107 gives 20240105. Returns 0 when there
// is no index or no earlier trade day, and callers test for that.
int VaZero::TradeDayOnOrBefore(int day) {
  if (!m_pFirstIndex)
    return 0;
  m_pFirstIndex->LoadHisTrade(false);
  m_pFirstIndex->LoadTradeDate(true);
  const int first = m_pFirstIndex->GetTradeDateByIndex(0, 0, true);
  // Bounded by the calendar's first date: before it there is no trade day.
  for (; first > 0 && day >= first; day = MorLib::Date::CalculateDateOffsetDays(day, -1)) {
    // The date is read back from the index and compared, because an index of 0 or more alone is
    // not taken to mean that this exact day is in the calendar.
    const int index = m_pFirstIndex->GetTradeDateIndex(day, 0, 0, true);
    if (index >= 0 && m_pFirstIndex->GetTradeDateByIndex(index, 0, true) == day)
      return day;
  }
  return 0;
}

// Adds up growth times weight. Weights 60 and 40 with growths of 10 % and -5 % give 6 - 2 = 4, so
// weights totalling 100 yield a result in percent, the unit the caller subtracts it from.
double VaZero::BenchmarkGrowth(const std::map<int, double>& benchmark, int start, int end) {
  double sum = 0;
  for (const auto& [id, weight] : benchmark) {
    Data::SecurityQuotation* security = GetSecurityNow(id);
    // One unknown security voids the whole benchmark, since a sum without its weight would look
    // like a valid but different figure.
    if (!security)
      return kNone;
    const double from = security->GetClosePrice(start, false), to = security->GetClosePrice(end, false);
    // A missing or zero close gives no benchmark rather than a division by zero.
    if (!(from > 0) || !(to > 0))
      return kNone;
    sum += (to / from - 1) * weight;
  }
  return sum;
}

// Fills the sheet in stages that build on each other: fund rows, figures at the analysis date, one
// column group per period, ranks and sorting, then the weighted rows. The sorting must come before
// the summary rows, which are appended below the funds and would otherwise be moved by it.
bool VaZero::StatFundNetValueAnalyse(Core::Table_Indicator& result, std::vector<int>& fundIds, int analysisDate,
                                     std::set<std::pair<int, int>> periods, std::map<int, CString> periodNames,
                                     std::map<int, double> benchmark, bool withAveragePremium, int grouping,
                                     std::vector<CString>& columnTitles, std::vector<CString>& groupLabels) {
  StatProgress progress(u"净值分析统计", StatProgress::Cancel::None, true, 2000);
  // Failures after this point go through here so that the progress display is brought to its end.
  const auto fail = [&progress] {
    progress.SetFraction(1.0);
    return false;
  };
  // columnTitles is replaced but groupLabels is only added to, so the caller should pass the
  // latter empty.
  columnTitles.assign(std::begin(kBasicTitles), std::end(kBasicTitles));
  groupLabels.push_back(FormatString(u"基本情况[%d]", analysisDate));
  auto name = periodNames.begin();
  // Names go to periods by position: the first name in key order belongs to the first period in
  // date order, and the keys themselves are not compared. Periods beyond the last name show only
  // their dates.
  for (const auto& [start, end] : periods) {
    const CString label = name != periodNames.end() ? (name++)->second : CString();
    groupLabels.push_back(label + FormatString(u"[%d-%d]", start, end));
  }

  // The funds: no money-market fund, the first id of each entity.
  std::vector<int> selected;
  // The facts come back per entity, so this map leads from an entity to the one fund id that
  // represents it. A second id of the same entity is skipped, or the row could not be assigned.
  std::map<int32_t, int> fundOfEntity;
  for (const int id : fundIds) {
    Data::SecurityQuotation* fund = GetSecurityNow(id);
    if (!fund || !fund->IsFund() || fund->IsFund_Currency() || fundOfEntity.contains(fund->GetSecurity1Id()))
      continue;
    fundOfEntity[fund->GetSecurity1Id()] = id;
    selected.push_back(id);
  }

  // Column numbers of facts: the entity is the parameter column and the rest follow the order of
  // the list given to BindToParameters. Both lists have to change together.
  enum : uint32_t { kEntity, kStyleCode, kSetupDate, kListingDate, kShares, kCompany, kCustodian };
  Core::Table_Indicator facts;
  facts.AddParameterColumn(Core::dtype_int4, false);
  if (!BindToParameters(facts, {30001232, 30001022, 30001044, 30001032, 30001020, 30001021}, 1))
    return fail();
  m_pLogicalBusiness->GetData(facts, true, nullptr);
  if (facts.GetRowCount() == 0)
    return fail();

  // Cleared only once the facts are there, so the failures above leave the caller's table as it
  // was.
  result.Clear();
  for (const Core::tagDataType type :
       {Core::dtype_int4, Core::dtype_val_string, Core::dtype_val_string, Core::dtype_val_string, Core::dtype_int4,
        Core::dtype_double, Core::dtype_double, Core::dtype_double, Core::dtype_double, Core::dtype_double})
    result.AddCol(type, false);
  std::vector<AnalysedFund> funds;
  std::map<int, CString> styleNames;
  GetIndexDat(60, styleNames);
  for (uint32_t row = 0; row < facts.GetRowCount(); ++row) {
    const auto entity = fundOfEntity.find(IntAt(facts, kEntity, row));
    // Rows of entities that were not selected are passed over. Ids in the map were checked when
    // they were selected, so the fund is used below without another null test.
    if (entity == fundOfEntity.end())
      continue;
    Data::SecurityQuotation* fund = GetSecurityNow(entity->second);
    AnalysedFund analysed{entity->second, !fund->IsFund_Open(), IntAt(facts, kStyleCode, row),
                          IntAt(facts, kCompany, row), IntAt(facts, kCustodian, row), kNone};
    const double shares = DoubleAt(facts, kShares, row);
    // A negative count means none. Others are scaled, so 250,000,000 shares are shown as 2.5.
    analysed.shares = shares < 0 ? kNone : shares / kHundredMillion;
    const uint32_t out = result.GetRowCount();
    result.AddRow(1);
    result.SetCell(kIdCol, out, static_cast<int32_t>(analysed.id));
    result.SetCell(kNameCol, out, fund->GetName());
    result.SetCell(kCodeCol, out, fund->GetCode(false));
    const auto style = styleNames.find(analysed.style);
    result.SetCell(kStyleCol, out, style != styleNames.end() ? style->second : CString());
    // Funds that are not open-end show their listing date, open-end funds their setup date in the
    // same column.
    result.SetCell(kListingCol, out, IntAt(facts, analysed.listed ? kListingDate : kSetupDate, row));
    result.SetCell(kSharesCol, out, analysed.shares);
    const double close = fund->GetClosePrice(analysisDate, true);
    result.SetCell(kCloseCol, out, close < 0 ? kNone : close);
    result.SetCell(kPremiumCol, out, kNone);
    funds.push_back(analysed);
  }
  if (funds.empty())
    return fail();
  // ids keeps the order of the rows, so a position in it is a row number. listed is a subset, so
  // its positions must be translated by listedRow.
  std::vector<int> ids, listed;
  for (const AnalysedFund& fund : funds) {
    ids.push_back(fund.id);
    if (fund.listed)
      listed.push_back(fund.id);
  }

  // The NAV table is read once: the NAVs at the analysis date and every premium come from these rows.
  Core::Table_Indicator navs, navRows;
  navs.AddParameterColumn(Core::dtype_int4, false);
  navs.AddParameterColumn(Core::dtype_int4, false);
  if (!BindToParameters(navs, {30301001, 30301002}, 2) || !ReadIndicatorRows(navRows, navs, ids) ||
      !FillIndicatorAtDatesFrom(navs, navRows, ids, {analysisDate}, 1))
    return fail();
  // Reads navs by row number and so counts on one row per id in the order of ids. Columns 0 and 1
  // are the parameters; the unit and accumulated NAVs follow in 2 and 3.
  for (uint32_t row = 0; row < funds.size(); ++row) {
    result.SetCell(kUnitCol, row, DoubleAt(navs, 2, row));
    result.SetCell(kAccumulatedCol, row, DoubleAt(navs, 3, row));
  }

  FundDeriveData derive;
  const auto listedRow = [&funds](int id) {
    return static_cast<uint32_t>(std::find_if(funds.begin(), funds.end(), [id](const auto& f) { return f.id == id; }) -
                                 funds.begin());
  };
  // The premium is taken at the last trade day on or before the analysis date, while the NAVs
  // above are asked for at the analysis date itself. Without such a day, or without listed funds,
  // the column keeps its no values.
  if (const int day = TradeDayOnOrBefore(analysisDate); day > 0 && !listed.empty()) {
    Core::Table premiums;
    derive.CalcFundPremiumFrom(premiums, navRows, listed, {day});
    for (uint32_t k = 0; k < listed.size(); ++k)
      result.SetCell(kPremiumCol, listedRow(listed[k]), DoubleAt(premiums, 1, k));
  }
  progress.SetFraction(0.6);

  const uint32_t perGroup = withAveragePremium ? 4 : 3;
  // The set is ordered by start date, so walking it backwards puts the latest period in the first
  // group. The final row order depends on that group.
  for (auto period = periods.rbegin(); period != periods.rend(); ++period) {
    const uint32_t col = result.GetColCount();
    for (uint32_t k = 0; k < perGroup; ++k) {
      result.AddCol(k == 1 ? Core::dtype_int4 : Core::dtype_double, false);
      columnTitles.push_back(kGroupTitles[k]);
    }
    // The loop may leave this period early when growth can't be calculated, so its figures must
    // already be no value. The rank is left out because every row receives one later.
    for (uint32_t row = 0; row < funds.size(); ++row)
      for (uint32_t k = 0; k < perGroup; ++k)
        if (k != 1)
          result.SetCell(col + k, row, kNone);
    // Done before the check of the trade days below, so a period without growth can still show its
    // average premium.
    if (withAveragePremium) {
      std::vector<int> days;
      GetCycleDates(period->first, period->second, 0, days, 0);
      Core::Table premiums;
      if (!days.empty() && !listed.empty() && derive.CalcFundPremiumFrom(premiums, navRows, listed, days))
        for (uint32_t k = 0; k < listed.size(); ++k) {
          // Days without a premium do not enter the average.
          double sum = 0;
          int counted = 0;
          for (uint32_t d = 1; d <= days.size(); ++d)
            if (const double value = DoubleAt(premiums, d, k); !Core::IsNoValue(value)) {
              sum += value;
              ++counted;
            }
          result.SetCell(col + 3, listedRow(listed[k]), counted ? sum / counted : kNone);
        }
    }
    const int start = TradeDayOnOrBefore(period->first), end = TradeDayOnOrBefore(period->second);
    Core::Table growth;
    // Both ends must fall back to different trade days. A period lying entirely within a weekend
    // gives start equal to end and keeps its no values.
    if (start <= 0 || end <= 0 || start == end || !derive.CalcFundNvr(growth, ids, {{start, end}}))
      continue;
    // An empty benchmark counts as 0, so the comparison column then repeats the growth.
    const double market = benchmark.empty() ? 0.0 : BenchmarkGrowth(benchmark, start, end);
    for (uint32_t row = 0; row < funds.size(); ++row) {
      const double fraction = DoubleAt(growth, 1, row);
      if (Core::IsNoValue(fraction))
        continue;
      result.SetCell(col, row, fraction * 100);
      result.SetCell(col + 2, row, Core::IsNoValue(market) ? kNone : fraction * 100 - market);
    }
  }
  // The last entry is not the title of a column but the number of columns in each period group,
  // equal to perGroup.
  columnTitles.push_back(withAveragePremium ? u"4" : u"3");

  // Ranks per group; the rows end up ordered by the first group's growth.
  const uint32_t groups = (result.GetColCount() - kFirstGroupCol) / perGroup;
  std::vector<uint32_t> order(funds.size());
  // Counts down to group 0 so that order still holds the first group's ranking when the loop ends;
  // the sorting below uses it. Ties keep their previous row order and get different ranks: growths
  // 5, 5 and 3 rank 1, 2 and 3.
  for (uint32_t g = groups; g-- > 0;) {
    const uint32_t col = kFirstGroupCol + g * perGroup;
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return DoubleAt(result, col, a) > DoubleAt(result, col, b); });
    for (uint32_t rank = 0; rank < order.size(); ++rank)
      result.SetCell(col + 1, order[rank], static_cast<int32_t>(rank + 1));
  }
  // Without periods the loop never sets order, whose entries are all 0. The sheet would then
  // repeat the first fund in every row.
  if (groups == 0)
    std::iota(order.begin(), order.end(), 0u);
  {
    // Builds the sorted sheet in a second table and moves funds in the same order, so that
    // funds[row] still describes row when the weights are looked up.
    Core::Table_Indicator sorted;
    sorted.CopyColumnInfoFrom(result);
    const std::vector<uint32_t> columns = AllColumnsOf(result);
    const Core::Table_Indicator source = result;
    std::vector<AnalysedFund> sortedFunds;
    Core::VariantData value;
    sorted.AddRow(static_cast<uint32_t>(order.size()));
    for (uint32_t row = 0; row < order.size(); ++row) {
      sortedFunds.push_back(funds[order[row]]);
      for (const uint32_t col : columns) {
        source.GetCell(col, order[row], value);
        sorted.SetCell(col, row, value);
      }
    }
    result = sorted;
    funds = sortedFunds;
  }
  progress.SetFraction(0.8);

  // The no-value layout of a summary row; the caller fills its figures.
  const auto appendSummaryRow = [&result, perGroup, groups](const CString& name, const CString& code,
                                                           const CString& style) {
    const uint32_t row = result.GetRowCount();
    result.AddRow(1);
    result.SetCell(kNameCol, row, name);
    result.SetCell(kCodeCol, row, code);
    result.SetCell(kStyleCol, row, style);
    result.SetCell(kListingCol, row, Core::NOVALUE_INT4);
    for (const uint32_t col : {kSharesCol, kUnitCol, kAccumulatedCol, kCloseCol, kPremiumCol})
      result.SetCell(col, row, kNone);
    for (uint32_t g = 0; g < groups; ++g)
      for (uint32_t k = 0; k < perGroup; ++k) {
        const uint32_t col = kFirstGroupCol + g * perGroup + k;
        if (k == 1)
          result.SetCell(col, row, Core::NOVALUE_INT4);
        else
          result.SetCell(col, row, kNone);
      }
    return row;
  };
  const uint32_t fundRows = static_cast<uint32_t>(funds.size());
  // Each group's growth (k 0), comparison (2) and average premium (3) averaged by shares.
  const auto writeAverages = [&](uint32_t row, const std::vector<uint32_t>& members, bool withPremium,
                                 std::initializer_list<uint32_t> parts) {
    if (withPremium) {
      WeightedSum sum;
      for (const uint32_t member : members)
        sum.Add(DoubleAt(result, kPremiumCol, member), funds[member].shares);
      result.SetCell(kPremiumCol, row, sum.Average());
    }
    for (uint32_t g = 0; g < groups; ++g)
      for (const uint32_t k : parts) {
        // Without average premiums a group has only three columns, and part 3 would land on the
        // growth column of the next group.
        if (k >= perGroup)
          continue;
        const uint32_t col = kFirstGroupCol + g * perGroup + k;
        WeightedSum sum;
        for (const uint32_t member : members)
          sum.Add(DoubleAt(result, col, member), funds[member].shares);
        result.SetCell(col, row, sum.Average());
      }
  };
  // Only rows with a share count take part in a weighted figure.
  std::vector<uint32_t> weighted;
  for (uint32_t row = 0; row < fundRows; ++row)
    if (!Core::IsNoValue(funds[row].shares))
      weighted.push_back(row);

  // grouping is a set of bits: 2 for company, 4 for style, 8 for custodian. A value of 6 appends
  // the company rows and then the style rows; 0 or 1 appends none.
  if (grouping > 1) {
    const struct {
      int bit, codeTable;
      int32_t AnalysedFund::*key;
    } kinds[] = {{2, 27, &AnalysedFund::company}, {4, 60, &AnalysedFund::style}, {8, 31, &AnalysedFund::custodian}};
    for (const auto& kind : kinds) {
      if (!(grouping & kind.bit))
        continue;
      std::map<int, CString> names;
      GetIndexDat(kind.codeTable, names);
      std::map<int32_t, std::vector<uint32_t>> members;
      // Built from the rows with a share count, so a group whose funds all lack one gets no
      // subtotal row.
      for (const uint32_t row : weighted)
        members[funds[row].*kind.key].push_back(row);
      for (const auto& [key, rows] : members) {
        const auto found = names.find(key);
        const uint32_t row = appendSummaryRow(CString(), found != names.end() ? found->second : CString(), CString());
        // Subtotals average the growth and the comparison only. The premium columns keep the no
        // value set by appendSummaryRow.
        writeAverages(row, rows, false, {0, 2});
      }
    }
  }
  // Covers the funds directly, not the subtotals, so no fund is counted twice when several
  // groupings are on. If no fund has a share count, the row is still added and shows no values.
  const uint32_t last = appendSummaryRow(u"-", u"加权平均", u"-");
  writeAverages(last, weighted, true, {0, 2, 3});
  progress.SetFraction(1.0);
  return true;
}

}  // namespace Qn::Business
