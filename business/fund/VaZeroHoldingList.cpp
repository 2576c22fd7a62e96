// The steps every fund holdings list runs: the sample's reports of the listed
// dates, their holdings rows, the funds' net assets and names and the held
// securities' texts, the order, the summary rows and the report-period texts.
// What differs between the lists comes from their HoldingListSpec.
#include <algorithm>
#include <map>
#include <set>

#include "business/fund/PageFigures.h"
#include "business/fund/RowCopies.h"
#include "business/fund/VaZero.h"
#include "business/stat/StatProgress.h"
#include "core/table/MultiSortRule.h"
#include "core/table/NoValue.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

// Bound ahead of the net assets, so that once year and code have become one date the report key is
// in column 2 and the net assets are in column 3. Without the key the net assets are in column 2.
constexpr int32_t kReportKey = 30901332;
// The order is fixed: ClassifyHoldingFunds copies the values by position, and RunHoldingList
// addresses them as classCol, classCol + 1 and classCol + 2.
constexpr int32_t kClassifications[] = {30001232, 30001020, 30001021};  // style, company, custodian

// Entity id and report date in one key.
int64_t ReportOf(int32_t entity, int32_t date) { return int64_t{entity} * 100000000 + date; }

}  // namespace

// Expects entity, year and report code in columns 0 to 2. Afterwards column 1 holds the report
// date and the columns behind the code have moved one to the left, so column numbers taken before
// the call no longer fit.
void VaZero::ReportRowsToDates(Core::Table_Indicator& table) {
  constexpr int32_t kSecondQuarter = 40040002, kInterim = 40040003;
  std::set<int64_t> interims;  // entity and year
  const auto yearOf = [&table](uint32_t row) {
    int32_t entity = 0, year = 0;
    table.GetCell(0, row, entity);
    table.GetCell(1, row, year);
    // Entity 1234 and year 2023 give 12342023. The 64-bit product leaves room for large entity
    // ids, and the four digits keep years of different entities apart.
    return int64_t{entity} * 10000 + year;
  };
  const auto codeOf = [&table](uint32_t row) {
    int32_t code = 0;
    table.GetCell(2, row, code);
    return code;
  };
  for (uint32_t row = 0; row < table.GetRowCount(); ++row)
    if (codeOf(row) == kInterim)
      interims.insert(yearOf(row));
  // Bottom-up, so that deleting a row leaves the numbers of the unchecked rows above it unchanged.
  for (uint32_t row = table.GetRowCount(); row-- > 0;)
    if (codeOf(row) == kSecondQuarter && interims.count(yearOf(row)))
      table.DeleteRow(row, 1);
  TransReportDateToNormal(table, 1);
}

// Only lays out the columns, parameters first and then the indicators in list order; the caller
// has to run GetData afterwards to get rows. On false the table may already hold some of the
// columns.
bool VaZero::BindIndicators(Core::Table_Indicator& table, const std::vector<Core::tagDataType>& parameters,
                            const std::vector<int32_t>& indicators) {
  table.Clear();
  std::vector<uint32_t> columns;
  for (const Core::tagDataType type : parameters) {
    columns.push_back(static_cast<uint32_t>(columns.size()));
    table.AddParameterColumn(type, false);
  }
  for (const int32_t id : indicators)
    if (!m_pLogicalBusiness->SetIndicatorIntoTable(GetIndicatorDataNow(id), columns.data(),
                                                    static_cast<int>(columns.size()), table))
      return false;
  return true;
}

