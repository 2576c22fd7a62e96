// A security's indicator values from the table data manager's cached class
// tables, typed, with a missing column filled for the whole class on first
// request; the facts read from those tables and the indicator lookups.
#include <climits>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "data/dictionary/Indicator.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/IndicatorCell.h"
#include "data/securities/Security.h"
#include "data/securities/TableDataManager.h"
#include "data/status/DataStatus.h"

namespace Qn::Data {

namespace {

constexpr int32_t kSecurity1IdIndicator = 30001090;
constexpr int32_t kNameIndicator = 30001091;
constexpr int32_t kTypeIdIndicator = 30001212;
constexpr int32_t kInstitutionIdIndicator = 30000048;
constexpr int32_t kFundBourseIndicator = 30001197;
constexpr int32_t kBourseIndicator = 30001093;
constexpr int32_t kABShareIndicator = 30000042;
// Dates of the share issues, keyed by (event number, entity).
constexpr int32_t kStockIssueDateIndicator = 30300146;
constexpr int32_t kIssueListedDateIndicator = 30300147;

// Until this is true nothing is fetched to fill a column; IndicateValue then reads only what the
// tables already hold.
bool TablesComplete() { return DataStatus::GetInstance()->GetSecurityPropertyInited(); }

bool HasColumn(const Core::Table_Indicator& table, int32_t id) {
  return table.FindIndicatorIndex(static_cast<uint32_t>(id)) != Core::Table_Indicator::NO_ENTRY;
}

// The key an indicator of the key kind is stored under for a security's base
// information: the security, its underlying entity or its institution; 0
// without the record; false for any other key kind.
bool KindKeyOf(const ObjectMapInfo* record, int keyKind, int32_t& key) {
  switch (keyKind) {
    case 0:
      key = record ? record->securityId : 0;
      return true;
    case 1:
      key = record ? record->security1Id : 0;
      return true;
    case 2:
      key = record ? record->institutionId : 0;
      return true;
    default:
      return false;
  }
}

// Adds the indicator's column to a class table when missing and writes every
// row's value: `lookup(key, cell)` fills the cell of the key that the
// indicator's key kind names for the row's security, and leaves the no-value
// for a key it has none of, never another row's value. Under the manager
// lock, so that two askers never add the column twice.
template <class Lookup>
void FillClassColumn(const Security& security, Core::Table_Indicator& table, const IndicatorData& indicator,
                     Lookup lookup) {
  const auto type = static_cast<Core::tagDataType>(indicator.dataType);
  const auto id = static_cast<uint32_t>(indicator.id);
  gpTableDataManager->ChangeTables([&] {
    // Tested again under the lock: another thread may have added the column after the caller found
    // it missing. The rows are then simply written once more.
    if (!HasColumn(table, indicator.id))
      table.AddIndicatorColumn(id, type, nullptr, 0);
    // Looked up after the adding, which gives the position of a new or an existing column and
    // shows whether the adding worked.
    const uint32_t col = table.FindIndicatorIndex(id);
    if (col == Core::Table_Indicator::NO_ENTRY)
      return;
    for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
      int32_t rowId = INT_MIN;
      // Column 0 of a class table holds the security id of the row.
      table.GetCell(0, row, rowId);
      int32_t key = 0;
      if (!KindKeyOf(security.GetObjectMapInfo(rowId), indicator.keyKind, key))
        continue;
      // A fresh no-value cell for each row: when the lookup finds nothing, the row gets this and
      // not what the row before it got.
      Core::VariantData cell = EmptyIndicatorCell(type);
      lookup(key, cell);
      table.SetCell(col, row, cell);
    }
  });
}

}  // namespace

// Has three outcomes. True gives the table that has the column. False with a table set means the
// class table lacks the column, which a caller may then fill. False with the pointer untouched
// means no table applies, so callers must start it at null.
bool Security::IsValidIndicator(int id, Core::Table_Indicator** table) {
  if (!table || !gpTableDataManager || m_lSecurityId == INT_MIN)
    return false;
  // The table of all securities is asked first; the class tables matter only for indicators it
  // does not have.
  Core::Table_Indicator* all = gpTableDataManager->GetSecurityTable(kAllSecurities);
  if (all && HasColumn(*all, id)) {
    *table = all;
    return true;
  }
  SecurityTableKind kind;
  if (IsStock())
    kind = kStockTable;
  else if (IsFund())
    kind = kFundTable;
  else if (IsBond())
    kind = kBondTable;
  else if (IsIndex())
    kind = kIndexTable;
  else if (IsWarrant())
    kind = kWarrantTable;
  else if (IsRepurchase())
    kind = kRepurchaseTable;
  else
    return false;
  *table = gpTableDataManager->GetSecurityTable(kind);
  // The class table is handed out even when the result is false, because FillingRead and
  // FillFirstEventColumn need it to add the column.
  return *table && HasColumn(**table, id);
}

