// The fund company and manager statistics of the report family: company
// facts, company shareholders, and the managers of a fund sample with one
// copy of the rows per further share class.
#include <map>
#include <set>

#include "business/fund/ReportStatTables.h"
#include "business/fund/VaZero.h"
#include "business/stat/FigureConstants.h"
#include "business/stat/StatProgress.h"
#include "data/dictionary/IndicatorData.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

// Builds statistics tables by querying indicators into the member m_tableA, narrowing the rows by
// date and sample, adding or converting columns and assigning the outcome to the caller's table.
// m_tableA is the shared work table, so its content lasts only until the next statistic that uses
// it. Column numbers shift with every insertion and deletion, which makes the order of those steps
// binding. InHundredMillions serves the company facts and hands the missing-value marker through
// undivided, so a gap stays recognisable as one.
double InHundredMillions(double value) { return Core::IsNoValue(value) ? value : value / kHundredMillion; }

}  // namespace

bool VaZero::StatFundCompanySituation(Core::Table_Indicator& out, std::vector<int>& companies, int start, int end,
                                      bool allDates) {
  StatProgress progress(u"基金公司概况统计...", StatProgress::Cancel::None, true, 1000);
  const auto fail = [&progress] {
    progress.SetFraction(1.0);
    return false;
  };
  enum : uint32_t { kCompany, kName, kSetupDate, kFirstText, kKind, kCapital };
  m_tableA.Clear();
  m_tableA.AddParameterColumn(Core::dtype_int4, false);
  // The one parameter column is followed by the sixteen indicators in list order, and the enum
  // above depends on it: the second id lands in kSetupDate, the fourth in kKind and the fifth in
  // kCapital.
  if (!BindToParameters(m_tableA,
                      {30001231, 30001003, 30001001, 30001221, 30001004, 30001005, 30001006, 30001007, 30001014,
                       30001008, 30001009, 30001010, 30001011, 30001012, 30001013, 30001015},
                      1))
    return fail();
  m_pLogicalBusiness->GetData(m_tableA, true, nullptr);
  progress.SetFraction(0.3);
  const std::vector<int32_t> sample(companies.begin(), companies.end());
  m_tableA = RowsInRange(m_tableA, kSetupDate, start, end, allDates);
  m_tableA = SelectedRows(m_tableA, [&](const auto& source, auto& target, const uint32_t* columns, uint32_t count) {
    Core::SelectRowsInVector(kCompany, source, target, columns, count, sample);
  });
  // Tested after both filters, so a sample or date range that matches nothing counts as failure
  // here.
  if (m_tableA.GetRowCount() == 0)
    return fail();

  // The kind's text after the kind; the capital (now one column on) in 100 million.
  m_tableA.InsertCol(kKind + 1, Core::dtype_val_string, false);
  for (uint32_t row = 0; row < m_tableA.GetRowCount(); ++row) {
    // The start value is neither 0 nor 1, so a kind that is not read ends as an empty text.
    uint8_t kind = 0xFF;
    m_tableA.GetCell(kKind, row, kind);
    m_tableA.SetCell(kKind + 1, row, CString(kind == 0 ? u"内资基金公司" : kind == 1 ? u"合资基金公司" : u""));
    m_tableA.SetCell(kCapital + 1, row, InHundredMillions(DoubleAt(m_tableA, kCapital + 1, row)));
  }

  // The caller's table serves as scratch space for four more indicators until it is overwritten at
  // the end. A failure from here on leaves it without its former content.
  out.Clear();
  out.AddParameterColumn(Core::dtype_int4, false);
  if (!BindToParameters(out, {30001229, 30001227, 30001230, 30001228}, 1))
    return fail();
  m_pLogicalBusiness->GetData(out, true, nullptr);
  std::map<int32_t, uint32_t> extraRows;
  // If a company has several rows, emplace keeps the first.
  for (uint32_t row = 0; row < out.GetRowCount(); ++row)
    extraRows.emplace(IntAt(out, 0, row), row);
  // Puts the four columns at 3 to 6, right after the setup date, with the types the query gave
  // them. What stood at 3 and beyond moves four to the right.
  for (uint32_t k = 0; k < 4; ++k)
    m_tableA.InsertCol(kSetupDate + 1 + k, out.GetColType(1 + k), false);
  Core::VariantData value;
  for (uint32_t row = 0; row < m_tableA.GetRowCount(); ++row) {
    const auto extra = extraRows.find(IntAt(m_tableA, kCompany, row));
    // A company without extra figures keeps its row, with the four new cells unfilled.
    if (extra == extraRows.end())
      continue;
    for (uint32_t k = 0; k < 4; ++k) {
      out.GetCell(1 + k, extra->second, value);
      m_tableA.SetCell(kSetupDate + 1 + k, row, value);
    }
    // The second and fourth figures are amounts, so their raw copies are replaced by values in 100
    // million.
    for (const uint32_t k : {1u, 3u})
      m_tableA.SetCell(kSetupDate + 1 + k, row, InHundredMillions(DoubleAt(out, 1 + k, extra->second)));
  }
  // The numeric kind has moved from 4 to 8 through the four insertions. It goes, and its text, now
  // at 9, stays.
  m_tableA.DeleteCol(kKind + 4, 1);
  out = m_tableA;
  progress.SetFraction(1.0);
  return true;
}

