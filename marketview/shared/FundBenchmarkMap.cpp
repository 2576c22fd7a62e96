#include "marketview/shared/FundBenchmarkMap.h"

#include <cstring>
#include <string>

#include "marketview/shared/FundDataFiles.h"

namespace Qn::MarketView {

std::map<int32_t, int32_t> ParseBenchmarkFile(std::string_view bytes) {
  std::map<int32_t, int32_t> map;
  if (bytes.size() <= kExFileHeadSize || bytes.size() % 2 != 0)
    return map;
  // Whole pairs only: a pair the file cuts short is not half read.
  for (size_t at = kExFileHeadSize; bytes.size() - at >= 8; at += 8) {
    int32_t fundId;
    int32_t benchmarkId;
    std::memcpy(&fundId, bytes.data() + at, 4);
    std::memcpy(&benchmarkId, bytes.data() + at + 4, 4);
    map.emplace(fundId, benchmarkId);
  }
  return map;
}

int32_t GetFundBenchmarkId(int32_t fundId) {
  // Built on the first question of the process and kept to its end.
  static const std::map<int32_t, int32_t> map = [] {
    std::string bytes;
    ReadWholeFile(AskExFilePath(kCodeTableKind, kBenchmarkTableId), bytes);
    return ParseBenchmarkFile(bytes);
  }();
  const auto found = map.find(fundId);
  return found == map.end() ? 0 : found->second;
}

}  // namespace Qn::MarketView
