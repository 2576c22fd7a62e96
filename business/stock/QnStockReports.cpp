// Whole company report records into a caller's table: the income statement
// of one report variant and the main-business income items of a report.
#include <numeric>
#include <vector>

#include "business/stock/QnStock.h"
#include "business/stock/ValuationInputs.h"
#include "core/table/RowSelection.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

// Both readers address a report by one 64-bit key made of company, year, period digit and variant.
// The income statement puts that key into a single row and has the engine fill the indicators for
// it. The main income items have a second key column whose values are not known beforehand, so
// every record is loaded into the shared m_tableA and the rows of the key are copied out.
constexpr int32_t kFirstIncomeItem = 30900071;
constexpr int32_t kLastIncomeItem = 30900117;
constexpr int32_t kFirstMainIncomeItem = 30900214;
constexpr int32_t kLastMainIncomeItem = 30900219;

// Reduces a period code to the digit used in report keys: 40040009 leaves 9, and a plain 9 stays
// 9.
int32_t PeriodDigit(int periodCode) { return periodCode % 40'040'000 % 10; }

}  // namespace

bool QnStock::GetIncomeStatementCommercialIndustryActstd(Core::Table_Indicator& table, int security,
                                                         int variantTens, int year, int periodCode,
                                                         int variantUnits) {
  static constexpr uint32_t kKeyColumn[] = {0};
  table.Clear();
  if (!GetSecurityNow(security))
    return false;
  // The variant is built from two digits, so tens 1 and units 0 give 10. The lookup above must
  // come first, since the company is read from m_pSecurity.
  const int64_t key = Valuation::ReportKey(m_pSecurity->GetInstitutionId(), year, PeriodDigit(periodCode),
                                           variantTens * 10 + variantUnits);
  // The key column and its row have to exist before the indicators are bound to column 0 and the
  // data is fetched.
  table.AddParameterColumn(Core::dtype_int8, false);
  table.AddRow(1);
  table.SetCell(0, 0, key);
  for (int32_t id = kFirstIncomeItem; id <= kLastIncomeItem; ++id)
    if (!m_pLogicalBusiness->SetIndicatorIntoTable(GetIndicatorDataNow(id), kKeyColumn, 1, table))
      return false;
  return m_pLogicalBusiness->GetData(table, false, nullptr);
}

bool QnStock::GetIncomeMain(Core::Table_Indicator& table, int security, int year, int periodCode) {
  static constexpr uint32_t kKeyColumns[] = {0, 1};
  m_tableA.Clear();
  if (!GetSecurityNow(security))
    return false;
  const int64_t key =
      Valuation::ReportKey(m_pSecurity->GetInstitutionId(), year, PeriodDigit(periodCode), Valuation::kCurrentVariant);
  m_tableA.AddParameterColumn(Core::dtype_int8, false);
  m_tableA.AddParameterColumn(Core::dtype_int4, false);
  for (int32_t id = kFirstMainIncomeItem; id <= kLastMainIncomeItem; ++id)
    if (!m_pLogicalBusiness->SetIndicatorIntoTable(GetIndicatorDataNow(id), kKeyColumns, 2, m_tableA))
      return false;
  // A load that leaves no columns counts as a failure too.
  if (!m_pLogicalBusiness->GetData(m_tableA, true, nullptr) || m_tableA.GetColCount() == 0)
    return false;
  table.CopyColumnInfoFrom(m_tableA);
  // The list 0, 1, 2 and so on selects every column in its loaded order.
  std::vector<uint32_t> columns(m_tableA.GetColCount());
  std::iota(columns.begin(), columns.end(), 0u);
  // The same key as lower and upper bound picks exactly one report, which may span several rows.
  // If none match, the call still returns true.
  Core::SelectRowsInRange(0, m_tableA, table, columns.data(), static_cast<uint32_t>(columns.size()), key, key, true);
  return true;
}

}  // namespace Qn::Business
