// Share changes and holder counts of the stocks' companies.
#include <map>
#include <vector>

#include "business/fund/FillIndicatorAtDates.h"
#include "business/stat/StatProgress.h"
#include "business/stock/QnStock.h"
#include "business/stock/StockTables.h"
#include "core/table/NoValue.h"
#include "core/table/RowSelection.h"
#include "data/dictionary/TypeMapManage.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

// Share changes are event rows, filtered by date and kind and then labelled, while holder counts
// compare two snapshots, one at each end of the period. For the holder counts, the table at the
// start date becomes the result and the figures at the end date are joined to it by company.
// Labels, the minimum filter and the copies for further stocks of a company follow in that order,
// because the copies must inherit the filtering and need the company column, which is deleted
// last.
constexpr int kChangeKinds = 8;

// The percentage change; none without both values or from 0.
double Change(double start, double end) {
  if (Core::IsNoValue(start) || Core::IsNoValue(end) || start == 0)
    return Core::NOVALUE_DOUBLE;
  // From 200 to 250 gives 25, from 250 to 200 gives -20.
  return (end - start) / start * 100;
}

}  // namespace

// `kinds` is a bit mask, and 0 returns the loaded columns without rows. With `all` set, from and
// to are ignored.
bool QnStock::StatShareChange(std::set<int>& ids, int from, int to, Core::Table_Indicator& out, bool all,
                              unsigned kinds) {
  StatProgress progress(u"股本变化统计...", StatProgress::Cancel::None, true, kStatTimer);
  std::set<int> companies;
  if (!TransObjectToSecIns(std::set<int>(ids.begin(), ids.end()), companies, 2) || companies.empty())
    return false;
  if (!LoadAllRecords({30300173, 30300174, 30300175, 30300177, 30300176, 30300179, 30300178, 30300180}))
    return false;
  out.Clear();
  out.CopyColumnInfoFrom(m_tableA);
  Core::Table_Indicator dated = all ? m_tableA : StockTables::InRange(m_tableA, 4, from, to);
  if (dated.GetRowCount() == 0 || kinds == 0)
    return true;
  std::set<int32_t> codes;
  // Codes by bit position, not in numeric order: a mask of 6 sets bits 1 and 2 and so selects
  // codes 4 and 2.
  const int32_t kCodes[] = {1, 4, 2, 3};
  for (unsigned bit = 0; bit < 4 && kinds < 32; ++bit)
    if (kinds & (1u << bit))
      codes.insert(kCodes[bit]);
  Core::Table_Indicator result = StockTables::InSet(dated, 0, {companies.begin(), companies.end()});
  // Column 2 holds the kind code here; the two name columns inserted below move it to 4.
  StockTables::KeepRows(result, [&](uint32_t row) { return codes.count(StockTables::IntAt(result, 2, row)) > 0; });
  progress.SetFraction(0.6);
  result.InsertCol(1, Core::dtype_val_string, false);
  result.InsertCol(2, Core::dtype_val_string, false);
  constexpr uint32_t kKindText = 5;
  result.InsertCol(kKindText, Core::dtype_val_string, false);
  result.AddCol(Core::dtype_val_string, false);
  result.AddCol(Core::dtype_val_string, false);
  // The last two columns, just added, take province and industry. The return value is not used, so
  // an id without a security does not stop the run.
  LabelCompanies(result, ids, static_cast<int>(result.GetColCount()) - 2);
  Data::TypeMapManage* texts = Data::TypeMapManage::GetInstance();
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
    // Kinds the dictionary has no text for are shown as "-".
    const CString text = texts->GetDatByID(kChangeKinds, StockTables::IntAt(result, 4, row));
    result.SetCell(kKindText, row, text.IsEmpty() ? CString(u"-") : text);
  }
  // Loaded columns 5 to 8, moved by the three inserts, are turned into ten-thousands: 25,000,000
  // becomes 2,500.
  for (uint32_t col = 8; col <= 11; ++col)
    StockTables::Scale(result, col, 1.0 / 10000);
  // The raw code can go only now that its text has been looked up.
  result.DeleteCol(4, 1);
  out.Clone(result);
  progress.SetFraction(1.0);
  return true;
}

