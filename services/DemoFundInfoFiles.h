#pragma once
// The demo's files of the fund chart's information panels and posts:
// - the latest NAV file (30007/30370): one record per fund in id order, from
//   the fund's last NAV record (unit and accumulated NAV; a money-market
//   fund's unit NAV field carries its last income per 10,000 units), shares
//   kDemoLatestShares as in the fund share file, and a risk level by
//   category (DemoRiskLevel; mixed and bond funds' fill their 10 bytes);
//   kDemoNoNavFund's unit NAV is kDemoNoNav (none). Then kDemoDuplicateNavFund
//   again with figures of its own (DemoDuplicateLatestNav), which a reader
//   keeping the first record never shows.
// - the money-market yield file (30007/30373): each money-market fund's 7-,
//   14- and 21-day annualised yields from its income file (the mean income of
//   the last n days over a year, as DemoSevenDayYield), the 28-day -FLT_MAX.
// - a post file (kind 30375, id: the fund) for each fund of the post-date file:
//   one post per date there, in its order: post id (fund % 1000) * 100 + n
//   (n from 1), time 09:05:00 plus n - 1 hours, a title of its own ending in
//   the post id (the dividend announcement on a dividend's record date,
//   DemoFundDistributions.h), values 2 + n, 10n, 1 + n, 5n, a correspondent; post
//   kDemoFullTitlePost's title (100 CP936 characters) and correspondent (10)
//   fill their fields without a terminator.
#include <cstdint>
#include <string>
#include <vector>

#include "services/DemoUniverse.h"
#include "services/FundChartRecords.h"

namespace Qn::Services {

inline constexpr int32_t kLatestNavFileId = 30370;   // in folder 30007
inline constexpr int32_t kMoneyYieldFileId = 30373;  // in folder 30007
inline constexpr int32_t kInfoPostKind = 30375;      // id: the fund's security id

inline constexpr double kDemoLatestShares = 2.4e9;
inline constexpr int32_t kDemoNoNavFund = 2000005;
inline constexpr float kDemoNoNav = -0.5f;
inline constexpr int32_t kDemoDuplicateNavFund = 2000001;
inline constexpr int32_t kDemoFullTitlePost = 202;

// The risk level text of a fund's category.
std::string DemoRiskLevel(const DemoSecurity& fund);
LatestNav DemoDuplicateLatestNav();
// In file order.
std::vector<LatestNav> DemoLatestNavs(const DemoUniverse& universe);
std::vector<MoneyYield> DemoMoneyYields(const DemoUniverse& universe);
// In file order; empty for a fund without posts.
std::vector<InfoPost> DemoInfoPosts(const DemoUniverse& universe, int32_t fundId);

// Writes the three kinds of file into the data folder. False, with the
// reason, when a file cannot be written.
bool WriteDemoFundInfoFiles(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