// Reads the cell if a table has the column. Otherwise it fetches the indicator, writes the column
// for the class through FillClassColumn and reads again, so later reads for the class find the
// column in place.
template <class T>
bool Security::FillingRead(int id, T& value) {
  const int32_t securityId = m_lSecurityId;
  if (securityId == INT_MIN)
    return false;
  Core::Table_Indicator* table = nullptr;
  if (IsValidIndicator(id, &table))
    return ReadIndicatorCell(*table, id, securityId, value);
  Core::Table_Indicator all;
  int paramCount = 0;
  // Only an indicator with a single parameter, its key, passes here. One with more has several
  // values for a key and goes through FillFirstEventColumn.
  if (!TablesComplete() || !gpTableDataManager ||
      !gpTableDataManager->GetIndicatorBySecurity(paramCount, id, securityId, true, all) || paramCount != 1)
    return false;
  const IndicatorData* indicator = GetIndicator(id);
  // No class table to keep the values in: the answer is read straight from the fetched table,
  // under the key that the key kind names and not always the security id.
  if (!table) {
    int32_t key = 0;
    if (!indicator || !KindKeyOf(GetObjectMapInfo(), indicator->keyKind, key))
      return false;
    return ReadIndicatorCell(all, id, key, value);
  }
  // One fetch serves the whole class.
  if (indicator) {
    all.MakeReference(0);
    const uint32_t source = all.FindIndicatorIndex(static_cast<uint32_t>(id));
    // Translates the row's key into the fetched row. With key kind 1, securities 11 and 12 of the
    // same entity 500 both get the value stored under 500.
    FillClassColumn(*this, *table, *indicator, [&](int32_t key, Core::VariantData& cell) {
      const uint32_t from = all.FindValueIndex(static_cast<uint32_t>(key));
      if (source != Core::Table_Indicator::NO_ENTRY && from != Core::Table_Indicator::NO_ENTRY)
        all.GetCell(source, from, cell);
    });
  }
  // The class table is keyed by security id whatever the key kind, so the id serves here and not
  // the translated key.
  return ReadIndicatorCell(*table, id, securityId, value);
}

// Reduces an indicator keyed by event number and entity to one value per security, that of the
// lowest event number, and keeps it as an ordinary class column. It returns without a word when
// anything needed is missing, and the column then stays absent.
void Security::FillFirstEventColumn(int id) {
  if (!TablesComplete() || !gpTableDataManager || m_lSecurityId == INT_MIN)
    return;
  const IndicatorData* indicator = GetIndicator(id);
  // Both parameters must be four-byte integers, because the scan below reads columns 0 and 1 as
  // event number and key in that type.
  if (!indicator || indicator->GetParamCount() != 2 || indicator->paramTypes[0] != Core::dtype_int4 ||
      indicator->paramTypes[1] != Core::dtype_int4)
    return;
  Core::Table_Indicator* table = nullptr;
  // Stops when the column is already there, or when the security belongs to no class with a table.
  if (IsValidIndicator(id, &table) || !table)
    return;
  Core::Table_Indicator events;
  int paramCount = 0;
  if (!gpTableDataManager->GetIndicatorBySecurity(paramCount, id, m_lSecurityId, true, events) || paramCount != 2)
    return;
  const uint32_t source = events.FindIndicatorIndex(static_cast<uint32_t>(id));
  if (source == Core::Table_Indicator::NO_ENTRY)
    return;
  // Each key's lowest event number and the row holding it.
  std::unordered_map<int32_t, std::pair<int32_t, uint32_t>> first;
  for (uint32_t row = 0; row < events.GetRowCount(); ++row) {
    int32_t event = INT_MIN;
    int32_t key = INT_MIN;
    events.GetCell(0, row, event);
    events.GetCell(1, row, key);
    const auto [at, added] = first.try_emplace(key, event, row);
    // Events 3, 1 and 2 of key 500, in this order: 3 is stored, 1 replaces it together with its
    // row, and 2 changes nothing. Of equal numbers the first row stays.
    if (!added && event < at->second.first)
      at->second = {event, row};
  }
  FillClassColumn(*this, *table, *indicator, [&](int32_t key, Core::VariantData& cell) {
    const auto at = first.find(key);
    if (at != first.end())
      events.GetCell(source, at->second.second, cell);
  });
}

// The filling must come first: the plain read fetches only indicators with one parameter, so
// without the column it would find no value for this kind.
int32_t Security::FirstEventDate(int id) {
  FillFirstEventColumn(id);
  return GetIndicateIntValue(id);
}

// Answers the type's no-value where ReadIndicatorValue would answer false. Before the tables are
// complete it neither fetches nor adds a column.
template <class T>
T Security::IndicateValue(int id) {
  T value = IndicatorNoValue<T>();
  if (TablesComplete()) {
    // A type code of the dictionary that no column can hold (BadCast) is no value.
    try {
      // The result needs no test, since the value begins as the no-value.
      FillingRead(id, value);
    } catch (const std::bad_cast&) {
      return IndicatorNoValue<T>();
    }
    return value;
  }
  Core::Table_Indicator* table = nullptr;
  IsValidIndicator(id, &table);
  if (table && m_lSecurityId != INT_MIN)
    ReadIndicatorCell(*table, id, m_lSecurityId, value);
  return value;
}

