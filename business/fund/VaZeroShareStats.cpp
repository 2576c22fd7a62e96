// The fund share and dividend statistics of the report family: one row per
// share change or dividend record of the sample, with name and code.
#include <algorithm>
#include <array>
#include <map>

#include "business/fund/FillIndicatorAtDates.h"
#include "business/fund/ReportStatTables.h"
#include "business/fund/VaZero.h"
#include "business/stat/FigureConstants.h"
#include "business/stat/StatProgress.h"
#include "core/table/NoValue.h"
#include "core/table/RowSelection.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

// The position of a text is its bit in the eventMask of StatFundShare, and the texts are compared
// with the event column as they stand. Entry 0 has a second use there: it marks the rows that have
// no previous share.
const char16_t* const kShareEvents[] = {u"基金设立", u"份额变动", u"基金上市", u"基金扩募", u"发起人份额流通"};
// Shown for a kind or style code that has no entry in the name lists read by GetIndexDat.
constexpr const char16_t* kUndefinedKind = u"未定义类型";

// Divides a double column by 100 million; no-values stay.
void ToHundredMillions(Core::Table& table, uint32_t col) {
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    const double value = DoubleAt(table, col, row);
    if (!Core::IsNoValue(value))
      table.SetCell(col, row, value / kHundredMillion);
  }
}

}  // namespace

// The table must already have its parameter columns, which the callers add first. The indicators
// become columns in the order of the list, so the column enums of the callers depend on that
// order. The first failure ends the loop with false.
bool VaZero::BindToParameters(Core::Table_Indicator& table, std::initializer_list<int32_t> indicators,
                            uint32_t parameters) {
  for (const int32_t id : indicators)
    if (!m_pLogicalBusiness->SetIndicatorIntoTable(GetIndicatorDataNow(id), m_parameterColumns,
                                                   static_cast<int>(parameters), table))
      return false;
  return true;
}

