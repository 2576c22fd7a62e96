// K-line bars parsed from the engine's bytes: a head of 32 bytes, then whole
// 48-byte bars. The bars are those bytes, a cut bar is not read, and dates
// are looked up inside the bars only.
#include <cstdint>
#include <cstring>

#include "data/datafile/DataFileHisTradeData.h"
#include "data/records/HisTradeRecords.h"
#include "driver/engine/FileHeads.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Bar = Qn::Data::HisTradeData;
  DataFileHisTradeData<blk_KLine_File_Header, Bar> bars;
  bars.pathOnly = true;
  bars.buildMaps = size % 2 == 0;
  const size_t whole = size > sizeof(blk_KLine_File_Header) ? (size - sizeof(blk_KLine_File_Header)) / sizeof(Bar) : 0;
  const bool loads = bars.ParseKLineBytes(data, size);
  FUZZ_CHECK(loads == (whole > 0), "bars loaded from bytes without a whole bar, or refused with one");
  if (!loads) return 0;
  FUZZ_CHECK(static_cast<size_t>(bars.count) == whole, "the bar count");
  FUZZ_CHECK(std::memcmp(bars.records, data + sizeof(blk_KLine_File_Header), whole * sizeof(Bar)) == 0,
             "the bars are the bytes after the head");
  for (int32_t i = 0; i < bars.count && i < 64; ++i) {
    const int32_t date = bars.GetKeyByIndex(i);
    for (const int32_t asked : {date - 1, date, date + 1}) {
      const int32_t index = bars.GetIndexByDate(asked);
      FUZZ_CHECK(index >= 0 && index < bars.count, "a date's index outside the bars");
    }
  }
  return 0;
}
