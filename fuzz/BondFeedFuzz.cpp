// The convertible-bond feed as a mission reads it: any bytes. A body of whole
// 12-byte records fills the cache with each record findable by its id; any
// other body leaves the cache empty.
#include <cstdint>
#include <cstring>
#include <span>

#include "data/missions/BondValuationCache.h"
#include "data/missions/MissionPacket.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Qn::Data;
  const std::span<const uint8_t> body(data, size);
  BondValuationCache cache;
  if (IsWholeRecords(static_cast<int64_t>(size), sizeof(BondValuation)))
    cache.Load(body);
  const auto count = static_cast<int32_t>(size / sizeof(BondValuation));
  if (!IsWholeRecords(static_cast<int64_t>(size), sizeof(BondValuation)) || count == 0) {
    FUZZ_CHECK(cache.Count() == 0, "a body of no whole records filled the cache");
    return 0;
  }
  FUZZ_CHECK(cache.Count() == count, "a record was lost or made up");
  for (int32_t i = 0; i < count; ++i) {
    BondValuation record{};
    std::memcpy(&record, data + static_cast<size_t>(i) * sizeof record, sizeof record);
    BondValuation found{};
    FUZZ_CHECK(cache.Find(record.securityId, found), "a record cannot be found by its id");
    FUZZ_CHECK(found.securityId == record.securityId, "a record found under another id");
  }
  return 0;
}
