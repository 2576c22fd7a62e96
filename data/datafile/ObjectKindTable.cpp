/*
 * Reads fixed-size records from disk into a map keyed by kind, then finds an id's kind by testing
 * the ranges in ascending kind number. The queries go through LoadUnlessLoaded first, so a failed
 * load is tried again by the next query. The free functions at the end forward to the one shared
 * instance.
 */
#include "data/datafile/ObjectKindTable.h"

#include <cstring>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "data/datafile/DataFileIO.h"
#include "data/records/FieldText.h"

namespace Qn::Data {

namespace {

std::unique_ptr<ObjectKindTable> g_table;

int32_t Int32At(const unsigned char* at) {
  int32_t value;
  // Copying the bytes avoids reading an int32 through a pointer to another type; the value is
  // taken in the machine's own byte order.
  std::memcpy(&value, at, sizeof value);
  return value;
}

}  // namespace

bool ObjectKindTable::Load() {
  CFile file;
  if (!OpenShared(file, path))
    return false;
  const int64_t length = FileLength(file);
  if (length < 0 || length > kLargestDataFile)
    return false;
  // Rounds down to whole records: a 700-byte file gives 700 / 316 = 2 records, so 632 bytes are
  // read.
  const int64_t bytes = length / static_cast<int64_t>(kRecordSize) * static_cast<int64_t>(kRecordSize);
  std::vector<unsigned char> data(static_cast<size_t>(bytes));
  // The whole file is in memory before either map is touched, so a short read leaves the table as
  // it was.
  if (ReadBytes(file, data.data(), bytes) != bytes)
    return false;
  for (size_t at = 0; at < data.size(); at += kRecordSize) {
    const unsigned char* record = data.data() + at;
    const char* name = reinterpret_cast<const char*>(record + 4);
    Entry entry{FieldText(name, kNameSize), Int32At(record + 304),
                Int32At(record + 308), Int32At(record + 312)};
    const int32_t kind = Int32At(record);
    // The name must be used here, before the next line moves the entry away. A kind that occurs
    // twice keeps its later record.
    names[entry.name.Str()] = kind;
    kinds[kind] = std::move(entry);
  }
  loaded = true;
  // Raised after the flag is set, so a handler that queries the table does not start another load.
  Core::EventDispatcher::GetInstance()->Stimulate(DATA_GLOBALINDEX_LOADED, 0, 0, 0);
  return true;
}

void ObjectKindTable::Clear() {
  kinds.clear();
  names.clear();
}

void ObjectKindTable::LoadUnlessLoaded() {
  if (loaded)
    return;
  Clear();
  Load();
}

int32_t ObjectKindTable::GetKind(int32_t id, bool skipKind5) {
  LoadUnlessLoaded();
  LoadUnlessLoaded();
  const int32_t listed = static_cast<int32_t>(kinds.size());
  for (int32_t k = 1; k <= listed; ++k) {
    const auto found = kinds.find(k);
    if (found == kinds.end() || (skipKind5 && k == 5))
      continue;
    // Both ends belong to the range: with lowest 100 and highest 199, the ids 100 and 199 both
    // match.
    if (found->second.lowest <= id && id <= found->second.highest)
      return k;
  }
  return 0;
}

int32_t ObjectKindTable::GetKindCount() {
  LoadUnlessLoaded();
  LoadUnlessLoaded();
  return static_cast<int32_t>(kinds.size());
}

CString ObjectKindTable::GetKindName(int32_t kind) {
  LoadUnlessLoaded();
  const auto found = kinds.find(kind);
  return found == kinds.end() ? CString() : found->second.name;
}

int32_t ObjectKindTable::GetKindValue(int32_t id) {
  LoadUnlessLoaded();
  const int32_t kind = GetKind(id, true);
  // A nonzero kind was just found in the map by GetKind, so the subscript cannot insert a blank
  // entry here.
  return kind == 0 ? 0 : kinds[kind].value;
}

ObjectKindTable* ObjectKindTable::GetInstance() { return g_table.get(); }

ObjectKindTable* ObjectKindTable::CreateInstance() {
  if (!g_table)
    g_table = std::make_unique<ObjectKindTable>();
  return g_table.get();
}

void ObjectKindTable::DeleteInstance() { g_table.reset(); }

CString GetKindName(int32_t kind) {
  ObjectKindTable* table = ObjectKindTable::GetInstance();
  return table ? table->GetKindName(kind) : CString();
}

int32_t GetKindValue(int32_t id) {
  ObjectKindTable* table = ObjectKindTable::GetInstance();
  return table ? table->GetKindValue(id) : 0;
}

}  // namespace Qn::Data