// For sample ids whose entities are 7, 3 and 7, FirstSeen gives 7, 3, Repeated gives 7, 3, 7 and
// Ascending gives 3, 7. MoneyMarketAscending works like Ascending but first drops securities that
// fail IsFund_Currency.
std::vector<int32_t> VaZero::HoldingEntities(EntityList kind, const std::vector<int>& sample) {
  std::vector<int32_t> entities;
  std::set<int32_t> seen;
  for (const int id : sample) {
    // In a Repeated list these ids are taken over as they stand, without a security lookup or a
    // change to the entity id.
    if (kind == EntityList::Repeated && id >= kFirstInstitutionId) {
      entities.push_back(id);
      continue;
    }
    if (!GetSecurityNow(id))
      continue;
    if (kind == EntityList::MoneyMarketAscending && !m_pSecurity->IsFund_Currency())
      continue;
    const int32_t entity = m_pSecurity->GetSecurity1Id();
    if (seen.insert(entity).second || kind == EntityList::Repeated)
      entities.push_back(entity);
  }
  if (kind == EntityList::Ascending || kind == EntityList::MoneyMarketAscending)
    entities.assign(seen.begin(), seen.end());
  return entities;
}

// Leaves the sample's reports of the wanted dates in m_tableA, where LoadHoldingRows reads their
// keys and net assets, so nothing may refill that table in between. No matching row is still a
// success; the caller decides through emptyFails.
bool VaZero::SelectSampleReports(const HoldingListSpec& spec, const std::vector<int32_t>& entities,
                                 const std::vector<int>& dates) {
  std::vector<int32_t> reportIds;
  if (spec.reportKeyed)
    reportIds.push_back(kReportKey);
  reportIds.push_back(spec.netAssetsIndicator);
  if (!BindIndicators(m_tableA, {Core::dtype_int4, Core::dtype_int4, Core::dtype_int4}, reportIds))
    return false;
  m_pLogicalBusiness->GetData(m_tableA, true, nullptr);
  Core::Table_Indicator scratch;
  // These two kinds pass the list on with its order and repeats. The ascending kinds are already
  // sorted and unique, so a set loses nothing.
  if (spec.entities == EntityList::FirstSeen || spec.entities == EntityList::Repeated)
    CopyRowsOfKeys(m_tableA, scratch, 0, entities);
  else
    CopyRowsOfKeys(m_tableA, scratch, 0, std::set<int32_t>(entities.begin(), entities.end()));
  ReportRowsToDates(scratch);
  CopyRowsOfKeys(scratch, m_tableA, 1, std::vector<int32_t>(dates.begin(), dates.end()));
  return true;
}