// The member tables m_tableA and m_statTable serve as scratch space and lose their former
// contents. The share records are sorted, given their previous share, cut to the date range,
// labelled with kind and style, and then filtered by event, kind and sample.
bool VaZero::StatFundShare(Core::Table_Indicator& out, std::vector<int>& funds, int start, int end, bool allDates,
                           unsigned eventMask, unsigned kindMask) {
  // These positions hold once the three columns for kind, style and previous share have been
  // inserted. Before that only kId and kDate are valid, and those are the two the sort uses.
  enum : uint32_t { kId, kDate, kKindText, kStyleText, kSequence, kEvent, kPrevious, kShare };
  m_tableA.Clear();
  m_statTable.Clear();
  std::vector<CString> events;
  // Bit k selects kShareEvents[k]: a mask of 5 has bits 0 and 2 set and picks "基金设立" and "基金上市".
  for (size_t bit = 0; bit < std::size(kShareEvents); ++bit)
    if (eventMask & (1u << bit))
      events.push_back(kShareEvents[bit]);
  std::vector<int32_t> kinds;
  // Bit 0 stands for the kind codes 1 to 4 together and bit 1 for code 0, so a mask of 3 admits
  // the codes 0 to 4.
  if (kindMask & 1)
    kinds.insert(kinds.end(), {1, 2, 3, 4});
  if (kindMask & 2)
    kinds.push_back(0);

  m_tableA.AddParameterColumn(Core::dtype_int4, false);
  m_tableA.AddParameterColumn(Core::dtype_int4, false);
  if (!BindToParameters(m_tableA, {30301104, 30301106, 30301111, 30301112, 30301116}, 2))
    return false;
  m_pLogicalBusiness->GetData(m_tableA, true, nullptr);
  // "Previous" means the fund's record before in time, whatever order the engine delivers.
  Core::MultiSortRule byFundAndDate;
  byFundAndDate.AddRule(kId, true);
  byFundAndDate.AddRule(kDate, true);
  m_tableA.SortInMultiCol(byFundAndDate);
  m_tableA.Arrange();
  // The insertions run from left to right, because each position already counts the columns
  // inserted before it. Afterwards the event is in column 5, the previous share in 6 and the share
  // in 7.
  m_tableA.InsertCol(kKindText, Core::dtype_val_string, false);
  m_tableA.InsertCol(kStyleText, Core::dtype_val_string, false);
  m_tableA.InsertCol(kPrevious, Core::dtype_double, false);
  // This runs before the rows are cut to the date range, so the first record inside the range
  // still knows the share before it. Shares of 100, 120 and 90 get the previous values none, 100
  // and 120; a range that starts at the second record keeps its 100.
  for (uint32_t row = 0; row < m_tableA.GetRowCount(); ++row)
    m_tableA.SetCell(kPrevious, row,
                     row > 0 && IntAt(m_tableA, kId, row - 1) == IntAt(m_tableA, kId, row)
                         ? DoubleAt(m_tableA, kShare, row - 1)
                         : Core::NOVALUE_DOUBLE);

  m_statTable.AddParameterColumn(Core::dtype_int4, false);
  if (!BindToParameters(m_statTable, {30001034, 30001232}, 1))
    return false;
  m_pLogicalBusiness->GetData(m_statTable, true, nullptr);
  std::map<int, uint32_t> entityRows;
  // emplace keeps the first row of an entity that occurs more than once.
  for (uint32_t row = 0; row < m_statTable.GetRowCount(); ++row)
    entityRows.emplace(IntAt(m_statTable, 0, row), row);

  Core::Table_Indicator work = RowsInRange(m_tableA, kDate, start, end, allDates);
  // The numeric codes go at the right end, where they do not shift the positions of the enum. They
  // serve the kind filter and are deleted before the table is returned.
  const uint32_t styleCodeCol = work.GetColCount(), kindCodeCol = styleCodeCol + 1;
  work.AddCol(Core::dtype_int4, false);
  work.AddCol(Core::dtype_int4, false);
  std::map<int, CString> kindNames, styleNames;
  GetIndexDat(23, kindNames);
  GetIndexDat(60, styleNames);
  const auto nameOf = [](const std::map<int, CString>& names, int code) {
    const auto found = names.find(code);
    return found != names.end() ? found->second : CString(kUndefinedKind);
  };
  for (uint32_t row = 0; row < work.GetRowCount(); ++row) {
    // The codes are marked as missing first, because the loop skips on when the fund or its entity
    // is not found. A plain 0 would count as a real kind, the one that bit 1 of kindMask selects.
    work.SetCell(styleCodeCol, row, Core::NOVALUE_INT4);
    work.SetCell(kindCodeCol, row, Core::NOVALUE_INT4);
    CString event;
    work.GetCell(kEvent, row, event);
    // An establishment starts the fund's share history, so its previous share is cleared even if
    // the sorted records have an earlier row for the fund.
    if (event == kShareEvents[0])
      work.SetCell(kPrevious, row, Core::NOVALUE_DOUBLE);
    Data::SecurityQuotation* fund = GetSecurityNow(IntAt(work, kId, row));
    const auto entity = fund ? entityRows.find(fund->GetSecurity1Id()) : entityRows.end();
    if (entity == entityRows.end())
      continue;
    const int kind = IntAt(m_statTable, 1, entity->second), style = IntAt(m_statTable, 2, entity->second);
    work.SetCell(kindCodeCol, row, static_cast<int32_t>(kind));
    work.SetCell(kKindText, row, nameOf(kindNames, kind));
    work.SetCell(styleCodeCol, row, static_cast<int32_t>(style));
    work.SetCell(kStyleText, row, nameOf(styleNames, style));
  }

  // With all five events chosen the filter is skipped for a table that has rows, so records with
  // an event text outside kShareEvents stay in. A smaller choice keeps just the listed texts.
  if (events.size() != std::size(kShareEvents) || work.GetRowCount() == 0)
    work = SelectedRows(work, [&](const auto& source, auto& target, const uint32_t* columns, uint32_t count) {
      Core::SelectRowsInVector(kEvent, source, target, columns, count, events);
    });
  work = SelectedRows(work, [&](const auto& source, auto& target, const uint32_t* columns, uint32_t count) {
    Core::SelectRowsInVector(kindCodeCol, source, target, columns, count, kinds);
  });
  const std::vector<int32_t> sample(funds.begin(), funds.end());
  out.Clear();
  out = SelectedRows(work, [&](const auto& source, auto& target, const uint32_t* columns, uint32_t count) {
    Core::SelectRowsInVector(kId, source, target, columns, count, sample);
  });

  // The two code columns go before the insertion below, which would move them one place to the
  // right.
  out.DeleteCol(styleCodeCol, 2);
  out.InsertCol(kEvent, Core::dtype_int4, false);  // the date again, after the sequence number
  for (uint32_t row = 0; row < out.GetRowCount(); ++row)
    out.SetCell(kEvent, row, static_cast<int32_t>(IntAt(out, kDate, row)));
  // The inserted date column has pushed the two share columns one place to the right, hence the +
  // 1. The first date column is deleted after this step, since deleting it earlier would shift
  // them back.
  ToHundredMillions(out, kPrevious + 1);
  ToHundredMillions(out, kShare + 1);
  out.DeleteCol(kDate, 1);
  IdColToNameAndCode(out, 0, 1, 0);
  return true;
}

