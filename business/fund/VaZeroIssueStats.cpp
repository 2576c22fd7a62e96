// The fund issue statistics of the report family: the issues of closed-end
// funds, the first issues of open-end funds, and both merged.
#include <algorithm>
#include <map>

#include "business/fund/ReportStatTables.h"
#include "business/fund/VaZero.h"
#include "business/stat/StatProgress.h"
#include "core/table/NoValue.h"
#include "core/table/RowSelection.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

// Serves both as the value the closed-end records are filtered by and as the label written for
// open-end rows, so it has to match the text in the records.
const CString kFirstIssue = u"首次发行";

}  // namespace

// Reads the issue records, narrows them by kind and date, attaches id, name and code of the listed
// funds, and drops the records of other entities. A false result can leave queried rows in out.
// True may come with no rows, because nothing is checked after the date and fund selections.
bool VaZero::StatFundIssueClose(Core::Table_Indicator& out, std::vector<int>& funds, int start, int end,
                                bool allDates, unsigned short issueKind, bool firstDate) {
  // Positions in the query result: the two parameter columns, then the indicators in the order
  // bound below. They hold until the columns are inserted, so the kind and date selections must
  // come before that.
  enum : uint32_t { kEntity, kNumber, kMethod, kKind, kFirstDate, kSecondDate };
  // The caller's table may hold an earlier result: the records replace it.
  out.Clear();
  out.AddParameterColumn(Core::dtype_int4, false);
  out.AddParameterColumn(Core::dtype_int4, false);
  // The closing 2 is the number of parameter columns added just before; the two queries of
  // StatFundIssueOpen pass 1 and 2 in the same way.
  if (!BindToParameters(out, {30301059, 30301058, 30301056, 30301066, 30301062, 30301060, 30301064, 30301065, 30301063},
                      2))
    return false;
  m_pLogicalBusiness->GetData(out, true, nullptr);
  if (out.GetRowCount() == 0 || issueKind < 1 || issueKind > 3)
    return false;
  if (issueKind != 3) {
    // Kind 2 keeps first issues, kind 1 keeps records whose kind is empty or the one named here,
    // and kind 3 skips the selection.
    const std::vector<CString> kinds =
        issueKind == 2 ? std::vector<CString>{kFirstIssue} : std::vector<CString>{CString(), CString(u"清理规范")};
    out = SelectedRows(out, [&](const auto& source, auto& target, const uint32_t* columns, uint32_t count) {
      Core::SelectRowsInVector(kKind, source, target, columns, count, kinds);
    });
    if (out.GetRowCount() == 0)
      return false;
  }
  out = RowsInRange(out, firstDate ? kFirstDate : kSecondDate, start, end, allDates);

  // Inserted behind the entity, which stays at 0 for the row search below; the number moves from 1
  // to 4.
  out.InsertCol(1, Core::dtype_int4, false);
  out.InsertCol(2, Core::dtype_val_string, false);
  out.InsertCol(3, Core::dtype_val_string, false);
  std::vector<int32_t> noted;
  for (const int id : funds) {
    Data::SecurityQuotation* fund = GetSecurityNow(id);
    if (!fund)
      continue;
    const int32_t entity = fund->GetSecurity1Id();
    noted.push_back(entity);
    std::vector<uint32_t> rows;
    Core::FindRowsOfValue(rows, out, 0, entity);
    // An entity can have several issues, and each row gets the fund's id, name and code. If two
    // listed funds share an entity, the later one overwrites the earlier.
    for (const uint32_t row : rows) {
      out.SetCell(1, row, static_cast<int32_t>(id));
      out.SetCell(2, row, fund->GetName());
      out.SetCell(3, row, fund->GetCode(false));
    }
  }
  out = SelectedRows(out, [&](const auto& source, auto& target, const uint32_t* columns, uint32_t count) {
    Core::SelectRowsInVector(0, source, target, columns, count, noted);
  });
  // The number goes before the entity: deleting column 0 first would move the number to 3 and put
  // another column at 4. What remains is 11 + 3 - 2 = 12 columns, starting with id, name and code.
  out.DeleteCol(4, 1);
  out.DeleteCol(0, 1);
  return true;
}

