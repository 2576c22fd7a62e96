// The company report statistics: officers, report dates, first trading days,
// express reports and earnings pre-announcements of the given stocks.
#include <map>
#include <set>
#include <vector>

#include "business/stat/StatProgress.h"
#include "business/stock/QnStock.h"
#include "business/stock/StockTables.h"
#include "core/table/MultiSortRule.h"
#include "core/table/NoValue.h"
#include "core/table/RowSelection.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/dictionary/TypeMapManage.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

// Term value that GetSeniorOfficer replaces with no value, so that it isn't shown as a date.
constexpr int32_t kServingTermEnd = 99999999;
// Map number under which TypeMapManage keeps the texts of the announcement kinds; kReportPeriods
// is the one for the periods.
constexpr int kPreAnnouncementKinds = 10;
constexpr int kReportPeriods = 11;

// Both ends are included: 30600001 to 30600017 without 30600016 gives 16 ids. The default skipped
// value of 0 drops nothing from the ranges used here.
std::vector<int32_t> IndicatorIds(int32_t first, int32_t last, int32_t skipped = 0) {
  std::vector<int32_t> ids;
  for (int32_t id = first; id <= last; ++id)
    if (id != skipped)
      ids.push_back(id);
  return ids;
}

std::set<int32_t> CompaniesOf(const std::map<int32_t, int>& firstIds) {
  std::set<int32_t> companies;
  for (const auto& [company, id] : firstIds)
    companies.insert(company);
  return companies;
}

const char16_t* PeriodCodeText(int32_t code) {
  switch (code) {
    case 40040001: return u"一季报";
    case 40040003: return u"中报";
    case 40040005: return u"三季报";
    case 40040009: return u"年报";
    default: return u"";
  }
}

}  // namespace

// Maps each company to one of the given securities. The set is walked in ascending order and
// emplace keeps an existing entry, so with ids 5 and 9 of the same company the result holds 5. Ids
// without a security are left out. GetSecurityNow is what makes m_pSecurity valid for the id, so
// it has to come before the read.
std::map<int32_t, int> QnStock::FirstIdOfCompanies(const std::set<int>& ids) {
  std::map<int32_t, int> first;
  for (const int id : ids)
    if (GetSecurityNow(id))
      first.emplace(m_pSecurity->GetInstitutionId(), id);
  return first;
}

// With all set, the date is ignored and the officers of the given companies are returned for every
// date; otherwise only rows of exactly that date are kept. Returns 1 with out filled, or 0.
int QnStock::GetSeniorOfficer(std::set<int>& ids, int date, Core::Table_Indicator& out, bool all) {
  StatProgress progress(u"公司高管统计...", StatProgress::Cancel::None, true, kStatTimer);
  if (!LoadAllRecords({30400223, 30400224, 30400226, 30400228, 30400227, 30400234, 30400229, 30400230, 30400231,
                       30400232, 30400233, 30400235},
                      3)) {
    // With all set, out receives whatever m_tableA holds even though the call returns 0.
    if (all)
      out.Clone(m_tableA);
    return 0;
  }
  progress.SetFraction(0.3);
  std::vector<int32_t> companies;
  for (const int id : ids) {
    // An unknown id is skipped with all set, but ends a single-date query with 0 and out
    // unchanged.
    if (!GetSecurityNow(id)) {
      if (!all)
        return 0;
      continue;
    }
    companies.push_back(m_pSecurity->GetInstitutionId());
  }
  Core::Table_Indicator result;
  if (all) {
    result = StockTables::InSet(m_tableA, 0, {companies.begin(), companies.end()});
  } else {
    Core::Table_Indicator listed = StockTables::InVector(m_tableA, 0, companies);
    result = StockTables::InRange(listed, 1, date, date);
    if (result.GetRowCount() == 0)
      return 0;
  }
  progress.SetFraction(0.6);
  // The three inserts push the date from column 1 to 4, and the fourth puts the shown term at 8.
  // The loop below therefore reads the term from 4 and writes it to 8.
  result.InsertCol(1, Core::dtype_int4, false);
  result.InsertCol(2, Core::dtype_val_string, false);
  result.InsertCol(3, Core::dtype_val_string, false);
  constexpr uint32_t kTermCol = 8;
  result.InsertCol(kTermCol, Core::dtype_int4, false);
  LabelByCompany(result, ids);
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
    const int32_t term = StockTables::IntAt(result, 4, row);
    result.SetCell(kTermCol, row, term == kServingTermEnd ? Core::NOVALUE_INT4 : term);
  }
  // Column 4 goes before column 0; in the other order the date would already have moved to 3. From
  // here on the indexes are those of the final table, where the shown term is at 6.
  result.DeleteCol(4, 1);
  result.DeleteCol(0, 1);
  ChangeDoubleColToInt(result, 9);
  ChangeDoubleColToInt(result, 10);
  Core::MultiSortRule order;
  // Column 0 is now the integer column inserted at 1, so rows group by it first, then by 4 and 3,
  // with 4 in the opposite direction.
  order.AddRule(0, true);
  order.AddRule(4, false);
  order.AddRule(3, true);
  result.SortInMultiCol(order);
  out.Clone(result);
  progress.SetFraction(1.0);
  return 1;
}