bool VaZero::StatFundHolder(Core::Table_Indicator& out, std::vector<int>& companies, int start, int end,
                            bool allDates) {
  StatProgress progress(u"基金公司股东统计...", StatProgress::Cancel::None, true, 1000);
  enum : uint32_t { kCompany, kDate, kRank };
  m_tableA.Clear();
  for (int k = 0; k < 3; ++k)
    m_tableA.AddParameterColumn(Core::dtype_int4, false);
  if (!BindToParameters(m_tableA, {30601026, 30601027, 30601028}, 3)) {
    progress.SetFraction(1.0);
    return false;
  }
  m_pLogicalBusiness->GetData(m_tableA, true, nullptr);
  progress.SetFraction(0.3);
  // Only an empty query fails. If the filters below leave no rows, the method still returns true.
  if (m_tableA.GetRowCount() == 0) {
    progress.SetFraction(1.0);
    return false;
  }
  const std::vector<int32_t> sample(companies.begin(), companies.end());
  m_tableA = RowsInRange(m_tableA, kDate, start, end, allDates);
  m_tableA = SelectedRows(m_tableA, [&](const auto& source, auto& target, const uint32_t* columns, uint32_t count) {
    Core::SelectRowsInVector(kCompany, source, target, columns, count, sample);
  });
  std::map<int, CString> names;
  GetIndexDat(51, names);
  // The name goes beside the company id and moves date and rank to 2 and 3. A company missing from
  // the map gets an empty text.
  m_tableA.InsertCol(1, Core::dtype_val_string, false);
  for (uint32_t row = 0; row < m_tableA.GetRowCount(); ++row) {
    const auto name = names.find(IntAt(m_tableA, kCompany, row));
    m_tableA.SetCell(1, row, name != names.end() ? name->second : CString());
  }
  out = m_tableA;
  // Drops the rank, at 3 since the name was inserted. Only the result loses it; m_tableA keeps the
  // column.
  out.DeleteCol(kRank + 1, 1);
  progress.SetFraction(1.0);
  return true;
}

