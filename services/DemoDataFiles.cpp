/*
 * Makes the object kinds, fund NAVs, trading halt and unit splits of the demo and writes them as
 * encoded files. NavStepOf picks the days that carry a NAV and NavRecordOn works out one of them;
 * DemoNavRecords and DemoLatestNavRecord share both, so the latest record equals the last one in
 * the fund's file. WriteDemoDataFiles encodes what these functions return and stops at the first
 * failed write, leaving the files already written in place.
 */
#include "services/DemoDataFiles.h"

#include <filesystem>

#include "services/DemoFundDistributions.h"
#include "services/ExFileTree.h"
#include "services/FileStore.h"

namespace Qn::Services {

// The ranges overlap, so one id can match two kinds: 40030001 lies in kind 5 and in kind 9. The
// last figure is 5 for the kinds inside kind 5's range and 0 for the others.
std::vector<ObjectKind> DemoObjectKinds() {
  // Kind 5 spans the index collections, kinds 6 to 13 its sub-ranges.
  return {
      {1, "交易实体", 1000000, 4999999, 0},      {2, "证券", 5000000, 5999999, 0},
      {3, "机构", 6000000, 6999999, 0},          {4, "指标", 39900000, 39999999, 0},
      {5, "指数", 40000000, 40999999, 0},        {6, "证券类别指数", 40010000, 40019999, 5},
      {7, "行业指数", 40020000, 40029999, 5},    {8, "地区指数", 40040000, 40049999, 5},
      {9, "交易所指数", 40030000, 40039999, 5},  {10, "报告期指数", 40050000, 40059999, 5},
      {11, "机构指数", 40060000, 40069999, 5},   {12, "板块指数", 40070000, 40079999, 5},
      {13, "其他指数", 40080000, 40089999, 5},   {14, "板块", 41000000, 41999999, 0},
      {15, "行业", 42000000, 42999999, 0},       {16, "其他", 43000000, 43999999, 0},
      {17, "指数的指数", 44000000, 44999999, 0},
      // The kinds' own collections (ids 1 to 19) and the collections of the data service.
      {18, "分类", 1, 999, 0},                    {19, "集合", 50000000, 50999999, 0},
  };
}

namespace {

// An open-end fund publishes its NAV daily, a closed-end fund weekly.
size_t NavStepOf(const DemoSecurity& fund) { return IsOpenEndFund(fund) ? 1 : kClosedEndNavStep; }

// The accumulated NAV climbs 0.001 a trade date from the fund's first; the
// unit NAV is that less the cash paid per unit so far, so it falls by a
// dividend on its ex-dividend date. A money-market fund keeps both at 1: it
// earns its income per 10,000 units (DemoFundGains) as new units instead.
NavRecord NavRecordOn(const DemoUniverse& universe, const DemoSecurity& fund,
                      const std::vector<DemoDistribution>& distributions, size_t day) {
  // The day is an unchecked index, so callers must keep it below the number of trade dates.
  const int32_t date = universe.tradeDates[day];
  if (IsMoneyMarketFund(fund))
    return {date, 1.0, 1.0};
  // An open-end fund whose id ends in 3 starts at 1.03 and stands at 1.28 on day 250; with 0.05
  // paid out by then, its unit NAV is 1.23. Closed-end funds start at 0.9 whatever their id.
  const double accumulated = (IsOpenEndFund(fund) ? 1.0 + static_cast<double>(fund.id % 10) / 100.0 : 0.9) +
                             static_cast<double>(day) / 1000.0;
  return {date, accumulated - DemoCashPaidBy(distributions, date), accumulated};
}

}  // namespace

std::vector<NavRecord> DemoNavRecords(const DemoUniverse& universe, int32_t securityId) {
  std::vector<NavRecord> records;
  for (const DemoSecurity& security : universe.securities) {
    if (security.id != securityId || !IsFund(security))
      continue;
    // Fetched once per fund, as the distributions are the same for every day of the loop.
    const std::vector<DemoDistribution> distributions = DemoFundDistributions(universe, securityId);
    // Counting starts at the first trade date, so a closed-end fund has records on days 0, 5, 10
    // and so on, and the last trade date may have none.
    for (size_t day = 0; day < universe.tradeDates.size(); day += NavStepOf(security))
      records.push_back(NavRecordOn(universe, security, distributions, day));
  }
  return records;
}

std::optional<NavRecord> DemoLatestNavRecord(const DemoUniverse& universe, const DemoSecurity& fund) {
  // The test for no dates has to come before the size less one below, which is unsigned and would
  // wrap around to a huge index.
  if (!IsFund(fund) || universe.tradeDates.empty())
    return std::nullopt;
  const size_t step = NavStepOf(fund);
  // The integer division rounds down to a day that DemoNavRecords also visits: with 13 dates and a
  // step of 5, 12 / 5 * 5 gives day 10.
  return NavRecordOn(universe, fund, DemoFundDistributions(universe, fund.id),
                     (universe.tradeDates.size() - 1) / step * step);
}

// Dates and texts are fixed and do not depend on the universe; WriteDemoDataFiles ties them to a
// stock by using kHaltedSecurityId as the file's id.
HaltRecord DemoHalt() { return {0, 20240102, 20240105, 0, "重大资产重组", "公告停牌"}; }

std::vector<std::pair<int32_t, std::vector<ShareRatioRecord>>> DemoShareRatios(const DemoUniverse& universe) {
  std::vector<std::pair<int32_t, std::vector<ShareRatioRecord>>> blocks;
  const std::vector<int32_t>& dates = universe.tradeDates;
  for (const DemoSecurity& security : universe.securities) {
    // Takes the first three open-end funds in universe order. The minimum of 700 dates keeps index
    // 600 valid; a shorter calendar gives no splits at all.
    if (!IsOpenEndFund(security) || blocks.size() == 3 || dates.size() < 700)
      continue;
    blocks.push_back({security.id, {{dates[100], 2.0f}, {dates[600], 1.5f}}});
  }
  return blocks;
}

bool WriteDemoDataFiles(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  std::string kinds;
  for (const ObjectKind& kind : DemoObjectKinds())
    kinds += EncodeObjectKind(kind);
  if (!WriteWholeFile(std::filesystem::path(dataFolder) / kObjectKindFile, kinds)) {
    error = "cannot write " + std::string(kObjectKindFile) + " into " + dataFolder;
    return false;
  }
  for (const DemoSecurity& security : universe.securities) {
    std::string navs;
    for (const NavRecord& record : DemoNavRecords(universe, security.id))
      navs += EncodeNavRecord(record);
    // Securities that are not funds give no records and so get no file, which is no error.
    if (!navs.empty() && !WriteExFile(dataFolder, kNavFileKind, security.id, kNavFileKind, navs)) {
      error = "cannot write the NAV file of " + std::to_string(security.id) + " into " + dataFolder;
      return false;
    }
  }
  std::string shared;
  for (const auto& [securityId, splits] : DemoShareRatios(universe)) {
    std::string records;
    for (const ShareRatioRecord& split : splits)
      records += EncodeShareRatioRecord(split);
    // The block's head carries the number of splits, which is how a reader can tell where the next
    // fund's block starts in the joined text.
    shared += EncodeSharedBlock(securityId, static_cast<int32_t>(splits.size()), records);
  }
  // The shared file is not tried once the halt file has failed, and one message covers both.
  if (!WriteExFile(dataFolder, kHaltFileKind, kHaltedSecurityId, kHaltFileKind, EncodeHaltRecord(DemoHalt())) ||
      !WriteExFile(dataFolder, kSharedFileKind, kShareRatioFileId, kSharedFileKind, shared)) {
    error = "cannot write the halt or the shared file into " + dataFolder;
    return false;
  }
  return true;
}

}  // namespace Qn::Services