// Builds the working layout the later steps rely on: 0 to 2 for the sample id, name and code, 3
// entity, 4 date, 5 net assets, then the values, with two text columns behind the security.
// SelectSampleReports must have run just before.
bool VaZero::LoadHoldingRows(const HoldingListSpec& spec, const std::vector<int32_t>& entities,
                             const std::vector<int>& dates, Core::Table_Indicator& result) {
  Core::Table_Indicator holdings;
  std::vector<Core::tagDataType> parameters = {Core::dtype_int4, Core::dtype_int4, Core::dtype_int4};
  parameters.insert(parameters.end(), spec.extraParameters.begin(), spec.extraParameters.end());
  if (!BindIndicators(holdings, parameters, spec.indicators))
    return false;
  m_pLogicalBusiness->GetData(holdings, true, nullptr);
  // The extra parameters only serve the query. Once they are gone the values start at column 3,
  // which is what keyCol counts from.
  holdings.DeleteCol(3, static_cast<uint32_t>(spec.extraParameters.size()));

  const uint32_t keyCol = static_cast<uint32_t>(3 + spec.keyValue);
  std::vector<int32_t> keys;
  for (uint32_t row = 0; row < m_tableA.GetRowCount(); ++row) {
    int32_t key = 0;
    // Column 2 is the report key only for a reportKeyed spec; otherwise it holds the net assets. A
    // spec that selects by KeyList or KeySet therefore needs reportKeyed and a keyValue of at
    // least 0.
    m_tableA.GetCell(2, row, key);
    keys.push_back(key);
  }
  switch (spec.selection) {
    case HoldingSelection::KeyList:
      // The rows are matched before the dates are converted, because keyCol still counts separate
      // year and code columns. No interim check is needed here: the keys come from reports that
      // have already been through it.
      CopyRowsOfKeys(holdings, result, keyCol, keys);
      TransReportDateToNormal(result, 1);
      break;
    case HoldingSelection::KeySet:
      CopyRowsOfKeys(holdings, result, keyCol, std::set<int32_t>(keys.begin(), keys.end()));
      TransReportDateToNormal(result, 1);
      break;
    case HoldingSelection::EntitiesAndDates: {
      Core::Table_Indicator scratch;
      CopyRowsOfKeys(holdings, scratch, 0, std::set<int32_t>(entities.begin(), entities.end()));
      holdings.Clear();  // so that no more than two copies of the rows are held at once
      // Without a report key the holdings rows themselves carry second-quarter and interim codes,
      // so they go through the same reduction as the reports before their dates are matched.
      ReportRowsToDates(scratch);
      CopyRowsOfKeys(scratch, result, 1, std::vector<int32_t>(dates.begin(), dates.end()));
      break;
    }
  }
  holdings.Clear();  // all the table's holdings: freed before the selected rows grow
  // Each index already counts the columns inserted before it: the entity ends up in 3 and the date
  // in 4, the net assets go between the date and the values, and securityCol is computed for that
  // finished layout.
  result.InsertCol(0, Core::dtype_int4, false);
  result.InsertCol(1, Core::dtype_val_string, false);
  result.InsertCol(2, Core::dtype_val_string, false);
  result.InsertCol(5, Core::dtype_double, false);
  const uint32_t securityCol = static_cast<uint32_t>(HoldingValueColumn(spec, spec.securityValue));
  result.InsertCol(securityCol + 1, Core::dtype_val_string, false);
  result.InsertCol(securityCol + 2, Core::dtype_val_string, false);

  // Each row's fund net assets from its report, found by key or by entity and date.
  std::map<int64_t, double> netAssets;
  const uint32_t netCol = spec.reportKeyed ? 3 : 2;
  for (uint32_t row = 0; row < m_tableA.GetRowCount(); ++row) {
    int32_t entity = 0, date = 0, key = 0;
    double value = Core::NOVALUE_DOUBLE;
    m_tableA.GetCell(0, row, entity);
    m_tableA.GetCell(1, row, date);
    m_tableA.GetCell(2, row, key);
    m_tableA.GetCell(netCol, row, value);
    // emplace keeps the first value if a report occurs more than once, as it can when the entity
    // list has repeats.
    netAssets.emplace(spec.keyValue >= 0 ? int64_t{key} : ReportOf(entity, date), value);
  }
  // The max keeps the column valid for specs without a key; the number read from it is then
  // ignored, since the lookup below uses entity and date.
  const uint32_t workKeyCol = static_cast<uint32_t>(HoldingValueColumn(spec, std::max(spec.keyValue, 0)));
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
    int32_t entity = 0, date = 0, key = 0, security = 0;
    result.GetCell(3, row, entity);
    result.GetCell(4, row, date);
    result.GetCell(workKeyCol, row, key);
    result.GetCell(securityCol, row, security);
    const auto report = netAssets.find(spec.keyValue >= 0 ? int64_t{key} : ReportOf(entity, date));
    if (report != netAssets.end())
      result.SetCell(5, row, report->second);
    // The data's fractions become percent on every row, whether or not the
    // security or the report is known: one unit per column.
    for (const int col : spec.fractionColumns) {
      double fraction = Core::NOVALUE_DOUBLE;
      result.GetCell(static_cast<uint32_t>(col), row, fraction);
      // Cells without a value are left alone, because scaling would turn the marker into an
      // ordinary number. A fraction of 0.0534 becomes 5.34, and a column must be listed only once
      // or it would be scaled twice.
      if (!Core::IsNoValue(fraction))
        result.SetCell(static_cast<uint32_t>(col), row, fraction * 100);
    }
    if (GetSecurityNow(security)) {
      result.SetCell(securityCol + 1, row, m_pSecurity->GetCode(false));
      result.SetCell(securityCol + 2, row, m_pSecurity->GetName());
    }
  }
  return true;
}