CString Security::GetIndicateStringValue(int id) { return IndicateValue<CString>(id); }
double Security::GetIndicateDoubleValue(int id) { return IndicateValue<double>(id); }
float Security::GetIndicateFloatValue(int id) { return IndicateValue<float>(id); }
int32_t Security::GetIndicateIntValue(int id) { return IndicateValue<int32_t>(id); }
uint8_t Security::GetIndicateByteValue(int id) { return IndicateValue<uint8_t>(id); }
int16_t Security::GetIndicateShortValue(int id) { return IndicateValue<int16_t>(id); }

// Tells a missing value apart from a real one by its result. It also refuses the id 0, and leaves
// the test for complete tables to FillingRead, which makes it only before a fetch.
template <class T>
bool Security::ReadIndicatorValue(int id, T& value) {
  if (m_lSecurityId == 0 || m_lSecurityId == INT_MIN)
    return false;
  try {
    return FillingRead(id, value);
  } catch (const std::bad_cast&) {
    return false;
  }
}

bool Security::GetIndicatorValue(int id, double& value) { return ReadIndicatorValue(id, value); }
bool Security::GetIndicatorValue(int id, CString& value) { return ReadIndicatorValue(id, value); }

int Security::GetIndicatorId(CString name) {
  // INT_MIN without a manager; GetIndicatorBySecurity refuses that id, so a lookup by name then
  // ends as false.
  return gpTableDataManager ? gpTableDataManager->GetIndicatorIdByName(name) : INT_MIN;
}

IndicatorData* Security::GetIndicator(int id) { return gpIndicator ? gpIndicator->GetIndicator(id) : nullptr; }

bool Security::GetIndicatorBySecurity(Core::Table_Indicator& table, int& paramCount, int id, bool all) {
  return gpTableDataManager && id != INT_MIN &&
         gpTableDataManager->GetIndicatorBySecurity(paramCount, id, m_lSecurityId, all, table);
}

// Drops the parameter count; a caller that must know how the rows are keyed needs
// GetIndicatorBySecurity.
bool Security::GetIndicatorValueAbsoluteTable(int id, Core::Table_Indicator& table) {
  int paramCount = 0;
  return GetIndicatorBySecurity(table, paramCount, id, false);
}

bool Security::GetIndicatorValueAbsoluteTable(CString name, Core::Table_Indicator& table) {
  return GetIndicatorValueAbsoluteTable(GetIndicatorId(name), table);
}

int32_t Security::GetSecurity1IdFromTable() { return GetIndicateIntValue(kSecurity1IdIndicator); }
CString Security::GetSecurityNameFromTable() { return GetIndicateStringValue(kNameIndicator); }
int32_t Security::GetSecurityTypeIdFromTable() { return GetIndicateIntValue(kTypeIdIndicator); }
int32_t Security::GetInstitutionIdFromTable() { return GetIndicateIntValue(kInstitutionIdIndicator); }

int32_t Security::GetBourseIdFromTable() {
  // Decided before any table is read. The order matters for a normal open fund, which is answered
  // here and does not reach the fund column below.
  if (IsFund_Open_Normal() || IsWarrant() || (IsIndex() && IsCN_Market()))
    return GetBourseId_ShangHai();
  return GetIndicateIntValue(IsFund() ? kFundBourseIndicator : kBourseIndicator);
}

int32_t Security::GetIssueDate() { return GetIndicateIntValue(30001085); }
// Funds keep this date under an indicator of their own, as they do for the bourse and the first
// issue date.
int32_t Security::GetListedDate() { return GetIndicateIntValue(IsFund() ? 30001198 : 30001086); }
int32_t Security::GetFirstDateIssueDate() {
  if (IsFund())
    return GetIndicateIntValue(30001196);
  // A stock may have several issues, so its date is that of the lowest event number; the other
  // classes read a plain column.
  return IsStock() ? FirstEventDate(kStockIssueDateIndicator) : GetIndicateIntValue(30000062);
}
// Goes through the event column whatever the class, with no separate indicator for funds as in
// GetFirstDateIssueDate.
int32_t Security::GetFirstDateListedDate() { return FirstEventDate(kIssueListedDateIndicator); }
double Security::GetFirstDateIssuePrice() { return GetIndicateDoubleValue(30000063); }
double Security::GetFirstDateOpen() { return GetIndicateDoubleValue(30000064); }
double Security::GetFirstDateClose() { return GetIndicateDoubleValue(30000065); }
double Security::GetFirstDateHigh() { return GetIndicateDoubleValue(30000066); }
double Security::GetFirstDateLow() { return GetIndicateDoubleValue(30000067); }
double Security::GetFirstDateChange() { return GetIndicateDoubleValue(30000068); }
double Security::GetFirstDateChangepercent() { return GetIndicateDoubleValue(30000069); }
double Security::GetFirstDateVolume() { return GetIndicateDoubleValue(30000070); }
double Security::GetFirstDateAmount() { return GetIndicateDoubleValue(30000071); }
double Security::GetFirstDateTurnover() { return GetIndicateDoubleValue(30000072); }
uint8_t Security::GetABShare() { return GetIndicateByteValue(kABShareIndicator); }

}  // namespace Qn::Data
