// Building indicator tables: securities, their keys, fixed values and
// indicator columns, and the fill through the data engine.
#include "data/securities/LogicalBusiness.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "core/base/Exception.h"
#include "core/table/ColumnInfo.h"
#include "core/table/VariantData.h"
#include "data/dictionary/Indicator.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityIds.h"
#include "data/securities/TableDataManager.h"

namespace Qn::Data {

namespace {

// The key an indicator of the level is asked by; false for a level other than 0 to 2.
bool LevelKeyOf(Security& security, int keyLevel, int32_t& key) {
  switch (keyLevel) {
    case 0:
      key = security.GetId();
      return true;
    case 1:
      key = security.GetSecurity1Id();
      return true;
    case 2:
      key = security.GetInstitutionId();
      return true;
    default:
      return false;
  }
}

// Whether a column of the dictionary's type code can be made: the column
// factory refuses a code no column holds (BadCast).
bool ColumnHolds(int32_t type) {
  try {
    std::unique_ptr<Core::Column>(Core::ColumnInfo::CreateFactory(static_cast<Core::tagDataType>(type), 0, true));
  } catch (const std::bad_cast&) {
    return false;
  }
  return true;
}

}  // namespace

LogicalBusiness::LogicalBusiness() : m_pIndicator(gpIndicator) {}

IndicatorData* LogicalBusiness::Record(int32_t indicatorId) const {
  return m_pIndicator ? m_pIndicator->GetIndicator(indicatorId) : nullptr;
}

bool LogicalBusiness::SetSecurityIntoTable(int& counter, const std::set<int>& ids, Core::Table_Indicator& table) {
  table.AddParameterColumn(Core::dtype_int4, false);
  ++counter;
  const uint32_t first = table.GetRowCount();
  table.AddRow(static_cast<uint32_t>(ids.size()));
  uint32_t row = first;
  for (const int id : ids)
    table.SetCell(0, row++, int32_t{id});
  return true;
}

bool LogicalBusiness::SetSecurityIntoTable(int& counter, Core::Table_Indicator& table) {
  table.AddParameterColumn(Core::dtype_int4, false);
  table.AddParameterColumn(Core::dtype_int4, false);
  counter += 2;
  const uint32_t entityCol = table.GetColCount() - 2;
  const uint32_t institutionCol = entityCol + 1;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    int32_t id = INT_MIN;
    table.GetCell(0, row, id);
    Security* security = gpSecurityDataMem ? gpSecurityDataMem->FindSecurity(id) : nullptr;
    if (!security)
      continue;
    table.SetCell(entityCol, row, security->GetSecurity1Id());
    table.SetCell(institutionCol, row, security->GetInstitutionId());
  }
  return true;
}

bool LogicalBusiness::SetIndicatorIntoTable(int32_t indicatorId, const uint32_t* columns, int count,
                                            Core::Table_Indicator& table) {
  if (count < 1 || !columns || !m_pIndicator)
    return false;
  const IndicatorData* record = Record(indicatorId);
  return record && SetIndicatorIntoTable(record, columns, count, table);
}

bool LogicalBusiness::SetIndicatorIntoTable(const IndicatorData* record, const uint32_t* columns, int count,
                                            Core::Table_Indicator& table) {
  if (count < 1 || !columns || !record || count != record->GetParamCount())
    return false;
  for (int i = 0; i < count; ++i)
    if (columns[i] >= table.GetColCount() || table.GetColType(columns[i]) != record->paramTypes[i])
      return false;
  if (!ColumnHolds(record->dataType))
    return false;
  table.AddIndicatorColumn(static_cast<uint32_t>(record->id), static_cast<Core::tagDataType>(record->dataType),
                           columns, static_cast<uint32_t>(count));
  return true;
}