// Goes through the rows from top to bottom, finding the fund by the entity in column 3, and fills
// columns 0 to 2. The callback runs only for rows whose entity belongs to the sample, after their
// labels are set.
void VaZero::LabelSampleFunds(Core::Table& table, const std::vector<int>& sample,
                              const std::function<void(uint32_t, int32_t)>& labelled) {
  struct Fund {
    int id;
    CString name, code;
  };
  std::map<int32_t, Fund> funds;  // by entity; a later sample id of an entity wins
  for (const int id : sample)
    if (GetSecurityNow(id))
      funds[m_pSecurity->GetSecurity1Id()] = {id, m_pSecurity->GetName(), m_pSecurity->GetCode(false)};
  auto fund = funds.end();
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    int32_t entity = 0;
    table.GetCell(3, row, entity);
    if (fund == funds.end() || fund->first != entity)  // a fund's rows mostly follow each other
      fund = funds.find(entity);
    if (fund == funds.end())
      continue;
    table.SetCell(0, row, fund->second.id);
    table.SetCell(1, row, fund->second.name);
    table.SetCell(2, row, fund->second.code);
    if (labelled)
      labelled(row, entity);
  }
}

// Must run while column 5 still holds the net assets, so before the period text is inserted there.
// The totals are handed back for the summary's total rows.
std::map<int32_t, double> VaZero::LabelHoldingFunds(Core::Table& result, const std::vector<int>& sample,
                                                    const std::vector<int>& dates) {
  // Per date, the net assets of each fund entity with rows, counted once
  // however often the sample names it; cells without a value add nothing.
  std::map<int32_t, double> totals;
  for (const int date : dates)
    totals.emplace(date, 0.0);
  std::set<int64_t> counted;
  // No report of a non-negative entity and date has the key -1, so the first row is never taken
  // for a repeat.
  int64_t last = -1;  // the rows of a report mostly follow each other
  LabelSampleFunds(result, sample, [&](uint32_t row, int32_t entity) {
    int32_t date = 0;
    double net = Core::NOVALUE_DOUBLE;
    result.GetCell(4, row, date);
    result.GetCell(5, row, net);
    const int64_t report = ReportOf(entity, date);
    if (report == last)
      return;
    last = report;
    const auto total = totals.find(date);
    // A fund with ten holdings rows and net assets of 500 adds 500 to its date, not 5000. The set
    // also catches a report whose rows are not adjacent, which the comparison with last cannot.
    // Dates outside the list are ignored.
    if (total != totals.end() && counted.insert(report).second && net >= 0)
      total->second += net;
  });
  return totals;
}

// Column 5 must already be the inserted text column, as the cells are overwritten. The text is
// built again only when the date changes, so runs of equal dates cost one formatting.
void VaZero::WriteHoldingPeriods(Core::Table& result, uint32_t firstRow, PeriodNames names) {
  CString text;
  int32_t last = 0;
  for (uint32_t row = firstRow; row < result.GetRowCount(); ++row) {
    int32_t date = 0;
    result.GetCell(4, row, date);
    // A row of the date before keeps the text as it stands.
    if (row == firstRow || date != last) {
      const CString name = HoldingPeriodName(date % 10000, names);
      if (!name.IsEmpty())
        text = FormatString(u"%d年", date / 10000) + name;
      last = date;
    }
    result.SetCell(5, row, text);
  }
}

// monthDay has no leading zero: 20230331 leaves 331. 630 reads 中报 among half-years but 二季报 among
// quarters, and a day the chosen set does not know gives an empty string.
CString HoldingPeriodName(int monthDay, PeriodNames names) {
  if (names == PeriodNames::HalfYears)
    return monthDay == 630 ? CString(u"中报") : monthDay == 1231 ? CString(u"年报") : CString();
  switch (monthDay) {
    case 331: return CString(u"一季报");
    case 630: return CString(u"二季报");
    case 930: return CString(u"三季报");
    case 1231: return CString(u"四季报");
    default: return CString();
  }
}

