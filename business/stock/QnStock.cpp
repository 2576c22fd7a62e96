#include "business/stock/QnStock.h"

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

bool QnStock::LoadAllRecords(const std::vector<int32_t>& indicators) {
  static constexpr uint32_t kParameterColumns[] = {0, 1};
  m_tableA.Clear();
  m_tableA.AddParameterColumn(Core::dtype_int4, false);
  m_tableA.AddParameterColumn(Core::dtype_int4, false);
  for (const int32_t id : indicators) {
    if (!GetIndicatorDataNow(id) ||
        !m_pLogicalBusiness->SetIndicatorIntoTable(m_pIndicatorData, kParameterColumns, 2, m_tableA))
      return false;
  }
  return m_pLogicalBusiness->GetData(m_tableA, true, nullptr);
}

bool QnStock::GetAllVariantShareData() { return LoadAllRecords({30300014, 30300019}); }

bool QnStock::GetAllTenShareHoldersData() {
  return LoadAllRecords(
      {30100019, 30100014, 30100011, 30100012, 30100013, 30100022, 30100023, 30300019, 30300014});
}

bool QnStock::GetAllTenTradeableShareHoldersData() {
  return LoadAllRecords(
      {30100025, 30100018, 30100015, 30100016, 30100017, 30100028, 30100029, 30100024, 30300019, 30300014});
}

bool QnStock::TransObjectToSecIns(std::set<int> ids, std::set<int>& out, int mode) {
  std::vector<int> translated;
  if (!TransObjectToSecIns(std::move(ids), translated, mode))
    return false;
  out.insert(translated.begin(), translated.end());
  return true;
}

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

int QnStock::GetIndexDat(int codeTable, std::map<int, CString>& map) {
  Data::TypeMapManage::GetInstance()->GetTypeMap(codeTable, map);
  return 1;
}

}  // namespace Qn::Business
