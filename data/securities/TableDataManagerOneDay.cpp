// A security's record and the record count of the one-day quote file.
#include "data/securities/TableDataManager.h"

namespace Qn::Data {

int32_t TableDataManager::GetOneDayCount(int32_t date) {
  LoadOneDayTradeData(date);
  m_oneDay->EnsureLoaded();
  return m_oneDay->loaded ? m_oneDay->count : 0;
}

DAY_HQ_ITEM* TableDataManager::GetOneDayTradeDataById(int32_t date, int32_t securityId) {
  LoadOneDayTradeData(date);
  m_oneDay->EnsureLoaded();
  return m_oneDay->loaded ? m_oneDay->GetDataByID(securityId) : nullptr;
}

}  // namespace Qn::Data
