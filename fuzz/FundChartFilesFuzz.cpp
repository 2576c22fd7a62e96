// The fund chart's four byte readers on outside bytes; the first byte picks
// the reader (NAV, post dates, tenures, benchmark pairs), the rest is the
// whole file, head included. None reads past the end, and each keeps only
// whole records.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "marketview/shared/FundBenchmarkMap.h"
#include "marketview/shared/FundChartFormat.h"
#include "marketview/shared/FundDataFiles.h"
#include "marketview/shared/FundManagerJobs.h"

namespace {

using namespace Qn::MarketView;

size_t WholeRecords(std::string_view file, size_t recordSize) {
  return file.size() > kExFileHeadSize ? (file.size() - kExFileHeadSize) / recordSize : 0;
}

int32_t DateAt(std::string_view file, size_t offset) {
  int32_t date;
  std::memcpy(&date, file.data() + offset, sizeof date);
  return date;
}

void CheckNav(std::string_view file) {
  std::vector<NavPoint> unit;
  std::vector<NavPoint> accumulated;
  ParseNavFile(file, unit, accumulated);
  const size_t records = WholeRecords(file, 24);
  FUZZ_CHECK(unit.size() <= records && accumulated.size() <= records, "more points than whole records");
  for (const auto* points : {&unit, &accumulated})
    for (const NavPoint& point : *points) FUZZ_CHECK(!IsNoValue(point.value), "a sentinel kept");
  // Each kept point is a record's date, in file order.
  size_t record = 0;
  for (const NavPoint& point : unit) {
    while (record < records && DateAt(file, kExFileHeadSize + record * 24) != point.date) ++record;
    FUZZ_CHECK(record < records, "a unit point of no record");
    ++record;
  }
}

void CheckPostDates(std::string_view file) {
  const PostDateMap map = ParsePostDateFile(file);
  size_t dates = 0;
  for (const auto& [fund, list] : map) {
    dates += list.size();
    for (const int32_t date : list) FUZZ_CHECK(date > 0, "a date of 0 or below kept");
  }
  FUZZ_CHECK(dates * 4 + map.size() * 8 <= (file.size() > kExFileHeadSize ? file.size() - kExFileHeadSize : 0),
             "more than the file holds");
}

void CheckTenures(std::string_view file) {
  const std::vector<ManagerTenure> tenures = ParseTenureFile(file);
  FUZZ_CHECK(tenures.size() == WholeRecords(file, 48), "not one tenure per whole record");
  for (const ManagerTenure& tenure : tenures) {
    FUZZ_CHECK(tenure.start >= 0 && tenure.end >= 0, "a negative date kept");
    // A NaN in the file stays a NaN: only the float sentinel becomes the no-value.
    FUZZ_CHECK(IsNoValue(tenure.annualReturn) || !(std::fabs(tenure.annualReturn + FLT_MAX) < 0.001),
               "the float sentinel kept");
    FUZZ_CHECK(tenure.name.GetLength() <= 20, "a name longer than its field");
  }
}

void CheckBenchmarks(std::string_view file) {
  const std::map<int32_t, int32_t> map = ParseBenchmarkFile(file);
  if (file.size() % 2 != 0) {
    FUZZ_CHECK(map.empty(), "a file of odd length read");
    return;
  }
  const size_t pairs = WholeRecords(file, 8);
  FUZZ_CHECK(map.size() <= pairs, "more funds than whole pairs");
  std::map<int32_t, int32_t> first;
  for (size_t i = 0; i < pairs; ++i)
    first.emplace(DateAt(file, kExFileHeadSize + i * 8), DateAt(file, kExFileHeadSize + i * 8 + 4));
  FUZZ_CHECK(map == first, "not the first pair of each fund");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 4) {
    case 0: CheckNav(file); break;
    case 1: CheckPostDates(file); break;
    case 2: CheckTenures(file); break;
    default: CheckBenchmarks(file); break;
  }
  return 0;
}
