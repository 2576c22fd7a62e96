// Daily bars from a fund's NAV records on outside bytes, read as whole
// records: every index yields a bar of a record of the file (the first for an
// index outside them), cleared besides the NAV's fields, and no records a zero bar.
#include <cstdint>
#include <cstring>

#include "data/datafile/DataFileNormal.h"
#include "data/records/FundRules.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartDriverForFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Qn::Data::FundNetValueData;
  using Qn::Data::HisTradeData;
  if (size > (1u << 16)) return 0;
  const auto count = static_cast<int32_t>(size / sizeof(FundNetValueData));
  DataFileNormal<blk_QnExFile_FileHead, FundNetValueData> navs;
  navs.pathOnly = true;
  if (count > 0) FUZZ_CHECK(navs.Parse(count, data, false), "whole records refused");
  for (int32_t index = -2; index <= count + 1 && index < 64; ++index) {
    HisTradeData bar;
    std::memset(&bar, 0x5A, sizeof bar);
    Qn::Data::FillBarFromNav(navs, index, bar);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&bar);
    FUZZ_CHECK(bar.volume == 0 && bytes[40] == 0 && bytes[47] == 0, "a bar field left uncleared");
    if (count == 0) {
      FUZZ_CHECK(bar.date == 0 && bar.amount == 0, "a bar without records");
      continue;
    }
    const FundNetValueData& own = navs.records[index >= 0 && index < count ? index : 0];
    FUZZ_CHECK(bar.date == own.date, "the bar of another record");
    const float nav = static_cast<float>(own.unitNav);
    FUZZ_CHECK(std::memcmp(&bar.close, &nav, sizeof nav) == 0, "the close is not the NAV");
  }
  return 0;
}
