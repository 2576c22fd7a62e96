/*
 * Builds two hash maps, code to id and name to id, and answers the reverse questions from the data
 * files' own records. Build takes the base-info records first, then LoadCustomIndex adds the
 * custom indices, and the event goes out last so that its listeners find both. Each newly accepted
 * id also passes through EnsureObject, which has the object store create what it lacks. Build does
 * not empty the maps: without a Clear before it, codes already held keep their ids.
 */
#include "data/dictionary/SecurityCodeMap.h"

#include "core/events/EventDispatcher.h"
#include "data/datafile/GlobalDataFiles.h"
#include "data/datafile/GlobalDataSources.h"
#include "data/securities/SecurityIds.h"

namespace Qn::Data {

namespace {

SecurityObjectStore* g_store = nullptr;

void EnsureObject(int32_t id) {
  // With no store set the registry still fills its maps, only without objects.
  if (!g_store || g_store->HasSecurity(id))
    return;
  // The reference indices' objects load their trade history when made.
  bool reference = false;
  for (const int32_t index : kReferenceIndices)
    reference = reference || id == index;
  g_store->CreateSecurity(id, reference);
}

// Ids below 1 name no record (key 0 would give a file's first record).
template <int Kind>
auto* RecordOf(int id) {
  auto* file = GetGlobalDataFile<Kind>();
  return file && id >= 1 ? file->GetDataByID(id) : nullptr;
}

}  // namespace

void SecurityCodeMap::SetObjectStore(SecurityObjectStore* store) { g_store = store; }

SecurityObjectStore* SecurityCodeMap::GetObjectStore() { return g_store; }

bool SecurityCodeMap::Build() {
  auto* file = GetGlobalDataFile<1>();
  if (!file)
    return false;
  file->EnsureLoaded();
  codes.reserve(codes.size() + static_cast<size_t>(file->count));
  names.reserve(names.size() + static_cast<size_t>(file->count));
  for (int32_t i = 0; i < file->count; ++i) {
    const ObjectMapInfo* record = file->GetDataByIndex(i);
    const int32_t id = record->securityId;
    if (id < 1)
      continue;
    const CString code = record->Code();
    if (code.IsEmpty())
      continue;
    // For a code already held with a valid id, the whole record is skipped, its name and object
    // included. Records (A, 10) and (A, 20) leave A at 10, and the name of 20 is not entered.
    const auto [entry, added] = codes.try_emplace(code.Str(), id);
    if (!added && entry->second >= 1)
      continue;
    entry->second = id;
    // Different codes may share a name; here the later record overwrites the earlier id.
    names.insert_or_assign(record->Name().Str(), id);
    EnsureObject(id);
  }
  built = true;
  // The answer is not used: Build succeeds even when the custom-index file object does not exist.
  LoadCustomIndex();
  if (!noEvent)
    Core::EventDispatcher::GetInstance()->Stimulate(DATA_SECURITY_LOADED, 0, 0, 0);
  return true;
}

bool SecurityCodeMap::LoadCustomIndex() {
  auto* file = GetGlobalDataFile<7>();
  if (!file)
    return false;
  // Dropping the flag and calling Load directly makes this a fresh read even if the file was
  // loaded before.
  file->loaded = false;
  const GlobalDataSource& source = *GlobalDataSourceOf(tag_GlobalData_type{7});
  file->Load(SystemDataFile(source.systemFile), source.hasHead);
  for (int32_t i = 0; i < file->count; ++i) {
    const int32_t id = file->GetDataByIndex(i)->indexId;
    // Codes from the base-info file are already in the map during Build, so they win over a custom
    // index of the same code. Indices enter only the code map, so GetSecurityIdByName does not
    // find them.
    if (!codes.try_emplace(IndexSearch::CodeOf(id).Str(), id).second)
      continue;
    EnsureObject(id);
  }
  return true;
}

int SecurityCodeMap::GetIdByCode(CString code) const {
  // The parameter is a copy, so the caller's text keeps its case.
  code.MakeUpper();
  const auto found = codes.find(code.Str());
  return found == codes.end() ? -1 : found->second;
}

int SecurityCodeMap::GetSecurityIdByName(const CString& name) const {
  const auto found = names.find(name.Str());
  return found == names.end() ? -1 : found->second;
}

CString SecurityCodeMap::GetCode(int id, bool withSuffix) const {
  // Read from the file records and not from the maps, so Remove and Clear do not change what
  // GetCode and GetName answer.
  if (const ObjectMapInfo* record = RecordOf<1>(id))
    return record->Code(withSuffix);
  if (!RecordOf<7>(id))
    return {};
  return withSuffix ? IndexSearch::CodeOf(id) : WithoutMarketSuffix(IndexSearch::CodeOf(id));
}

CString SecurityCodeMap::GetName(int id) const {
  CString name;
  if (const ObjectMapInfo* record = RecordOf<1>(id))
    name = record->Name();
  else if (const IndexSearch* index = RecordOf<7>(id))
    name = index->Name();
  name.Trim();
  return name;
}

void SecurityCodeMap::Remove(int id) { codes.erase(IndexSearch::CodeOf(id).Str()); }

void SecurityCodeMap::Clear() {
  codes.clear();
  names.clear();
}

}  // namespace Qn::Data
