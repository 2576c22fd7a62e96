// A past day's ".deal" history file on outside bytes: taken only as a whole
// number of 24-byte records, and then holding at most that many.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/securities/HisTradeDetail.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/PathConvert.h"
#include "profile/SystemPath.h"

namespace {

constexpr int32_t kCustomIndex = 4998600;
// The date in yyyymmdd form; the input's path spells the same day as folders 2026, 12 and 11, so
// the two change together.
constexpr int32_t kDay = 20261211;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QN_HOME", StartDriverForFuzzing().Linux("").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20))
    return 0;
  const CString path = Qn::Core::SystemPath::GetInstance()->GetHisRealPath() +
                       FormatString(u"\\2026\\12\\11\\%d\\%d.deal", kCustomIndex, kCustomIndex);
  const std::filesystem::path file = ToLinuxPath(path.GetString());
  // An output stream creates no folders, so they must exist before it opens the file.
  std::filesystem::create_directories(file.parent_path());
  // The stream is a temporary, flushed and closed when this statement ends, so the load below sees
  // the whole input.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                               static_cast<std::streamsize>(size));
  Qn::Data::HisTradeDetail history;
  const bool loaded = history.Load(kCustomIndex, kDay, true, false);
  // An empty file counts as whole and must load; 48 bytes must load too, 50 must not.
  FUZZ_CHECK(loaded == (size % 24 == 0), "whole records only");
  // A refused file must leave no records at all.
  FUZZ_CHECK(history.GetDetail()->GetTrdaeDetailDataCount() <= static_cast<int>(loaded ? size / 24 : 0),
             "no more records than the file holds");
  return 0;
}