// Makes one row per issue record of the listed entities and joins to it the facts of the entity
// from a second query. Unlike StatFundIssueClose it clears out after its last failure test, so
// false leaves the caller's table as it was.
bool VaZero::StatFundIssueOpen(Core::Table_Indicator& out, std::vector<int>& funds, int start, int end,
                               bool allDates, bool firstDate) {
  std::vector<int32_t> entities;
  std::map<int32_t, int> fundOfEntity;  // the last fund listed of each entity
  for (const int id : funds)
    if (Data::SecurityQuotation* fund = GetSecurityNow(id)) {
      const int32_t entity = fund->GetSecurity1Id();
      if (std::find(entities.begin(), entities.end(), entity) == entities.end())
        entities.push_back(entity);
      fundOfEntity[entity] = id;
    }

  enum : uint32_t { kFactEntity, kIssueForm, kSetupDate, kRaised };
  Core::Table_Indicator facts;
  facts.AddParameterColumn(Core::dtype_int4, false);
  if (!BindToParameters(facts, {30001040, 30001022, 30001038}, 1))
    return false;
  m_pLogicalBusiness->GetData(facts, true, nullptr);
  // Unless allDates is set, just one of the two queries is limited by date: the issues when
  // firstDate is set, the facts otherwise.
  facts = RowsInRange(facts, kSetupDate, start, end, allDates || firstDate);
  facts = SelectedRows(facts, [&](const auto& source, auto& target, const uint32_t* columns, uint32_t count) {
    Core::SelectRowsInVector(kFactEntity, source, target, columns, count, entities);
  });
  std::map<int32_t, uint32_t> factRows;
  for (uint32_t row = 0; row < facts.GetRowCount(); ++row) {
    int32_t entity = 0;
    facts.GetCell(kFactEntity, row, entity);
    // emplace keeps the first row of an entity if the facts hold several.
    factRows.emplace(entity, row);
  }

  enum : uint32_t { kIssueEntity, kNumber, kIssueDate, kIssueFigure };
  Core::Table_Indicator issues;
  issues.AddParameterColumn(Core::dtype_int4, false);
  issues.AddParameterColumn(Core::dtype_int4, false);
  if (!BindToParameters(issues, {30301080, 30301084}, 2))
    return false;
  m_pLogicalBusiness->GetData(issues, true, nullptr);
  issues = RowsInRange(issues, kIssueDate, start, end, allDates || !firstDate);
  issues = SelectedRows(issues, [&](const auto& source, auto& target, const uint32_t* columns, uint32_t count) {
    Core::SelectRowsInVector(kIssueEntity, source, target, columns, count, entities);
  });
  if (issues.GetRowCount() == 0)
    return false;

  // security id, name, code, issue kind, 30001040, 30301080, 30001022, 30001038, text, text, 30301084, text.
  out.Clear();
  for (const Core::tagDataType type :
       {Core::dtype_int4, Core::dtype_val_string, Core::dtype_val_string, Core::dtype_val_string,
        facts.GetColType(kIssueForm), issues.GetColType(kIssueDate), facts.GetColType(kSetupDate),
        facts.GetColType(kRaised), Core::dtype_val_string, Core::dtype_val_string, issues.GetColType(kIssueFigure),
        Core::dtype_val_string})
    out.AddCol(type, false);
  out.AddRow(issues.GetRowCount());
  Core::VariantData value;
  for (uint32_t row = 0; row < issues.GetRowCount(); ++row) {
    int32_t entity = 0;
    issues.GetCell(kIssueEntity, row, entity);
    issues.GetCell(kIssueDate, row, value);
    out.SetCell(5, row, value);
    issues.GetCell(kIssueFigure, row, value);
    out.SetCell(10, row, value);
    // Set beforehand so that an issue without facts shows no value in these two columns; its
    // column 4 is left unset.
    out.SetCell(6, row, Core::NOVALUE_INT4);
    out.SetCell(7, row, Core::NOVALUE_DOUBLE);
    if (const auto fact = factRows.find(entity); fact != factRows.end()) {
      facts.GetCell(kIssueForm, fact->second, value);
      out.SetCell(4, row, value);
      facts.GetCell(kSetupDate, fact->second, value);
      out.SetCell(6, row, value);
      double raised = Core::NOVALUE_DOUBLE;
      facts.GetCell(kRaised, fact->second, raised);
      // A negative figure is stored as no value.
      out.SetCell(7, row, raised < 0 ? Core::NOVALUE_DOUBLE : raised);
    }
    // The issues were narrowed to entities that are keys of this map, so the lookup finds its
    // entry and does not insert one.
    Data::SecurityQuotation* fund = GetSecurityNow(fundOfEntity[entity]);
    out.SetCell(0, row, static_cast<int32_t>(fundOfEntity[entity]));
    if (fund) {
      out.SetCell(1, row, fund->GetName());
      out.SetCell(2, row, fund->GetCode(false));
    }
    out.SetCell(3, row, kFirstIssue);
    for (const uint32_t col : {8u, 9u, 11u})
      out.SetCell(col, row, CString(u"-"));
  }
  return true;
}