// Adds three columns at the right end, so firstCol has to be the column count before the call. It
// also refills m_tableA, which destroys the sample's reports; the net assets must have been copied
// into result by then.
bool VaZero::ClassifyHoldingFunds(Core::Table& result, uint32_t firstCol, const std::vector<int32_t>& entities) {
  for (int i = 0; i < 3; ++i)
    result.AddCol(Core::dtype_int4, false);
  if (!BindIndicators(m_tableA, {Core::dtype_int4},
                      std::vector<int32_t>(std::begin(kClassifications), std::end(kClassifications))))
    return false;
  m_pLogicalBusiness->GetData(m_tableA, true, nullptr);
  if (m_tableA.GetRowCount() == 0)
    return false;
  const std::set<int32_t> wanted(entities.begin(), entities.end());
  std::map<int32_t, uint32_t> rowOf;
  for (uint32_t row = 0; row < m_tableA.GetRowCount(); ++row) {
    int32_t entity = 0;
    m_tableA.GetCell(0, row, entity);
    // Keeps the first row of an entity. Rows of result whose entity is not found here keep their
    // three cells unset.
    if (wanted.count(entity))
      rowOf.emplace(entity, row);
  }
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
    int32_t entity = 0;
    result.GetCell(3, row, entity);
    const auto found = rowOf.find(entity);
    if (found == rowOf.end())
      continue;
    for (uint32_t i = 0; i < 3; ++i) {
      int32_t id = 0;
      m_tableA.GetCell(1 + i, found->second, id);
      result.SetCell(firstCol + i, row, id);
    }
  }
  return true;
}

