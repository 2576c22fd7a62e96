// The brokers through which the sample's funds traded, as their half-year and
// annual reports list them: per fund, report date and broker the four values
// the data gives, ranked within the fund's report by the first of them.
#include <map>
#include <set>

#include "business/fund/RowCopies.h"
#include "business/fund/VaZero.h"
#include "business/stat/StatProgress.h"
#include "core/table/MultiSortRule.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

// The working layout after the broker names (classification ids follow at 12 to 14).
enum : uint32_t { kRankCol = 5, kBrokerCol = 6, kBrokerNameCol = 7, kValueCol = 8 };
constexpr int32_t kBrokerName = 30001064;

}  // namespace

// Narrows the broker rows first to the sampled funds and then to the wanted dates, names and ranks
// them, and for a kind of 2 or more adds summary rows. Returns false when a binding or the
// classification fails, or when no row is left after either narrowing.
bool VaZero::StatTradeCommission(Core::Table_Indicator& result, std::vector<int> sample, std::vector<int> reportDates,
                                 int kind) {
  StatProgress progress(u"交易佣金统计...", StatProgress::Cancel::None);
  // Early exits go through here so that the progress bar is brought to its end on failure too.
  const auto fail = [&progress] {
    progress.SetFraction(1.0);
    return false;
  };
  Core::Table_Indicator brokers, scratch;
  if (!BindIndicators(brokers, std::vector<Core::tagDataType>(4, Core::dtype_int4),
                      {30901123, 30901125, 30901124, 30901126, 30901127}))
    return fail();
  m_pLogicalBusiness->GetData(brokers, true, nullptr);

  const std::vector<int32_t> entities = HoldingEntities(EntityList::Ascending, sample);
  CopyRowsOfKeys(brokers, scratch, 0, std::set<int32_t>(entities.begin(), entities.end()));
  if (scratch.GetRowCount() == 0)
    return fail();
  // Has to come before the next copy, which compares column 1 with the report dates.
  ReportRowsToDates(scratch);
  CopyRowsOfKeys(scratch, result, 1, std::vector<int32_t>(reportDates.begin(), reportDates.end()));
  if (result.GetRowCount() == 0)
    return fail();

  // Broker names: table A ends with the names of the brokers that occur.
  if (!BindIndicators(m_tableA, {Core::dtype_int4}, {kBrokerName}))
    return fail();
  m_pLogicalBusiness->GetData(m_tableA, true, nullptr);
  // The broker id is still in column 3 here, because the text columns in front are inserted later.
  std::set<int32_t> brokerIds;
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
    int32_t broker = 0;
    result.GetCell(3, row, broker);
    brokerIds.insert(broker);
  }
  CopyRowsOfKeys(m_tableA, scratch, 0, brokerIds);
  m_tableA.Clear();
  m_tableA.Clone(scratch);
  std::map<int32_t, CString> names;
  for (uint32_t row = 0; row < m_tableA.GetRowCount(); ++row) {
    int32_t broker = 0;
    CString name;
    m_tableA.GetCell(0, row, broker);
    m_tableA.GetCell(1, row, name);
    names.emplace(broker, name);
  }
  progress.SetFraction(0.3);
  // Three columns in front move the entity from 0 to 3, the date from 1 to 4 and the broker from 3
  // to 6. The name column at 7 then pushes the first value to 8, which is the layout the constants
  // describe.
  result.InsertCol(0, Core::dtype_int4, false);
  result.InsertCol(1, Core::dtype_val_string, false);
  result.InsertCol(2, Core::dtype_val_string, false);
  result.InsertCol(kBrokerNameCol, Core::dtype_val_string, false);
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
    int32_t broker = 0;
    result.GetCell(kBrokerCol, row, broker);
    if (const auto name = names.find(broker); name != names.end())
      result.SetCell(kBrokerNameCol, row, name->second);
  }

  // The date is not a sort key, so rows of different reports of one fund may be mixed.
  Core::MultiSortRule rules;
  rules.AddRule(3, true);
  rules.AddRule(kValueCol, false);
  result.SortInMultiCol(rules);
  result.Arrange();

  // Fund texts, and each broker's rank within its fund's report.
  std::map<std::pair<int32_t, int32_t>, int32_t> ranks;
  // Ranks are counted per entity and date in the order the rows arrive, so the sort must come
  // first. Rows of one fund from reports A, B and A get the ranks 1, 1 and 2.
  LabelSampleFunds(result, sample, [&](uint32_t row, int32_t entity) {
    int32_t date = 0;
    result.GetCell(4, row, date);
    result.SetCell(kRankCol, row, ++ranks[{entity, date}]);
  });

  if (kind < 2) {
    progress.SetFraction(0.7);
    // Inserted only after ranking, since it moves the rank from 5 to 6 and the constants no longer
    // fit the columns from there on.
    result.InsertCol(5, Core::dtype_val_string, false);
    WriteHoldingPeriods(result, 0, PeriodNames::HalfYears);
  } else {
    // Taken before the summary rows are appended: it marks where they begin and how many fund rows
    // may have to be deleted.
    const uint32_t fundRows = result.GetRowCount();
    const uint32_t classCol = result.GetColCount();  // style, company, custodian
    progress.SetFraction(0.6);
    if (!ClassifyHoldingFunds(result, classCol, entities))
      return fail();
    int keyCol = kBrokerCol;
    SummaryRows appended;
    // The keep flag is forced on so that the fund rows stay in front of the sums while these are
    // labelled; they go afterwards if the caller's kind lacks the flag.
    AddUpRow(result, kind | kKeepFundRows, GroupColumnsOf(kind, classCol + 1, classCol, classCol + 2), {},
             {kValueCol, kValueCol + 1, kValueCol + 2, kValueCol + 3}, reportDates, 4, keyCol, kValueCol, kRankCol,
             appended);
    SummaryLabels().Label(result, fundRows, appended, 1, 2);
    result.InsertCol(5, Core::dtype_val_string, false);
    if ((kind & kKeepFundRows) == 0)
      result.DeleteRow(0, fundRows);
    WriteHoldingPeriods(result, 0, PeriodNames::HalfYears);
    // The three class columns have moved up by one through the column inserted at 5.
    result.DeleteCol(classCol + 1, 3);
  }
  // With the insertion at 5 the broker id stands at 7, so this drops the id and keeps the name.
  // Entity and date at 3 and 4 go last, as deleting them earlier would shift the others.
  result.DeleteCol(kBrokerCol + 1, 1);
  result.DeleteCol(3, 2);
  progress.SetFraction(1.0);
  return true;
}

}  // namespace Qn::Business