// Splits the funds into closed-end and open-end, runs the statistic for each group and joins the
// rows. Ids that cannot be resolved or are repeated are dropped while splitting. One group with
// rows is enough for true.
bool VaZero::StatFundIssue(Core::Table_Indicator& out, std::vector<int>& funds, int start, int end, bool allDates,
                           unsigned short issueKind, bool firstDate) {
  std::vector<int> closed, open;
  for (const int id : funds) {
    Data::SecurityQuotation* fund = GetSecurityNow(id);
    if (!fund || std::find(closed.begin(), closed.end(), id) != closed.end() ||
        std::find(open.begin(), open.end(), id) != open.end())
      continue;
    (fund->IsFund_Open() ? open : closed).push_back(id);
  }
  StatProgress progress(u"基金发行统计", StatProgress::Cancel::Offered, true, 200);
  // A false from Step stops the work here; out is emptied so that no earlier rows are taken for a
  // result.
  if (!progress.Step(50, 1000)) {
    progress.SetFraction(1.0);
    out.DeleteRow(0, out.GetRowCount());
    return false;
  }
  if (closed.empty() && open.empty())
    return false;
  // Rows of open-end funds are labelled as first issues, so they belong to kinds 2 and 3 and are
  // left out for kind 1.
  const bool withOpen = issueKind >= 2 && !open.empty();
  if (closed.empty() && !withOpen) {
    progress.SetFraction(1.0);
    return false;
  }
  // The closed-end rows go straight into out, the open-end rows into a table of their own, because
  // both methods clear the table they fill.
  const bool closedRows = !closed.empty() && StatFundIssueClose(out, closed, start, end, allDates, issueKind, firstDate);
  Core::Table_Indicator openTable;
  const bool openRows = withOpen && StatFundIssueOpen(openTable, open, start, end, allDates, firstDate);
  progress.SetFraction(0.6);
  if (closedRows && openRows) {
    Core::VariantData value;
    for (uint32_t row = 0; row < openTable.GetRowCount(); ++row) {
      const uint32_t target = out.GetRowCount();
      out.AddRow(1);
      // Both tables have twelve columns. Nine are copied; 8, 9 and 11 hold a dash as text in the
      // open-end table and are written as a missing double here. When open-end rows stand alone,
      // the table is taken over whole and the dashes stay.
      for (const uint32_t col : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 10u}) {
        openTable.GetCell(col, row, value);
        out.SetCell(col, target, value);
      }
      for (const uint32_t col : {8u, 9u, 11u})
        out.SetCell(col, target, Core::NOVALUE_DOUBLE);
    }
  } else if (openRows) {
    out = openTable;
  } else if (!closedRows) {
    progress.Finish();
    return false;
  }
  progress.Finish();
  return true;
}

}  // namespace Qn::Business