// The ids are first turned into companies, since the records are keyed by company. With allDates
// set, from and to are ignored.
int QnStock::GetDateOfReport(Core::Table_Indicator& out, std::set<int>& ids, unsigned from, unsigned to,
                             char periods, int, bool allDates) {
  StatProgress progress(u"报告日期统计...", StatProgress::Cancel::None, true, kStatTimer);
  if (!LoadAllRecords(IndicatorIds(30500001, 30500006), 3))
    return 0;
  std::set<int> companies;
  TransObjectToSecIns(std::set<int>(ids.begin(), ids.end()), companies, 2);
  Core::Table_Indicator result = StockTables::InSet(m_tableA, 0, {companies.begin(), companies.end()});
  if (!allDates)
    result = StockTables::InRange(result, 3, static_cast<int32_t>(from), static_cast<int32_t>(to));
  progress.SetFraction(0.6);
  std::set<int32_t> codes;
  const int32_t kCodes[] = {40040001, 40040003, 40040005, 40040009};
  // Each of the low four bits of periods selects one report: first quarter, interim, third
  // quarter, annual. A value of 9 (bits 0 and 3) keeps first-quarter and annual reports; 0 keeps
  // no rows.
  for (int bit = 0; bit < 4; ++bit)
    if (static_cast<unsigned char>(periods) & (1u << bit))
      codes.insert(kCodes[bit]);
  StockTables::KeepRows(result, [&](uint32_t row) { return codes.count(StockTables::IntAt(result, 2, row)) > 0; });
  // After these inserts the name is at 1, the code at 2, the period code has moved from 2 to 4,
  // its text is at 5 and the date has moved from 3 to 6.
  result.InsertCol(1, Core::dtype_val_string, false);
  result.InsertCol(2, Core::dtype_val_string, false);
  result.InsertCol(5, Core::dtype_val_string, false);
  Data::LogicalBusiness::DoSecurityInsituttion();
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
    std::set<int> items;
    Data::Security* security = nullptr;
    if (m_pFunctionDataManager->GetItems(StockTables::IntAt(result, 0, row), items, true) && !items.empty() &&
        GetSecurityNow(*items.begin()))
      security = m_pSecurity;
    // The company is labelled by the lowest id among its items. If none resolves to a security,
    // the name stays unset and the code shows "-".
    if (security) {
      result.SetCell(1, row, security->GetName());
      result.SetCell(2, row, security->GetCode(false));
    } else {
      result.SetCell(2, row, CString(u"-"));
    }
    result.SetCell(5, row, CString(PeriodCodeText(StockTables::IntAt(result, 4, row))));
  }
  result.DeleteCol(4, 1);
  result.DeleteCol(0, 1);
  out.Clone(result);
  progress.SetFraction(1.0);
  return 1;
}

// Here the records are keyed by security id, not by company, so ids filter column 0 directly.
int QnStock::GetFirstDateOfStock(Core::Table_Indicator& out, std::set<int>& ids, int from, int to, bool allDates) {
  StatProgress progress(u"新股首日统计...", StatProgress::Cancel::None, true, kStatTimer);
  if (!LoadAllRecords(IndicatorIds(30000061, 30000074), 1))
    return 0;
  Core::Table_Indicator result = StockTables::InSet(m_tableA, 0, {ids.begin(), ids.end()});
  progress.SetFraction(0.6);
  // Has to run before the code column is inserted at 2, which moves the date to 3.
  if (!allDates)
    result = StockTables::InRange(result, 2, from, to);
  constexpr uint32_t kCodeCol = 2;
  result.InsertCol(kCodeCol, Core::dtype_val_string, false);
  // After the code: 30000069 at 10, 30000070 at 11, 30000071 at 12, 30000072 at 13.
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
    if (!GetSecurityNow(StockTables::IntAt(result, 0, row)))
      continue;
    result.SetCell(kCodeCol, row, m_pSecurity->GetCode(false));
    // Columns 10 and 13 are multiplied by 100, so 0.44 becomes 44; values of -1e7 or below are
    // taken as missing and left as they are.
    for (const uint32_t col : {10u, 13u})
      if (const double value = StockTables::DoubleAt(result, col, row); value > -1e7)
        StockTables::SetNumber(result, col, row, value * 100);
    // Divided by 100, so 250,000 becomes 2,500; column 12 is divided by 10000, so 12,500,000
    // becomes 1,250. No-value cells are skipped, as scaling would turn the marker into an ordinary
    // number.
    if (const double value = StockTables::DoubleAt(result, 11, row); !Core::IsNoValue(value))
      StockTables::SetNumber(result, 11, row, value / 100);
    if (const double value = StockTables::DoubleAt(result, 12, row); !Core::IsNoValue(value))
      StockTables::SetNumber(result, 12, row, value / 10000);
  }
  // Comes after the loop, which still reads and scales this column as doubles.
  ChangeDoubleColToInt(result, 11);
  out.Clone(result);
  progress.SetFraction(1.0);
  return 1;
}

