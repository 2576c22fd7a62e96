// The global record blocks on outside bytes: the first byte picks the block
// (price limits or fund growth), the rest is the reply (a 20-byte head whose
// first int32 counts the records, then the records). A block is taken only
// whole: the price limits are applied and the fund growth gives one entry
// per record exactly when count x record size is the body's length.
#include <cstdint>
#include <cstring>
#include <vector>

#include "data/dictionary/SecurityCodeMap.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/RecordBlocks.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  // An empty registry: every code is unknown, so no security is touched.
  Qn::Data::gpSecurityCodeMap = new Qn::Data::SecurityCodeMap;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20))
    return 0;
  const bool limits = data[0] % 2 == 0;
  Qn::Data::RecordBlockHead head;
  std::vector<uint8_t> body;
  int32_t count = 0;
  if (size - 1 >= 4)
    std::memcpy(&count, data + 1, sizeof count);
  const bool split = Qn::Data::SplitRecordBlock(data + 1, size - 1, head, body);
  FUZZ_CHECK(split == (size - 1 > 20 && count >= 1), "a reply split against its head");
  if (!split)
    return 0;
  FUZZ_CHECK(body.size() == size - 21, "a body that is not the reply after its head");
  const size_t record = limits ? sizeof(Qn::Data::PriceLimitRecord) : sizeof(Qn::Data::FundGrowthRecord);
  const bool whole = static_cast<uint64_t>(count) * record == body.size();
  if (limits) {
    FUZZ_CHECK(Qn::Data::ApplyPriceLimits(head, body) == whole, "a price-limit block taken in part");
  } else {
    const std::vector<Qn::Data::FundGrowthEntry> entries = Qn::Data::ReadFundGrowth(head, body);
    FUZZ_CHECK(entries.size() == (whole ? static_cast<size_t>(count) : 0u), "fund growth entries not one per record");
    for (const Qn::Data::FundGrowthEntry& entry : entries)
      FUZZ_CHECK(entry.securityId == -1, "an unknown code with a security id");
  }
  return 0;
}
