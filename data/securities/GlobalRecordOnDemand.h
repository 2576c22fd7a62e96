#pragma once
// A security's record in a global file. Securities of any thread ask, and
// the first lookup of a kind loads the slot's file, so each kind's lookups
// run one at a time.
#include <climits>
#include <cstdint>
#include <mutex>
#include <type_traits>
#include <utility>

#include "data/datafile/GlobalDataFiles.h"
#include "data/datafile/GlobalDataSources.h"
#include "data/securities/Security.h"

namespace Qn::Data {

// Recursive: a slot's loader may look a record of the same kind up.
template <int Kind>
std::recursive_mutex& GlobalSlotLock() {
  static std::recursive_mutex lock;
  return lock;
}

// The record of `key` (INT_MIN: `ownId`) in the slot start-up made; null
// while the slot is empty, or when the file cannot be loaded or holds no
// record of the key.
template <int Kind>
auto* GlobalRecord(int32_t key, int32_t ownId) {
  using File = typename GlobalDataFileOf<Kind>::type;
  std::remove_pointer_t<decltype(std::declval<File>().records)>* record = nullptr;
  const std::lock_guard hold(GlobalSlotLock<Kind>());
  GetGlobalRecord<Kind>(key, ownId, Security::LoadGlobalData, record);
  return record;
}

// The same for a slot that start-up does not make: it is made on first use
// (unless its kind is switched off).
template <int Kind>
auto* GlobalRecordOnDemand(int32_t id) {
  const std::lock_guard hold(GlobalSlotLock<Kind>());
  CreateGlobalDataFile(tag_GlobalData_type{Kind});
  return GlobalRecord<Kind>(id, id);
}

}  // namespace Qn::Data
