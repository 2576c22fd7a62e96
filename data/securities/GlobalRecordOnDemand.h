#pragma once
// A security's record in a global file that start-up does not create: the
// slot is made and its file loaded on first use. Securities of any thread
// ask, so each kind's lookups run one at a time.
#include <climits>
#include <cstdint>
#include <mutex>
#include <type_traits>
#include <utility>

#include "data/datafile/GlobalDataFiles.h"
#include "data/datafile/GlobalDataSources.h"

namespace Qn::Data {

// The record of `id` in the global file of the kind; null when the kind is
// switched off, the file cannot be loaded or holds no record of the id.
template <int Kind>
auto* GlobalRecordOnDemand(int32_t id) {
  static std::mutex lookups;
  const std::lock_guard hold(lookups);
  CreateGlobalDataFile(tag_GlobalData_type{Kind});
  using File = typename GlobalDataFileOf<Kind>::type;
  std::remove_pointer_t<decltype(std::declval<File>().records)>* record = nullptr;
  GetGlobalRecord<Kind>(id, id, LoadGlobalDataFile, record);
  return record;
}

}  // namespace Qn::Data
