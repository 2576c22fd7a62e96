// The steps that put a sample and an indicator into table A before a
// statistic fills it.
#include "business/stat/QnBusiness.h"
#include "data/securities/LogicalBusiness.h"

namespace Qn::Business {

bool QnBusiness::AddSampleBeforeStat(int& col, int value, int, std::set<int>& securities) {
  if (!m_pLogicalBusiness->SetSecurityIntoTable(col, securities, m_tableA))
    return false;
  if (!m_pLogicalBusiness->SetSecurityIntoTable(col, m_tableA))
    return false;
  const Core::VariantData values[] = {Core::VariantData(static_cast<int32_t>(value))};
  return m_pLogicalBusiness->SetVariantIntoTable(col, values, 1, m_tableA);
}

bool QnBusiness::AddIndicatorBeforeStat(int indicatorId, int paramCol, int) {
  const Data::IndicatorData* record = GetIndicatorDataNow(indicatorId);
  if (!record)
    return false;
  const uint32_t columns[] = {0, static_cast<uint32_t>(paramCol)};
  return m_pLogicalBusiness->SetIndicatorIntoTable(record, columns, 2, m_tableA);
}

}  // namespace Qn::Business