bool VaZero::StatCycleRate(Core::Table_Indicator& out, std::set<int>& securities, int start, int end, bool flag,
                           int mode) {
  return BlockCycleRateAdv(securities, start, end, flag, mode, out, 0, 0, false);
}

bool VaZero::StatFundDividend(Core::Table_Indicator& out, std::vector<int>& funds, int start, int end,
                              bool allDates) {
  if (funds.empty())
    return false;
  StatProgress progress(u"基金分红统计", StatProgress::Cancel::Offered);
  // Each step's fraction, checking for a cancel.
  const auto reached = [&progress, &out](double fraction) {
    // The fraction is passed on in thousandths: 0.45 becomes step 450 of 1000.
    if (progress.Step(static_cast<size_t>(fraction * 1000), 1000))
      return true;
    progress.SetFraction(1.0);
    // A cancelled run gives back no partial rows, though the columns of `out` remain.
    out.DeleteRow(0, out.GetRowCount());
    return false;
  };
  enum : uint32_t { kId, kDate, kRecordDate, kPayDate, kCash, kBase };
  m_tableA.Clear();
  m_tableA.AddParameterColumn(Core::dtype_int4, false);
  m_tableA.AddParameterColumn(Core::dtype_int4, false);
  if (!BindToParameters(m_tableA, {30301011, 30301013, 30301015, 30301014}, 2))
    return false;
  m_pLogicalBusiness->GetData(m_tableA, true, nullptr);
  if (!reached(0.05))
    return false;
  Core::Table_Indicator work = RowsInRange(m_tableA, kDate, start, end, allDates);
  const std::vector<int32_t> sample(funds.begin(), funds.end());
  out.Clear();
  out = SelectedRows(work, [&](const auto& source, auto& target, const uint32_t* columns, uint32_t count) {
    Core::SelectRowsInVector(kId, source, target, columns, count, sample);
  });
  if (!reached(0.15))
    return false;

  // The plan text and the two amounts are appended behind the six columns named above, at 6, 7 and
  // 8.
  const uint32_t planCol = out.GetColCount();
  for (int k = 0; k < 3; ++k)
    out.AddCol(Core::dtype_val_string, false);
  // The plan reads base to cash: a base of 10 and a cash figure of 1.5 give "10:1.500". It is
  // built here because kBase and kCash no longer fit after the insertions further down.
  for (uint32_t row = 0; row < out.GetRowCount(); ++row)
    out.SetCell(planCol, row, FormatString(u"%2.0f:%0.3f", DoubleAt(out, kBase, row), DoubleAt(out, kCash, row)));

  std::vector<int> entities;
  TransObjectToSecIns(funds, entities, 1);
  Core::Table_Indicator facts;
  facts.AddParameterColumn(Core::dtype_int4, false);
  if (!BindToParameters(facts, {30001023, 30001033, 30001032}, 1) ||
      !FillIndicatorAtDates(facts, entities, {start, end}, 1))
    return false;
  // This replaces the dividend records in m_tableA, whose wanted rows are already in `out`.
  m_tableA = facts;
  if (!reached(0.45))
    return false;

  // id, date, name, code, security1, record date, pay date, date, cash, base, plan, amount A, amount B.
  out.InsertCol(1, Core::dtype_int4, false);
  out.InsertCol(1, Core::dtype_val_string, false);
  out.InsertCol(2, Core::dtype_val_string, false);
  // Makes room for a second copy of the date and moves cash and base to 8 and 9, as the enum below
  // expects. With 13 columns in total, the two amounts are the last ones, 11 and 12.
  out.InsertCol(7, Core::dtype_int4, false);
  enum : uint32_t { kOutId, kOutName, kOutCode, kOutEntity, kOutDate = 7, kOutCash = 8, kOutBase = 9 };
  const uint32_t amountCol = out.GetColCount() - 2;
  for (uint32_t row = 0; row < out.GetRowCount(); ++row) {
    Data::SecurityQuotation* fund = GetSecurityNow(IntAt(out, kOutId, row));
    if (!fund)
      continue;
    out.SetCell(kOutDate, row, static_cast<int32_t>(IntAt(out, 4, row)));
    out.SetCell(kOutEntity, row, static_cast<int32_t>(fund->GetSecurity1Id()));
    out.SetCell(kOutName, row, fund->GetName());
    out.SetCell(kOutCode, row, fund->GetCode(false));
  }
  if (!reached(0.65))
    return false;
  // Later rows (the values at `end`) overwrite earlier ones (at `start`).
  for (uint32_t factRow = 0; factRow < m_tableA.GetRowCount(); ++factRow) {
    const int entity = IntAt(m_tableA, 0, factRow);
    const std::array<double, 2> units = {DoubleAt(m_tableA, 2, factRow), DoubleAt(m_tableA, 3, factRow)};
    // An entity can have several dividend rows, and each of them gets its own amounts from the
    // same units.
    for (uint32_t row = 0; row < out.GetRowCount(); ++row) {
      if (IntAt(out, kOutEntity, row) != entity)
        continue;
      const double cash = DoubleAt(out, kOutCash, row), base = DoubleAt(out, kOutBase, row);
      for (size_t k = 0; k < units.size(); ++k) {
        // A plan without a base, or without a cash figure, gives no amount.
        const bool known = units[k] > 0 && base > 0 && !Core::IsNoValue(cash);
        // Units times cash per base unit, in ten thousands: 50,000,000 units at 1.5 per 10 give
        // 7,500,000, shown as "750.00".
        out.SetCell(amountCol + static_cast<uint32_t>(k), row,
                    known ? FormatString(u"%.2f", units[k] * cash / base / 10000) : CString(u"-"));
      }
    }
  }
  if (!reached(0.85))
    return false;
  // The columns are deleted from right to left so that the remaining positions stay valid: cash
  // and base at 8 and 9, then the first date at 4, whose copy at 7 remains, then the entity at 3.
  out.DeleteCol(kOutCash, 2);
  out.DeleteCol(4, 1);
  out.DeleteCol(kOutEntity, 1);
  progress.Finish();
  return true;
}

}  // namespace Qn::Business
