/*
 * Loads whole record sets into table A and translates between securities and their companies or
 * entities. The loaders differ only in their indicator list. Lookups go through GetSecurityNow,
 * which changes the current security the object's methods share, so a caller cannot rely on it
 * across these calls.
 */
#include "business/stock/QnStock.h"

#include "business/stock/StockTables.h"
#include "core/table/RowSelection.h"
#include "data/dictionary/TypeMapManage.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"

namespace Qn::Business {

IMPLEMENT_DYNCREATE(QnStock, QnBusiness)

QnStock::QnStock() = default;

QnStock::~QnStock() {
  m_pGradeOfYearFile.reset();
  m_pGradeOfSecurityFile.reset();
  m_pProfitOfYearFile.reset();
  m_pProfitOfSecurityFile.reset();
}

bool QnStock::LoadAllRecords(const std::vector<int32_t>& indicators, uint32_t params) {
  return LoadAllRecords(indicators, std::vector<Core::tagDataType>(params, Core::dtype_int4));
}

bool QnStock::LoadAllRecords(const std::vector<int32_t>& indicators, const std::vector<Core::tagDataType>& params) {
  std::vector<uint32_t> parameterColumns;
  m_tableA.Clear();
  for (const Core::tagDataType type : params) {
    // The count is read before the column is added, so it is the index of the new one.
    parameterColumns.push_back(m_tableA.GetColCount());
    m_tableA.AddParameterColumn(type, false);
  }
  const int count = static_cast<int>(parameterColumns.size());
  for (const int32_t id : indicators) {
    // The lookup must come first, because the next call reads m_pIndicatorData.
    if (!GetIndicatorDataNow(id) ||
        !m_pLogicalBusiness->SetIndicatorIntoTable(m_pIndicatorData, parameterColumns.data(), count, m_tableA))
      return false;
  }
  return m_pLogicalBusiness->GetData(m_tableA, true, nullptr);
}

bool QnStock::GetAllVariantShareData() { return LoadAllRecords(VariantShareIndicators()); }

bool QnStock::GetAllTenShareHoldersData() { return LoadAllRecords(TenShareHolderIndicators()); }

bool QnStock::GetAllTenTradeableShareHoldersData() { return LoadAllRecords(TenTradableHolderIndicators()); }

// Collects through the vector overload and merges into the set, so two stocks of one company add
// its id once.
bool QnStock::TransObjectToSecIns(std::set<int> ids, std::set<int>& out, int mode) {
  std::vector<int> translated;
  if (!TransObjectToSecIns(std::move(ids), translated, mode))
    return false;
  out.insert(translated.begin(), translated.end());
  return true;
}

// Unknown ids are skipped and repeated results stay: two stocks of one company append its id
// twice. A mode other than 1 or 2 appends nothing, yet the answer is true for any non-empty input.
bool QnStock::TransObjectToSecIns(std::set<int> ids, std::vector<int>& out, int mode) {
  if (ids.empty())
    return false;
  for (const int id : ids) {
    GetSecurityNow(id);
    if (!m_pSecurity)
      continue;
    if (mode == 1)
      out.push_back(m_pSecurity->GetSecurity1Id());
    else if (mode == 2)
      out.push_back(m_pSecurity->GetInstitutionId());
  }
  return true;
}

void QnStock::LabelByCompany(Core::Table_Indicator& table, const std::set<int>& ids) {
  for (const int id : ids) {
    if (!GetSecurityNow(id))
      continue;
    std::vector<uint32_t> rows;
    Core::FindRowsOfValue(rows, table, 0, m_pSecurity->GetInstitutionId());
    // Labels start at column 1, so the company key in column 0 stays searchable for the next id.
    for (const uint32_t row : rows)
      StockTables::Label(table, row, 1, id, *m_pSecurity);
  }
}

int QnStock::GetIndexDat(int codeTable, std::map<int, CString>& map) {
  Data::TypeMapManage::GetInstance()->GetTypeMap(codeTable, map);
  return 1;
}

}  // namespace Qn::Business
