// The table data manager's queries: one security's indicator table, its
// ex-dividend rows and the one-day quote file.
#include <algorithm>
#include <climits>
#include <set>

#include "core/table/VariantData.h"
#include "data/dictionary/Indicator.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityIds.h"
#include "data/securities/TableDataManager.h"
#include "data/status/DataStatus.h"
#include "profile/SystemPath.h"

namespace Qn::Data {

namespace {

// Appends to the empty target every source row whose column 0 (32-bit
// integers) holds one of the keys, in source order, cell by cell.
void CopyRowsWithKeys(const Core::Table_Indicator& source, const std::vector<int32_t>& keys,
                      Core::Table_Indicator& target) {
  if (source.GetRowCount() == 0 || target.GetRowCount() != 0 || source.GetColCount() == 0 ||
      source.GetColType(0) != Core::dtype_int4)
    return;
  const uint32_t columns = std::min(source.GetColCount(), target.GetColCount());
  for (uint32_t row = 0; row < source.GetRowCount(); ++row) {
    int32_t key = 0;
    source.GetCell(0, row, key);
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
      continue;
    const uint32_t to = target.GetRowCount();
    target.AddRow(1);
    for (uint32_t col = 0; col < columns; ++col) {
      Core::VariantData value;
      source.GetCell(col, row, value);
      target.SetCell(col, to, value);
    }
  }
}

// The key an indicator of the level is asked by for the security.
int32_t KeyOfLevel(int32_t securityId, int keyLevel) {
  Security* security = gpSecurityDataMem ? gpSecurityDataMem->FindSecurity(securityId) : nullptr;
  if (!security || keyLevel == 0)
    return securityId;
  return keyLevel == 1 ? security->GetSecurity1Id() : security->GetInstitutionId();
}

}  // namespace

bool TableDataManager::GetIndicatorBySecurity(int& paramCount, int32_t indicatorId, int32_t securityId, bool fullData,
                                              Core::Table_Indicator& out) {
  const std::lock_guard hold(m_lock);
  // Without a query object nothing is filled, which is no success.
  if (!m_query || !gpIndicator)
    return false;
  const IndicatorData* record = gpIndicator->GetIndicator(indicatorId);
  if (!record)
    return false;
  out = Core::Table_Indicator();
  paramCount = record->GetParamCount();
  bool configured = false;
  if (paramCount != 1 || fullData) {
    configured = m_query->CfgIndicatorCol(out, indicatorId, false);
  } else {
    int counter = 0;
    std::set<int> single = {securityId};
    m_query->SetSecurityIntoTable(counter, single, out);
    m_query->SetSecurityIntoTable(counter, out);
    const uint32_t keyColumn = record->keyKind;
    configured = keyColumn <= 2 && m_query->SetIndicatorIntoTable(record, &keyColumn, 1, out);
  }
  if (!configured)
    return false;
  if (fullData)
    return m_query->GetData(out, true, nullptr);
  if (!m_query->GetData(out, paramCount != 1, nullptr))
    return false;
  if (paramCount > 1) {
    Core::Table_Indicator rows;
    rows.CopyColumnInfoFrom(out);
    CopyRowsWithKeys(out, {KeyOfLevel(securityId, record->keyKind)}, rows);
    out = rows;
  }
  return true;
}

bool TableDataManager::BuildExdividendTable() {
  if (Stopping() || !m_query || !gpIndicator)
    return false;
  m_exdividend = Core::Table_Indicator();
  for (int i = 0; i < 3; ++i)
    m_exdividend.AddParameterColumn(Core::dtype_int4, false);
  constexpr uint32_t kColumns[] = {0, 1, 2};
  for (const int32_t id : {kExdividendIndicator, kExdividendIndicator + 1}) {
    if (!m_query->SetIndicatorIntoTable(gpIndicator->GetIndicator(id), kColumns, 3, m_exdividend)) {
      // Built again on the next call.
      m_exdividend = Core::Table_Indicator();
      return false;
    }
  }
  if (!Stopping())
    m_query->GetData(m_exdividend, true, nullptr);
  if (!Stopping())
    StartWorker(&TableDataManager::WorkerB);
  return true;
}

bool TableDataManager::GetExdividend(int32_t securityId, Core::Table_Indicator& out) {
  const std::lock_guard hold(m_exdividendLock);
  if (m_exdividend.GetColCount() == 0)
    BuildExdividendTable();
  if (m_exdividend.GetColCount() == 0 || m_exdividend.GetRowCount() == 0)
    return false;
  out = Core::Table_Indicator();
  out.CopyColumnInfoFrom(m_exdividend);
  CopyRowsWithKeys(m_exdividend, {securityId}, out);
  return true;
}

int32_t TableDataManager::OneDayReferenceDate(int32_t date) {
  int32_t latest = INT_MIN;
  for (const int32_t id : kReferenceIndices) {
    Security* index = gpSecurityDataMem ? gpSecurityDataMem->FindSecurity(id) : nullptr;
    if (!index || index->IsTradeDate(date))
      return date;
    latest = std::max(latest, index->GetTradeDateOffset(date, 0, 0, true));
  }
  // Neither exchange trades on the date: the file of the latest trading day
  // before it. A date past both calendars (today, before its bar exists) stays.
  return latest > 0 ? latest : date;
}

bool TableDataManager::LoadOneDayTradeData(int32_t date) {
  date = OneDayReferenceDate(date);
  if (!m_oneDay) {
    m_oneDay = std::make_unique<OneDayFile>();
    m_oneDay->invalidIndexPolicy = m_oneDayPolicy;
  }
  if (m_oneDayDate != date) {
    // Drop the other day's records too: a day the service cannot give must not answer them.
    m_oneDay->Clear();
    m_oneDay->tries = 0;
    m_oneDayDate = date;
  }
  const int32_t fileKind =
      DataStatus::GetExFileIdFromIni(Core::SystemPath::GetInstance()->GetSystemDataPath(), u"day_trade_data_hu_shen");
  return fileKind != 0 && m_oneDay->Load(true, date, fileKind);
}

DAY_HQ_ITEM* TableDataManager::GetOneDayTradeData(int32_t date, int32_t index) {
  LoadOneDayTradeData(date);
  m_oneDay->EnsureLoaded();
  return m_oneDay->loaded ? m_oneDay->GetDataByIndex(index) : nullptr;
}

void TableDataManager::SetOneDayInvalidIndexPolicy(tag_Data_Invalid_index policy) {
  m_oneDayPolicy = policy;
  if (m_oneDay)
    m_oneDay->invalidIndexPolicy = policy;
}

}  // namespace Qn::Data
