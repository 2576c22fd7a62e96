// The update indexes on outside bytes, read as each of the eight kinds and as
// an intraday-history index. An index is taken only when its head describes
// its length exactly; a taken one holds the first entry of every key, and a
// refused one leaves the index held before as it was.
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "driver/engine/UpdateIndex.h"
#include "fuzz/FuzzCheck.h"

namespace {

using namespace Qn::Drive::Engine;

template <class Entry>
void CheckIndex(const uint8_t* data, size_t size) {
  // A held index with one entry that no input can remove by failing.
  const Entry marker{};
  UpdateIndex<Entry> index;
  const int32_t held[] = {12 + static_cast<int32_t>(sizeof(Entry)), 1, 77};
  std::vector<uint8_t> heldBytes(sizeof held + sizeof(Entry));
  std::memcpy(heldBytes.data(), held, sizeof held);
  std::memcpy(heldBytes.data() + sizeof held, &marker, sizeof marker);
  FUZZ_CHECK(UpdateIndex<Entry>::Parse(heldBytes.data(), heldBytes.size(), index), "a whole index was refused");

  if (!UpdateIndex<Entry>::Parse(data, size, index)) {
    FUZZ_CHECK(index.Version() == 77 && index.Count() == 1, "a refused index changed the index held");
    return;
  }
  UpdateIndexHead head;
  std::memcpy(&head, data, sizeof head);
  FUZZ_CHECK(head.count >= 0 && sizeof head + uint64_t(head.count) * sizeof(Entry) == size,
             "an index was taken whose count does not describe its length");
  FUZZ_CHECK(uint64_t(head.totalLength) == size, "an index was taken whose totalLength is not its length");
  FUZZ_CHECK(index.Version() == head.version && index.Count() <= size_t(head.count), "the index holds other entries");
  std::unordered_map<int32_t, Entry> first;
  int32_t version = 0;
  ForEachIndexEntry<Entry>(data, size, version, [&](const Entry& entry) { first.try_emplace(entry.Key(), entry); });
  FUZZ_CHECK(first.size() == index.Count(), "the index holds another number of keys");
  for (const auto& [key, entry] : first) {
    const Entry* found = index.Find(key);
    FUZZ_CHECK(found && std::memcmp(found, &entry, sizeof entry) == 0, "a key does not hold its first entry");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckIndex<ExIndexEntry>(data, size);
  CheckIndex<KindIndexEntry>(data, size);
  CheckIndex<KLineIndexEntry>(data, size);
  CheckIndex<XmlIndexEntry>(data, size);
  CheckIndex<MenuIndexEntry>(data, size);
  CheckIndex<PFIndexEntry>(data, size);
  CheckIndex<TabUpdateIndexEntry>(data, size);
  CheckIndex<TableIndexEntry>(data, size);
  std::vector<int32_t> dates;
  if (ParseIntradayIndex(data, size, dates))
    FUZZ_CHECK(size > 0 && dates.size() * sizeof(int32_t) == size, "an intraday index was taken with a broken date");
  return 0;
}
