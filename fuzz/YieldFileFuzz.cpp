// The money-market yield file's reader on outside bytes, the whole file with
// its head: one point per whole record, each the record's own fields, and
// no point from a record the file cuts short.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "marketview/shared/FundDataFiles.h"
#include "marketview/yieldchart/YieldFile.h"

namespace {

template <class T>
T FieldAt(std::string_view file, size_t offset) {
  T value;
  std::memcpy(&value, file.data() + offset, sizeof value);
  return value;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  using namespace Qn::MarketView;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const std::vector<YieldPoint> points = ParseYieldFile(file);
  const size_t records = file.size() > kExFileHeadSize ? (file.size() - kExFileHeadSize) / kYieldRecordSize : 0;
  FUZZ_CHECK(points.size() == records, "not one point per whole record");
  for (size_t i = 0; i < points.size(); ++i) {
    const size_t at = kExFileHeadSize + i * kYieldRecordSize;
    FUZZ_CHECK(at + kYieldRecordSize <= file.size(), "a point past the end");
    FUZZ_CHECK(points[i].date == FieldAt<int32_t>(file, at + 4), "a date from elsewhere");
    FUZZ_CHECK(SameBits(points[i].values[0], FieldAt<double>(file, at + 8)) &&
                   SameBits(points[i].values[1], FieldAt<double>(file, at + 16)),
               "a value from elsewhere");
  }
  return 0;
}
