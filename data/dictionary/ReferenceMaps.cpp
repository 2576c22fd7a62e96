/*
 * Serves three lookup objects, each a function-local static whose constructor calls Load, so the
 * first GetInstance reads the file and later calls just return the object. Loading goes through
 * ReadList, and for the two id-keyed maps also through LoadPairs. Lookups work on memory alone and
 * never start a read.
 */
#include "data/dictionary/ReferenceMaps.h"

#include <algorithm>
#include <string>

#include "data/dictionary/CodeTableRecords.h"
#include "data/dictionary/ExFileBody.h"

namespace Qn::Data {

namespace {

// The whole records of the list's file; none when it cannot be read.
template <class Record>
std::vector<Record> ReadList(int32_t kind, int32_t id) {
  std::string body;
  // A failed read becomes an empty vector, so the callers need no failure path of their own.
  return ReadExFileBody(kind, id, kReferenceListAttempts, body) ? WholeRecords<Record>(body) : std::vector<Record>{};
}

// Fills the map from the file's {id, value} records, the first of an id kept.
template <class Value>
void LoadPairs(std::unordered_map<int32_t, Value>& map, int32_t kind, int32_t id) {
  // Emptied before the read, so a failed reload drops the old pairs too. Of the records {5, 10}
  // and {5, 20}, try_emplace keeps 10.
  map.clear();
  for (const DataFileListITI& record : ReadList<DataFileListITI>(kind, id))
    map.try_emplace(record.id, static_cast<Value>(record.value));
}

}  // namespace

FundNV2MasterMap* FundNV2MasterMap::GetInstance() {
  static FundNV2MasterMap map;
  return &map;
}

int FundNV2MasterMap::GetMasterId(int fundId) const {
  const auto found = m_masters.find(fundId);
  return found == m_masters.end() ? -1 : found->second;
}

void FundNV2MasterMap::Load() { LoadPairs(m_masters, kFileKind, kFileId); }

CurrencyFundTypeMap* CurrencyFundTypeMap::GetInstance() {
  static CurrencyFundTypeMap map;
  return &map;
}

bool CurrencyFundTypeMap::IsFundNetValue(int fundId) const {
  return std::find(m_funds.begin(), m_funds.end(), fundId) != m_funds.end();
}

void CurrencyFundTypeMap::Load() { m_funds = ReadList<int32_t>(kFileKind, kFileId); }

SecurityExtentInfo* SecurityExtentInfo::GetInstance() {
  static SecurityExtentInfo map;
  return &map;
}

bool SecurityExtentInfo::TestFlag(int id, uint32_t mask) const {
  uint32_t flags = 0;
  // An unlisted id passes before the flags are looked at. With flags 5, mask 4 passes (5 & 4 is
  // 4), but mask 6 fails (5 & 6 is 4), since all its bits must be set.
  return !_GetExtentData(id, flags) || (flags & mask) == mask;
}

bool SecurityExtentInfo::_GetExtentData(int id, uint32_t& flags) const {
  const auto found = m_flags.find(id);
  if (found == m_flags.end())
    return false;
  flags = found->second;
  return true;
}

void SecurityExtentInfo::Load() { LoadPairs(m_flags, kFileKind, kFileId); }

}  // namespace Qn::Data
