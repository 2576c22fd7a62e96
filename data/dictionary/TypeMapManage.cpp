/*
 * Loads numbered code tables on demand and looks them up under one lock. A public method takes the
 * lock, then Text or Int checks the table's shape and has CreateDataFileMap make the object on
 * first use, and the private GetData or AddRecords reads its records. Table pointers stay owned by
 * the two maps, and ClearDataFileMap frees them, so they must not be used outside the lock.
 */
#include "data/dictionary/TypeMapManage.h"

#include <algorithm>
#include <climits>
#include <new>

#include "data/records/FieldText.h"

namespace Qn::Data {

namespace {

// This list takes precedence over the text range: 33 is int-to-int, 34 is text, 74 is int-to-int
// although it lies above 61, and 62 is neither.
constexpr int kIntTables[] = {26, 28, 33, 36, 37, 38, 41, 43, 44, 45, 47, 48, 49, 56, 57, 74};
constexpr int kLastTextTable = 61;

CString NameOf(const DataFileListITS& record) {
  CString name = FieldText(record.name, DataFileListITS::kNameSize);
  name.Trim();
  return name;
}

// Creates and loads a table's object into the map, which keeps it whatever the load did.
template <class Table>
bool Create(std::unordered_map<int, std::unique_ptr<Table>>& tables, int table) {
  // An existing object answers true even if its first load failed. So the query that creates a
  // table fails when the load does, while a later query gets the object and can have it try again.
  std::unique_ptr<Table>& file = tables[table];
  if (file)
    return true;
  file.reset(new (std::nothrow) Table);
  if (!file) {
    tables.erase(table);
    return false;
  }
  return file->Load(true, true, table, TypeMapManage::kCodeTableKind);
}

// Adds (id, value of the record) for every record of the table to the map; ids already there keep theirs.
template <class Table, class Map, class ValueOf>
void AddRecords(Table* file, Map& out, ValueOf valueOf) {
  // A null table leaves the caller's map as it was, which is how a wrong number or a failed first
  // load shows in the two bulk queries.
  if (!file)
    return;
  file->EnsureLoaded();
  for (int32_t i = 0; i < file->count; ++i)
    if (const auto* record = file->GetDataByIndex(i))
      out.try_emplace(record->id, valueOf(*record));
}

}  // namespace

TypeMapManage* TypeMapManage::GetInstance() {
  static TypeMapManage instance;
  return &instance;
}

bool TypeMapManage::IsInt2Int(int table) {
  return std::find(std::begin(kIntTables), std::end(kIntTables), table) != std::end(kIntTables);
}

bool TypeMapManage::IsInt2String(int table) { return table >= 0 && table <= kLastTextTable && !IsInt2Int(table); }

bool TypeMapManage::CreateDataFileMap(int table) {
  if (IsInt2String(table))
    return Create(m_textTables, table);
  if (IsInt2Int(table))
    return Create(m_intTables, table);
  // A number of neither shape counts as success with nothing created, so this answer alone does
  // not prove that a table exists.
  return true;
}

TypeMapManage::TextTable* TypeMapManage::Text(int table) {
  // The shape is tested first, so that a text query for an int-to-int number such as 33 does not
  // load that table for nothing.
  if (!IsInt2String(table) || !CreateDataFileMap(table))
    return nullptr;
  const auto found = m_textTables.find(table);
  return found == m_textTables.end() ? nullptr : found->second.get();
}

TypeMapManage::IntTable* TypeMapManage::Int(int table) {
  if (!IsInt2Int(table) || !CreateDataFileMap(table))
    return nullptr;
  const auto found = m_intTables.find(table);
  return found == m_intTables.end() ? nullptr : found->second.get();
}

void TypeMapManage::GetTypeMap(int table, std::map<int, CString>& out) {
  const std::lock_guard lock(m_lock);
  AddRecords(Text(table), out, NameOf);
}

CString TypeMapManage::GetDatByID(int table, int id) {
  const std::lock_guard lock(m_lock);
  // The mutex is not recursive, so shared work sits in private methods that take no lock. Calling
  // a public method from here would lock it twice.
  return GetData(table, id);
}

CString TypeMapManage::GetData(int table, int id) {
  TextTable* file = Text(table);
  const DataFileListITS* record = file ? file->GetDataByID(id) : nullptr;
  return record ? NameOf(*record) : CString();
}

void TypeMapManage::GetTypeMapITI(int table, std::map<int, int>& out) {
  const std::lock_guard lock(m_lock);
  // Results land in a map sorted by id, so the file's order is lost to the caller.
  AddRecords(Int(table), out, [](const DataFileListITI& record) { return record.value; });
}

int TypeMapManage::GetValueByIDITI(int table, int id) {
  const std::lock_guard lock(m_lock);
  return GetData(table, id, true);
}

int TypeMapManage::GetIDByValueITI(int table, int value) {
  const std::lock_guard lock(m_lock);
  return GetData(table, value, false);
}

int TypeMapManage::GetData(int table, int key, bool byId) {
  IntTable* file = Int(table);
  if (!file)
    return INT_MIN;
  // The flag picks the direction. With records {1, 5} and {2, 5}, key 2 by id gives 5, while key 5
  // by value gives 1, the first match.
  if (byId) {
    const DataFileListITI* record = file->GetDataByID(key);
    return record ? record->value : INT_MIN;
  }
  // The scan reads the records directly, so the table must be loaded before count is used.
  file->EnsureLoaded();
  for (int32_t i = 0; i < file->count; ++i)
    if (file->records[i].value == key)
      return file->records[i].id;
  return INT_MIN;
}

bool TypeMapManage::ClearDataFileMap() {
  // Takes the lock itself, so it must not be called from a method that already holds it.
  const std::lock_guard lock(m_lock);
  m_textTables.clear();
  m_intTables.clear();
  return true;
}

}  // namespace Qn::Data
