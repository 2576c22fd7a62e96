/*
 * Holds the shared frame of the fund statistics: cycle dates, code table lookups and the basic
 * fund sample. StatCycleDates translates a cycle code and hands on to GetCycleDates, while
 * StatCommon binds indicators to key columns, fetches their data and then adds names.
 */
#include "business/fund/VaZero.h"

#include <numeric>

#include "data/dictionary/TypeMapManage.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"

namespace Qn::Business {

IMPLEMENT_DYNCREATE(VaZero, QnBusiness)

VaZero::VaZero() { std::iota(std::begin(m_parameterColumns), std::end(m_parameterColumns), 0u); }

VaZero::~VaZero() = default;

bool VaZero::GetCycleDates(int start, int end, int cycle, std::vector<int>& dates, int option) {
  if (m_pFirstIndex) {
    // Trade dates are loaded before the calendar is sampled; without a calendar object `dates`
    // stays as passed in.
    m_pFirstIndex->LoadHisTrade(false);
    m_pFirstIndex->LoadTradeDate(true);
    m_pFirstIndex->GetDate(start, end, cycle, dates, option);
  }
  return true;
}

bool VaZero::StatCycleDates(int start, int end, int cycle, std::vector<int>& dates, int mode) {
  constexpr int kStatHalfYear = 5, kCalendarHalfYear = 6;
  return GetCycleDates(start, end, cycle == kStatHalfYear ? kCalendarHalfYear : cycle, dates, mode);
}

bool VaZero::GetIndexDat(int codeTable, std::map<int, CString>& map) {
  Data::TypeMapManage::GetInstance()->GetTypeMap(codeTable, map);
  return true;
}

bool VaZero::StatCommon(int, Core::Table_Indicator& out, std::vector<int>&, std::vector<Core::VariantData>, bool) {
  static constexpr int32_t kFirstIndicator = 30901222;
  static constexpr int32_t kLastIndicator = 30901229;
  static constexpr int kKeyColumns = 3;
  Core::Table_Indicator table;
  for (int i = 0; i < kKeyColumns; ++i)
    table.AddParameterColumn(Core::dtype_int4, false);
  for (int32_t id = kFirstIndicator; id <= kLastIndicator; ++id) {
    // Entries 0 to 2 of m_parameterColumns name the key columns, which therefore have to be added
    // first.
    if (!m_pLogicalBusiness->SetIndicatorIntoTable(GetIndicatorDataNow(id), m_parameterColumns, kKeyColumns, table))
      break;
  }
  m_pLogicalBusiness->GetData(table, true, nullptr);
  out.CopyColumnInfoFrom(table);
  out.Clone(table);
  // The two text columns go in after column 0, moving the other keys from 1 and 2 to 3 and 4.
  IdColToNameAndCode(out, 0, 1, 0);
  return true;
}

}  // namespace Qn::Business