// Fails without touching `out` when no stock qualifies. With listedOnly, stocks listed after
// `from` are left out, since they have no start to compare with.
bool QnStock::StatHolderNumber(std::set<int>& ids, int from, int to, Core::Table_Indicator& out, bool byReportDate,
                               bool listedOnly, int minimum) {
  StatProgress progress(u"股东人数统计...", StatProgress::Cancel::None, true, kStatTimer);
  // The first id of each company labels its rows; the later ones get copies.
  std::map<int32_t, int> labelling;
  std::vector<int> companies;
  std::vector<std::pair<int, int32_t>> further;
  for (const int id : ids) {
    if (!GetSecurityNow(id) || (listedOnly && m_pSecurity->GetIPOListedDate() > from))
      continue;
    const int32_t company = m_pSecurity->GetInstitutionId();
    // The set runs in ascending order, so the lowest qualifying id of a company becomes its label,
    // and each company is queried once.
    if (labelling.emplace(company, id).second)
      companies.push_back(company);
    else
      further.emplace_back(id, company);
  }
  if (companies.empty()) {
    progress.SetFraction(1.0);
    return false;
  }
  static constexpr uint32_t kParams[] = {0, 1};
  Core::Table_Indicator atEnd;
  out.Clear();
  // Both tables get the same columns, so one date column index serves the two snapshots.
  for (Core::Table_Indicator* table : {&out, &atEnd}) {
    table->AddParameterColumn(Core::dtype_int4, false);
    table->AddParameterColumn(Core::dtype_int4, false);
    for (const int32_t id : {30300181, 30300185, 30300190})
      if (!m_pLogicalBusiness->SetIndicatorIntoTable(GetIndicatorDataNow(id), kParams, 2, *table))
        break;
  }
  // Selects which of the two date columns, 1 or 2, is matched against from and to.
  const int dateCol = byReportDate ? 1 : 2;
  if (!FillIndicatorAtDates(out, companies, {from}, dateCol) || !FillIndicatorAtDates(atEnd, companies, {to}, dateCol))
    return false;
  progress.SetFraction(1.0);
  // Each index counts the inserts before it. Loaded columns 0 to 4 end up at 3, 4, 5, 6 and 9,
  // with gaps at 7 and 8 for the end value and its change.
  out.InsertCol(0, Core::dtype_int4, false);
  out.InsertCol(1, Core::dtype_val_string, false);
  out.InsertCol(2, Core::dtype_val_string, false);
  out.InsertCol(7, Core::dtype_double, false);
  out.InsertCol(8, Core::dtype_double, false);
  out.AddCol(Core::dtype_double, false);
  out.AddCol(Core::dtype_double, false);
  // out: 3 company, 6 holders then, 7 holders now, 8 change, 9 to 11 the same of 30300190.
  std::set<uint32_t> below;
  for (uint32_t row = 0; row < out.GetRowCount(); ++row) {
    const int32_t company = StockTables::IntAt(out, 3, row);
    for (uint32_t end = 0; end < atEnd.GetRowCount(); ++end) {
      if (StockTables::IntAt(atEnd, 0, end) != company)
        continue;
      // A company without records comes back with zeros, its date too.
      const bool found = StockTables::IntAt(atEnd, static_cast<uint32_t>(dateCol), end) > 0;
      const double holders = found ? StockTables::DoubleAt(atEnd, 3, end) : Core::NOVALUE_DOUBLE;
      const double average = found ? StockTables::DoubleAt(atEnd, 4, end) : Core::NOVALUE_DOUBLE;
      out.SetCell(7, row, holders);
      out.SetCell(8, row, Change(StockTables::DoubleAt(out, 6, row), holders));
      out.SetCell(10, row, average);
      out.SetCell(11, row, Change(StockTables::DoubleAt(out, 9, row), average));
      // Even a minimum of 0 drops a company that has no record at the end date.
      if (Core::IsNoValue(holders) || holders < minimum)
        below.insert(row);
    }
    const int id = labelling.at(company);
    if (GetSecurityNow(id))
      StockTables::Label(out, row, 0, id, *m_pSecurity);
  }
  // Deletes from the bottom up, because removing a row shifts those below it: with rows 2 and 5
  // marked, 5 goes first and 2 is still in place.
  for (auto row = below.rbegin(); row != below.rend(); ++row)
    out.DeleteRow(*row, 1);
  // Further stocks of a company: copies of its rows in front of them.
  for (const auto& [id, company] : further)
    if (GetSecurityNow(id))
      StockTables::CopyCompanyRows(out, 3, company, 0, id, *m_pSecurity);
  // Removes the company and both dates. It must follow the copying, which finds rows by the
  // company in column 3.
  out.DeleteCol(3, 3);
  return true;
}

}  // namespace Qn::Business