// A kind below 2 gives the plain list; from 2 on the rows are classified and summary rows are
// appended. Until the period text goes in at column 5, column numbers follow the layout of
// LoadHoldingRows, and after that each column from 5 on is one higher.
bool VaZero::RunHoldingList(const HoldingListSpec& spec, Core::Table_Indicator& result,
                            const std::vector<int>& sample, const std::vector<int>& dates, int kind) {
  StatProgress progress(spec.progressText, StatProgress::Cancel::None);
  const std::vector<int32_t> entities = HoldingEntities(spec.entities, sample);
  if (sample.empty() || !SelectSampleReports(spec, entities, dates))
    return false;
  if (m_tableA.GetRowCount() == 0 && spec.emptyFails) {
    progress.SetFraction(1.0);
    return false;
  }
  // A spec's own loader has to deliver the same leading columns, entity in 3, date in 4 and net
  // assets in 5, because the labelling and period steps read them by number.
  if (!(spec.loadRows ? spec.loadRows(result, entities) : LoadHoldingRows(spec, entities, dates, result))) {
    progress.SetFraction(1.0);
    return false;
  }
  if (result.GetRowCount() == 0 && spec.emptyFails) {
    progress.SetFraction(1.0);
    return false;
  }
  progress.SetFraction(0.3);
  const std::map<int32_t, double> totals = LabelHoldingFunds(result, sample, dates);
  if (spec.order != HoldingOrder::AsSelected) {
    Core::MultiSortRule rules;
    // Column 0, the sample id, is filled by the labelling above, so sorting by it has to wait
    // until then. The other order sorts by entity in column 3; both use the rank as second key.
    rules.AddRule(spec.order == HoldingOrder::FundThenRank ? 0 : 3, true);
    rules.AddRule(static_cast<uint32_t>(spec.rankCol), true);
    result.SortInMultiCol(rules);
    result.Arrange();
  }

  if (kind < 2) {
    progress.SetFraction(0.7);
    // Moves the net assets to column 6 and the values one further, which is the numbering the
    // dropped columns of the spec refer to.
    result.InsertCol(5, Core::dtype_val_string, false);
    WriteHoldingPeriods(result, 0, spec.periods);
  } else {
    const uint32_t fundRows = result.GetRowCount();
    const uint32_t classCol = result.GetColCount();  // style, company, custodian
    progress.SetFraction(0.6);
    if (!ClassifyHoldingFunds(result, classCol, entities)) {
      progress.SetFraction(1.0);
      return false;
    }
    // The choice is noted here because AddUpRow is given the flag in either case; unwanted fund
    // rows are deleted further down.
    const bool detail = (kind & kKeepFundRows) != 0;
    int keyCol = HoldingValueColumn(spec, spec.securityValue);
    SummaryRows appended;
    AddUpRow(result, kind | kKeepFundRows, GroupColumnsOf(kind, classCol + 1, classCol, classCol + 2), {},
             spec.doubleSums, dates, 4, 5, 3, keyCol, spec.sortCol, spec.rankCol, spec.holderCount, appended);
    SummaryLabels().Label(result, fundRows, appended, 1, 2);
    // Inserted only after AddUpRow and the labels, whose column numbers still count without it.
    // The classification columns then begin at classCol + 1, as the deletion below expects.
    result.InsertCol(5, Core::dtype_val_string, false);
    uint32_t first = fundRows;
    if (!detail) {
      result.DeleteRow(0, fundRows);
      first = 0;
    }
    WriteHoldingPeriods(result, 0, spec.periods);
    // The appended rows keep their order, so entry i is at first + i: with 200 fund rows and 12
    // summary rows these are rows 200 to 211 if the fund rows stay, and 0 to 11 if they were
    // deleted.
    for (uint32_t i = 0; i < appended.size() && first + i < result.GetRowCount(); ++i) {
      const uint32_t row = first + i;
      if (appended[i].kind == SummaryRowKind::Total) {
        int32_t date = 0;
        result.GetCell(4, row, date);
        // The total row takes the figure in which each report counts once. It has to be in column
        // 6 before recompute runs, since a recalculation such as RecomputeStockShares divides by
        // that column.
        if (const auto total = totals.find(date); total != totals.end())
          result.SetCell(6, row, total->second);
      }
      if (spec.recompute)
        spec.recompute(result, row);
    }
    result.DeleteCol(classCol + 1, 3);
  }
  // The columns go one at a time, so each number applies to the table as the previous deletions
  // left it. A list in descending order can use the original numbers; after dropping 4, the number
  // 9 would hit what was column 10.
  for (const int col : spec.dropped)
    result.DeleteCol(static_cast<uint32_t>(col), 1);
  progress.SetFraction(1.0);
  return true;
}

// Percentages cannot be added up across funds, so they are derived again from the row's summed
// value and shares. Column 6 is the net assets only once the period text is in place, so this
// belongs after that insertion.
void VaZero::RecomputeStockShares(Core::Table& table, uint32_t row, int valueCol, int percentCol, int sharesCol,
                                  int tradableCol, int securityCol) {
  double base = Core::NOVALUE_DOUBLE, value = Core::NOVALUE_DOUBLE, shares = Core::NOVALUE_DOUBLE;
  int32_t security = 0;
  table.GetCell(6, row, base);
  table.GetCell(static_cast<uint32_t>(valueCol), row, value);
  table.GetCell(static_cast<uint32_t>(sharesCol), row, shares);
  table.GetCell(static_cast<uint32_t>(securityCol), row, security);
  table.SetCell(static_cast<uint32_t>(percentCol), row, SharePercent(value, base));
  // The share of tradable shares in percent, as on the funds' rows.
  const double tradable = GetSecurityNow(security) ? m_pSecurity->GetTradableShare() : Core::NOVALUE_DOUBLE;
  // If the security is not found, the missing-value marker goes in as the base instead of a share
  // count.
  table.SetCell(static_cast<uint32_t>(tradableCol), row, SharePercent(shares, tradable));
}

}  // namespace Qn::Business