int QnStock::GetFinancialReport(Core::Table_Indicator& out, std::set<int>& ids, int from, int to) {
  StatProgress progress(u"年报快递统计...", StatProgress::Cancel::None, true, kStatTimer);
  if (!LoadAllRecords(IndicatorIds(30600001, 30600017, 30600016), 3))
    return 0;
  progress.SetFraction(0.6);
  const std::map<int32_t, int> first = FirstIdOfCompanies(ids);
  const std::set<int32_t> companies = CompaniesOf(first);
  Core::Table_Indicator chosen = StockTables::InSet(m_tableA, 0, companies);
  Core::Table_Indicator result = StockTables::InRange(chosen, 1, from, to);
  result.InsertCol(1, Core::dtype_val_string, false);
  result.InsertCol(1, Core::dtype_val_string, false);
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
    // The company must be read before Label, which writes from column 0 and so replaces it. The
    // at() finds its key because the rows were filtered by the companies of this same map.
    const int id = first.at(StockTables::IntAt(result, 0, row));
    if (GetSecurityNow(id))
      StockTables::Label(result, row, 0, id, *m_pSecurity);
  }
  out.Clone(result);
  progress.SetFraction(1.0);
  return 1;
}

// Builds its own table instead of loading m_tableA. Rows must match the year, the period and one
// of the kinds; an empty set of kinds gives an empty result.
bool QnStock::StatYJYG(int year, int period, std::set<int>& ids, std::set<int>& kinds, Core::Table_Indicator& out) {
  StatProgress progress(u"业绩预告统计...", StatProgress::Cancel::None);
  progress.SetFraction(0.1);
  static constexpr uint32_t kParams[] = {0, 1, 2, 3};
  Core::Table_Indicator table;
  for (int n = 0; n < 4; ++n)
    table.AddParameterColumn(Core::dtype_int4, false);
  // These three indicators are required: if one can't be added, the call returns false before data
  // is fetched and out is unchanged.
  for (const int32_t id : {30700003, 30700004, 30700005})
    if (!m_pLogicalBusiness->SetIndicatorIntoTable(GetIndicatorDataNow(id), kParams, 4, table))
      return false;
  // The change is shown when the dictionary has it.
  m_pLogicalBusiness->SetIndicatorIntoTable(GetIndicatorDataNow(30700013), kParams, 4, table);
  progress.SetFraction(0.2);
  m_pLogicalBusiness->GetData(table, true, nullptr);
  progress.SetFraction(0.5);
  const std::map<int32_t, int> first = FirstIdOfCompanies(ids);
  const std::set<int32_t> companies = CompaniesOf(first);
  Core::Table_Indicator result = StockTables::InSet(table, 0, companies);
  std::set<uint8_t> kindBytes;
  // The kind column holds one byte, so the wanted kinds are reduced to bytes as well; 260 would
  // match 4.
  for (const int kind : kinds)
    kindBytes.insert(static_cast<uint8_t>(kind % 256));
  StockTables::KeepRows(result, [&](uint32_t row) {
    uint8_t kind = 0;
    result.GetCell(4, row, kind);
    return StockTables::IntAt(result, 2, row) == year && StockTables::IntAt(result, 3, row) == period &&
           kindBytes.count(kind) > 0;
  });
  progress.SetFraction(0.8);
  if (result.GetColCount() > 3) {
    // Two columns go in before the period and three at the front. The company moves from 0 to 3,
    // the period from 3 to 8 and the kind from 4 to 9, with the new text columns at 6 and 7.
    result.InsertCol(3, Core::dtype_val_string, false);
    result.InsertCol(3, Core::dtype_val_string, false);
    result.InsertCol(0, Core::dtype_val_string, false);
    result.InsertCol(0, Core::dtype_val_string, false);
    result.InsertCol(0, Core::dtype_int4, false);
    progress.SetFraction(0.9);
    Data::TypeMapManage* texts = Data::TypeMapManage::GetInstance();
    // Looked up once, because the filter left only rows of this period.
    const CString periodText = texts->GetDatByID(kReportPeriods, period);
    for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
      const int id = first.at(StockTables::IntAt(result, 3, row));
      if (GetSecurityNow(id))
        StockTables::Label(result, row, 0, id, *m_pSecurity);
      uint8_t kind = 0;
      result.GetCell(9, row, kind);
      result.SetCell(6, row, periodText);
      result.SetCell(7, row, texts->GetDatByID(kPreAnnouncementKinds, kind));
    }
    // Drops the raw period and kind, now replaced by their texts, and then the company. Working
    // from the right keeps index 3 valid for the second delete.
    result.DeleteCol(8, 2);
    result.DeleteCol(3, 1);
  }
  out.Clone(result);
  progress.Finish();
  return true;
}

}  // namespace Qn::Business