bool VaZero::StatFundManager(Core::Table_Indicator& out, std::vector<int>& funds, int start, int end,
                             bool allDates) {
  StatProgress progress(u"基金经理统计...", StatProgress::Cancel::None, true, 1000);
  std::set<int32_t> entities;
  std::map<int, int32_t> primaries, further;  // fund id -> entity
  for (const int id : funds) {
    Data::SecurityQuotation* fund = GetSecurityNow(id);
    if (!fund)
      continue;
    const int32_t entity = fund->GetSecurity1Id();
    // The first fund of an entity becomes its primary, later ones go to the further classes. With
    // funds 11, 12 and 11 again, all of entity 7, 11 is primary and 12 further; the repeated 11 is
    // caught by the contains test.
    if (entities.insert(entity).second)
      primaries[id] = entity;
    else if (!primaries.contains(id))
      further[id] = entity;
  }

  enum : uint32_t { kEntity, kDate, kKey };
  m_tableA.Clear();
  m_tableA.AddParameterColumn(Core::dtype_int4, false);
  m_tableA.AddParameterColumn(Core::dtype_int4, false);
  // The manager key column takes the type the dictionary gives the key.
  const Data::IndicatorData* first = GetIndicatorDataNow(30601009);
  // The third parameter type is read below, so the indicator must exist and have exactly three
  // parameters.
  if (!first || first->GetParamCount() != 3) {
    progress.SetFraction(1.0);
    return false;
  }
  m_tableA.AddParameterColumn(static_cast<Core::tagDataType>(first->paramTypes[2]), false);
  if (!BindToParameters(m_tableA, {30601009, 30601010, 30601011, 30601012, 30601013, 30601014, 30601015, 30601016},
                      3)) {
    progress.SetFraction(1.0);
    return false;
  }
  m_pLogicalBusiness->GetData(m_tableA, true, nullptr);
  progress.SetFraction(0.6);
  if (m_tableA.GetRowCount() == 0) {
    progress.SetFraction(1.0);
    return false;
  }
  m_tableA = RowsInRange(m_tableA, kDate, start, end, allDates);
  m_tableA = SelectedRows(m_tableA, [&](const auto& source, auto& target, const uint32_t* columns, uint32_t count) {
    Core::SelectRowsInSet(kEntity, source, target, columns, count, entities);
  });

  // fund id, name, code, entity, date, key, the eight values (gender at 9).
  m_tableA.InsertCol(0, Core::dtype_int4, false);
  m_tableA.InsertCol(1, Core::dtype_val_string, false);
  m_tableA.InsertCol(2, Core::dtype_val_string, false);
  constexpr uint32_t kRowEntity = 3, kRowKey = 5, kGender = 9;
  const auto writeFund = [this](uint32_t row, int id) {
    m_tableA.SetCell(0, row, static_cast<int32_t>(id));
    if (Data::SecurityQuotation* fund = GetSecurityNow(id)) {
      m_tableA.SetCell(1, row, fund->GetName());
      m_tableA.SetCell(2, row, fund->GetCode(false));
    }
  };
  // Each entity has one primary, so its rows get their fund and gender text once. This must
  // precede the copying below, which takes the gender over already translated; other gender values
  // stay as they are.
  for (const auto& [id, entity] : primaries) {
    std::vector<uint32_t> rows;
    Core::FindRowsOfValue(rows, m_tableA, kRowEntity, entity);
    for (const uint32_t row : rows) {
      writeFund(row, id);
      CString gender;
      m_tableA.GetCell(kGender, row, gender);
      if (gender == u"1")
        m_tableA.SetCell(kGender, row, CString(u"男"));
      else if (gender == u"0")
        m_tableA.SetCell(kGender, row, CString(u"女"));
    }
  }
  // Brings the rows of an entity together, as the block insertion below needs.
  Core::MultiSortRule byEntity;
  byEntity.AddRule(kRowEntity, true);
  m_tableA.SortInMultiCol(byEntity);
  m_tableA.Arrange();
  Core::VariantData value;
  for (const auto& [id, entity] : further) {
    std::vector<uint32_t> rows;
    Core::FindRowsOfValue(rows, m_tableA, kRowEntity, entity);
    if (rows.empty())
      continue;
    const uint32_t first = rows.front(), count = static_cast<uint32_t>(rows.size());
    m_tableA.InsertRow(first, count);
    for (uint32_t k = 0; k < count; ++k) {
      // Inserting the block pushed the originals down by its size. With rows 4, 5 and 6, the
      // copies take 4 to 6 and read from 7 to 9.
      const uint32_t copy = first + k, source = rows[k] + count;
      writeFund(copy, id);
      // Entity and date are left out of the copy. As the copies lack the entity, the next further
      // class of the same fund again finds just the originals.
      for (uint32_t col = kRowKey; col < m_tableA.GetColCount(); ++col) {
        m_tableA.GetCell(col, source, value);
        m_tableA.SetCell(col, copy, value);
      }
    }
  }
  // Removes entity and date, which were needed only for filtering, matching and sorting.
  m_tableA.DeleteCol(kRowEntity, 2);
  out = m_tableA;
  progress.SetFraction(1.0);
  return true;
}

}  // namespace Qn::Business
