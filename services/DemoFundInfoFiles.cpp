/*
 * Builds the records of the latest-NAV, money-market yield and post files from the demo universe,
 * and writes them to a data folder. The record builders are pure derivations from the universe,
 * its NAV records, incomes, dividends and post dates, so calling them again should give a test the
 * same records that the writer encodes. The writer concatenates the encoded records in builder
 * order, which therefore becomes the file order.
 */
#include "services/DemoFundInfoFiles.h"

#include <algorithm>
#include <cfloat>

#include "services/DemoDataFiles.h"
#include "services/DemoFundChartFiles.h"
#include "services/DemoFundDistributions.h"
#include "services/DemoFundRecords.h"
#include "services/ExFileTree.h"

namespace Qn::Services {

namespace {

constexpr int32_t kFirstPostTime = 90500;  // hhmmss
constexpr int32_t kPostTimeStep = 10000;   // an hour

// The annualised yield in percent of the last `days` incomes; -FLT_MAX when there are fewer.
float YieldOfLastDays(const std::vector<std::pair<int32_t, double>>& gains, size_t days) {
  // Must come before the loop: the start index is an unsigned difference and would wrap round if
  // there were fewer incomes than days.
  if (gains.size() < days)
    return -FLT_MAX;
  double sum = 0;
  for (size_t i = gains.size() - days; i < gains.size(); ++i)
    sum += gains[i].second;
  // Incomes are per 10,000 units, so the yearly fraction is mean × 365 / 10,000 and the percentage
  // is mean × 365 / 100: a mean of 0.8 gives 2.92.
  return static_cast<float>(sum / static_cast<double>(days) * 365 / 100);
}

// A title of exactly 100 characters, 200 bytes in CP936.
std::string FullTitle() {
  const std::string phrase = "关于旗下基金参加销售机构费率优惠活动的公告";  // 21 characters of 3 UTF-8 bytes
  std::string title;
  // Five phrases of 63 bytes make 315; the cut at 300 falls between characters because each takes
  // 3 bytes.
  while (title.size() < 300)
    title += phrase;
  return title.substr(0, 300);
}

}  // namespace

std::string DemoRiskLevel(const DemoSecurity& fund) {
  switch (FundCategoryOf(fund)) {
    case 5:
    case 9:
      return "R5高风险";
    case 6:
      return "R4中高风险";
    case 7:
      return "R2中低风险";
    case 8:
      return "R1低风险";
    default:
      return "R3中风险";
  }
}

LatestNav DemoDuplicateLatestNav() { return {kDemoDuplicateNavFund, 9.8765f, 9.8765f, 5000, "重复记录"}; }

std::vector<LatestNav> DemoLatestNavs(const DemoUniverse& universe) {
  std::vector<LatestNav> navs;
  for (const DemoSecurity& fund : universe.securities) {
    const auto last = DemoLatestNavRecord(universe, fund);
    if (!last)
      continue;
    LatestNav nav{fund.id, static_cast<float>(last->nav), static_cast<float>(last->second), kDemoLatestShares,
                  DemoRiskLevel(fund)};
    // A money-market fund without incomes keeps the NAV of its last record.
    if (IsMoneyMarketFund(fund)) {
      const auto gains = DemoFundGains(universe, fund.id);
      if (!gains.empty())
        nav.unitNav = static_cast<float>(gains.back().second);
    }
    // Comes after the money-market step so that the missing value wins whichever kind of fund this
    // is.
    if (fund.id == kDemoNoNavFund)
      nav.unitNav = kDemoNoNav;
    navs.push_back(nav);
  }
  // Appended after the loop, so the fund's regular record, if it has one, precedes the duplicate.
  if (DemoFundOf(universe, kDemoDuplicateNavFund))
    navs.push_back(DemoDuplicateLatestNav());
  return navs;
}

std::vector<MoneyYield> DemoMoneyYields(const DemoUniverse& universe) {
  std::vector<MoneyYield> yields;
  for (const DemoSecurity& fund : universe.securities) {
    if (!IsMoneyMarketFund(fund))
      continue;
    const auto gains = DemoFundGains(universe, fund.id);
    // A fund with a short income history still gets a record; with 10 incomes only the 7-day yield
    // has a value.
    yields.push_back({fund.id, {YieldOfLastDays(gains, 7), YieldOfLastDays(gains, 14), YieldOfLastDays(gains, 21),
                                -FLT_MAX}});
  }
  return yields;
}

std::vector<InfoPost> DemoInfoPosts(const DemoUniverse& universe, int32_t fundId) {
  // A dividend's announcement falls on its record date; the other posts take the other titles in turn.
  static const char* const kTitles[] = {"关于基金经理变更的公告", "季度报告摘要", "基金分红公告"};
  static const char* const kCorrespondents[] = {"李明", "赵敏", "王芳"};
  const std::vector<DemoDistribution> distributions = DemoFundDistributions(universe, fundId);
  for (const auto& [fund, dates] : DemoPostDates(universe)) {
    if (fund != fundId)
      continue;
    std::vector<InfoPost> posts;
    size_t others = 0;
    for (int32_t n = 1; n <= static_cast<int32_t>(dates.size()); ++n) {
      // Fund 2000002's second post gets 2 × 100 + 2 = 202. Ids stay distinct between neighbouring
      // funds only up to 99 posts each.
      const int32_t id = fund % 1000 * 100 + n;
      const int32_t date = dates[static_cast<size_t>(n - 1)];
      const bool dividend = std::any_of(distributions.begin(), distributions.end(),
                                        [date](const DemoDistribution& d) { return d.recordDate == date; });
      // The counter advances only on posts that are not dividends, so a dividend between two
      // others does not disturb their alternation.
      const size_t kind = dividend ? 2 : others++ % 2;
      // The time is hhmmss as a plain number: n = 2 gives 100500, and n = 15 is the last that
      // stays within the day.
      InfoPost post{id,        date,   kFirstPostTime + kPostTimeStep * (n - 1),
                    std::string(kTitles[kind]) + "（" + std::to_string(id) + "）",
                    2 + n,     10 * n,
                    1 + n,     5 * n,
                    kCorrespondents[kind]};
      if (id == kDemoFullTitlePost) {
        post.title = FullTitle();
        post.correspondent = "欧阳明远司马长风诸葛";
      }
      posts.push_back(post);
    }
    return posts;
  }
  return {};
}

bool WriteDemoFundInfoFiles(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  std::string navs, yields;
  for (const LatestNav& nav : DemoLatestNavs(universe))
    navs += EncodeLatestNav(nav);
  for (const MoneyYield& yield : DemoMoneyYields(universe))
    yields += EncodeMoneyYield(yield);
  std::vector<int32_t> withPosts;
  for (const auto& [fund, dates] : DemoPostDates(universe))
    withPosts.push_back(fund);
  // The chain stops at the first failure, leaving files already written in place.
  const bool written =
      WriteExFile(dataFolder, kSharedFileKind, kLatestNavFileId, kSharedFileKind, navs) &&
      WriteExFile(dataFolder, kSharedFileKind, kMoneyYieldFileId, kSharedFileKind, yields) &&
      WritePerSecurity(dataFolder, kInfoPostKind, withPosts, [&universe](int32_t id) {
        std::string bytes;
        for (const InfoPost& post : DemoInfoPosts(universe, id))
          bytes += EncodeInfoPost(post);
        return bytes;
      });
  if (!written)
    error = "cannot write the fund information files into " + dataFolder;
  return written;
}

}  // namespace Qn::Services