bool LogicalBusiness::CfgIndicatorCol(Core::Table_Indicator& table, int32_t indicatorId, bool singleCell) {
  const IndicatorData* record = Record(indicatorId);
  if (!record)
    return false;
  const int count = record->GetParamCount();
  // Every type is tried first, so that a refused one leaves the table as it was.
  if (!ColumnHolds(record->dataType) ||
      !std::all_of(record->paramTypes, record->paramTypes + count, [](uint8_t type) { return ColumnHolds(type); }))
    return false;
  std::vector<uint32_t> columns;
  for (int i = 0; i < count; ++i) {
    columns.push_back(table.GetColCount());
    table.AddParameterColumn(static_cast<Core::tagDataType>(record->paramTypes[i]), singleCell && i > 0);
  }
  table.AddIndicatorColumn(static_cast<uint32_t>(record->id), static_cast<Core::tagDataType>(record->dataType),
                           columns.data(), static_cast<uint32_t>(columns.size()));
  return true;
}

bool LogicalBusiness::SetIndicatorSamples(const std::set<int>& ids, Core::Table_Indicator& table,
                                          int32_t indicatorId) {
  if (ids.empty() || !m_pIndicator)
    return false;
  const IndicatorData* record = Record(indicatorId);
  if (!record)
    return false;
  uint32_t row = 0;
  for (const int id : ids) {
    if (table.GetRowCount() <= row)
      table.AddRow(1);
    if (Security* security = gpSecurityDataMem ? gpSecurityDataMem->FindSecurity(id) : nullptr) {
      int32_t key = 0;
      if (!LevelKeyOf(*security, record->keyKind, key))
        return false;
      table.SetCell(0, row, key);
    }
    ++row;
  }
  if (table.GetRowCount() > row) {
    table.DeleteRow(row, table.GetRowCount() - row);
    table.Arrange();
  }
  return true;
}

namespace {

// An engine error or a column type the file engine cannot read ends the
// fill: the rest of the table stays unfilled.
template <class Fill>
bool FillCatchingEngineErrors(Fill&& fill) {
  try {
    fill(*Core::DataEngine::GetInstance());
  } catch (const MorLib::Exception&) {
    return false;
  } catch (const std::bad_cast&) {
    return false;
  }
  return true;
}

}  // namespace

bool LogicalBusiness::GetData(Core::Table_Indicator& table, bool fullData, Core::DataEngine::Cache* cache) {
  return FillCatchingEngineErrors([&](Core::DataEngine& engine) { engine.Process(table, fullData, cache); });
}

bool LogicalBusiness::GetDataOf(Core::Table_Indicator& table, const std::vector<int32_t>& ids) {
  return FillCatchingEngineErrors([&](Core::DataEngine& engine) { engine.ProcessKeysOf(table, ids); });
}

bool LogicalBusiness::SetVariantIntoTable(int& counter, const Core::VariantData* values, int count,
                                          Core::Table_Indicator& table) {
  if (!values || count < 1)
    return false;
  for (int i = 0; i < count; ++i) {
    table.AddParameterColumn(values[i].GetDataType(), true);
    table.SetCell(static_cast<uint32_t>(counter), 0, values[i]);
    ++counter;
  }
  return true;
}

Core::Table_Indicator* LogicalBusiness::GetSecurityTable(int kind) {
  return gpTableDataManager ? gpTableDataManager->GetSecurityTable(kind) : nullptr;
}

void LogicalBusiness::DoSecurityInsituttion() {
  if (gpTableDataManager)
    gpTableDataManager->DoSecurityInsituttion();
}

bool LogicalBusiness::IsTodayTradeDate(int32_t market) {
  return gpSecurityDataMem && gpSecurityDataMem->IsTodayTradeDate(market);
}

bool LogicalBusiness::IsTodayTradeDate_Shanghai() { return IsTodayTradeDate(kBourseShangHai); }

bool LogicalBusiness::IsTodayTradeDate_Shenzhen() { return IsTodayTradeDate(kBourseShenZhen); }

}  // namespace Qn::Data
