// The fund information readers on outside bytes; the first byte picks the
// reader (information posts, latest NAV figures, money-market yields), the
// rest is the whole file, head included. None reads past the end, each keeps
// only whole records, and a text never runs past its field.
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "marketview/panels/FundLatestFiles.h"
#include "marketview/posts/InfoPostFile.h"
#include "marketview/shared/FundChartFormat.h"
#include "marketview/shared/FundDataFiles.h"

namespace {

using namespace Qn::MarketView;

size_t WholeRecords(std::string_view file, size_t recordSize) {
  return file.size() > kExFileHeadSize ? (file.size() - kExFileHeadSize) / recordSize : 0;
}

int32_t Int32At(std::string_view file, size_t offset) {
  int32_t value;
  std::memcpy(&value, file.data() + offset, sizeof value);
  return value;
}

void CheckPosts(std::string_view file) {
  const std::vector<InfoPost> posts = ParseInfoPostFile(file);
  FUZZ_CHECK(posts.size() == WholeRecords(file, kInfoPostRecordSize), "not one post per whole record");
  for (size_t i = 0; i < posts.size(); ++i) {
    const size_t at = kExFileHeadSize + i * kInfoPostRecordSize;
    FUZZ_CHECK(posts[i].postId == Int32At(file, at) && posts[i].date == Int32At(file, at + 4),
               "a post out of file order");
    // A GBK byte gives at most one UTF-16 unit.
    FUZZ_CHECK(posts[i].title.GetLength() <= static_cast<int>(kInfoPostTitleSize), "a title longer than its field");
    FUZZ_CHECK(posts[i].correspondent.GetLength() <= static_cast<int>(kInfoPostCorrespondentSize),
               "a correspondent longer than its field");
    // The row and page texts of any post are made without fault.
    FUZZ_CHECK(!InfoPostTimeText(posts[i].date, posts[i].time).IsEmpty(), "no time text");
    FUZZ_CHECK(!InfoPostPageUrl(u"http://info", posts[i].postId, posts[i].title).IsEmpty(), "no page address");
  }
}

void CheckLatestNavs(std::string_view file) {
  const LatestNavMap map = ParseLatestNavFile(file);
  FUZZ_CHECK(map.size() <= WholeRecords(file, kLatestNavRecordSize), "more funds than whole records");
  for (const auto& [id, nav] : map) {
    FUZZ_CHECK(id == nav.fundId, "a record under another fund's id");
    FUZZ_CHECK(IsNoValue(nav.unitNav) || !(nav.unitNav < 0), "a negative NAV kept");
    FUZZ_CHECK(nav.riskLevel.GetLength() <= 10, "a risk level longer than its field");
  }
  // Every fund of a whole record is there, with the figures of its first record.
  std::map<int32_t, size_t> first;
  for (size_t i = 0; i < WholeRecords(file, kLatestNavRecordSize); ++i)
    first.emplace(Int32At(file, kExFileHeadSize + i * kLatestNavRecordSize), i);
  FUZZ_CHECK(map.size() == first.size(), "not one entry per fund");
  for (const auto& [id, index] : first) {
    const auto found = map.find(id);
    FUZZ_CHECK(found != map.end(), "a fund of a whole record missing");
    FUZZ_CHECK(std::memcmp(&found->second.shares, file.data() + kExFileHeadSize + index * kLatestNavRecordSize + 12,
                           sizeof(double)) == 0,
               "not the first record of the fund");
  }
}

void CheckMoneyYields(std::string_view file) {
  const MoneyYieldMap map = ParseMoneyYieldFile(file);
  FUZZ_CHECK(map.size() <= WholeRecords(file, kMoneyYieldRecordSize), "more funds than whole records");
  for (const auto& [id, yield] : map) {
    FUZZ_CHECK(id == yield.fundId, "a record under another fund's id");
    for (const double value : {yield.yield7, yield.yield14, yield.yield21, yield.yield28})
      FUZZ_CHECK(value != -static_cast<double>(FLT_MAX), "the float sentinel kept");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0: CheckPosts(file); break;
    case 1: CheckLatestNavs(file); break;
    default: CheckMoneyYields(file); break;
  }
  return 0;
}
