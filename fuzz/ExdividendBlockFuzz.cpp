// A security's ex-dividend block on outside bytes: an int32 count, then the
// block. It is taken only when its length is count x 20, and then replaces
// every event held.
#include <cstdint>
#include <cstring>

#include "data/datafile/DataFileNormal.h"
#include "data/records/Exdividend.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Qn::Data::ExdividendData;
  using Qn::Data::ExdividendDataFile;
  // The count needs four bytes, and without them size - 4 would wrap around; the upper limit keeps
  // the length within int32.
  if (size < 4 || size > (1u << 20)) return 0;
  int32_t count;
  std::memcpy(&count, data, sizeof count);
  const uint8_t* block = data + 4;
  const auto bytes = static_cast<int32_t>(size - 4);
  DataFileNormal<blk_QnExFile_FileHead, ExdividendData> events;
  events.pathOnly = true;
  // One known event goes in first, so that a refused block can be shown to leave it in place.
  const ExdividendDataFile held{1, 10.0, 9.5};
  FUZZ_CHECK(Qn::Data::FillExdividendData(events, &held, 1, sizeof held), "one event refused");
  const bool taken = Qn::Data::FillExdividendData(events, block, count, bytes);
  // The product is taken in 64 bits: a count of 214748365 times 20 is 4294967300, which cut to 32
  // bits would be 4 and match a four-byte block.
  FUZZ_CHECK(taken == (count >= 1 && static_cast<int64_t>(count) * 20 == bytes), "the block length rule");
  if (!taken) {
    FUZZ_CHECK(events.count == 1 && events.records[0].date == 1, "a refused block changed the events");
    return 0;
  }
  FUZZ_CHECK(events.count == count && events.loaded, "the event count");
  for (int32_t i = 0; i < count; ++i) {
    ExdividendDataFile delivered;
    // Copied out because the block starts at any address in the input and may not be aligned for
    // the struct.
    std::memcpy(&delivered, block + static_cast<size_t>(i) * sizeof delivered, sizeof delivered);
    FUZZ_CHECK(std::memcmp(&events.records[i], &delivered, sizeof delivered) == 0, "an event is not the block's");
    FUZZ_CHECK(events.records[i].mark == 0 && events.records[i].description[0] == 0, "an event came with a text");
  }
  for (int32_t i = 0; i < count && i < 64; ++i) {
    // Events may share a key, so the index found need not be i, only lie among the events.
    const int32_t index = events.GetIndexByID(events.GetKeyByIndex(i));
    FUZZ_CHECK(index >= 0 && index < events.count, "an event's index outside the events");
  }
  return 0;
}
