// The files of the fund chart's information panels and posts: the encoders at
// the offsets the panels and the posts dialog read, and the demo's records
// agreeing with the NAV, income and post-date files they go with.
#include <gtest/gtest.h>

#include <cfloat>
#include <set>

#include "platform/base/tests/TempFolder.h"
#include "services/DataFormats.h"
#include "services/DemoDataFiles.h"
#include "services/DemoFundChartFiles.h"
#include "services/DemoFundInfoFiles.h"
#include "services/DemoFundRecords.h"
#include "services/ExFileTree.h"
#include "services/tests/Bytes.h"

namespace {

using namespace Qn::Services;

TEST(FundInfoRecordsTest, FieldsAtTheirOffsets) {
  const std::string nav = EncodeLatestNav({2000001, 1.25f, -1.0f, 123456789.0, "R5高风险"});
  ASSERT_EQ(nav.size(), kLatestNavSize);
  EXPECT_EQ(GetInt32(nav, 0), 2000001);
  EXPECT_EQ(At<float>(nav, 4), 1.25f);
  EXPECT_EQ(At<float>(nav, 8), -1.0f);
  // The double stands at 12, right after the two floats and not on a multiple of 8, so the record
  // is packed without padding.
  EXPECT_EQ(At<double>(nav, 12), 123456789.0);
  // "R5" takes 2 bytes and the three characters 6, so 2 of the field's 10 bytes stay zero.
  EXPECT_EQ(nav.substr(20), ToCp936("R5高风险") + std::string(2, '\0'));
  // Ten bytes of risk level fill the field: the record ends without a terminator.
  EXPECT_EQ(EncodeLatestNav({1, 0, 0, 0, "R4中高风险"}).substr(20), ToCp936("R4中高风险"));

  const std::string yield = EncodeMoneyYield({2000004, {2.5f, 2.25f, -FLT_MAX, 0.125f}});
  ASSERT_EQ(yield.size(), kMoneyYieldSize);
  EXPECT_EQ(GetInt32(yield, 0), 2000004);
  // The third figure is the mark for a missing yield, which must be stored unchanged.
  const float yields[] = {2.5f, 2.25f, -FLT_MAX, 0.125f};
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(At<float>(yield, 4 + 4 * i), yields[i]) << "yield at " << 4 + 4 * i;

  const std::string post = EncodeInfoPost({101, 20141027, 90500, "基金分红公告", 3, 10, 2, 5, "李明"});
  ASSERT_EQ(post.size(), kInfoPostSize);
  const struct {
    size_t offset;
    // The offsets jump from 8 to 212 because the title's 200 bytes lie between, from 12 to 211.
    // The correspondent's 20 bytes follow the last number, from 228 on.
    int32_t value;
  } numbers[] = {{0, 101}, {4, 20141027}, {8, 90500}, {212, 3}, {216, 10}, {220, 2}, {224, 5}};
  for (const auto& field : numbers)
    EXPECT_EQ(GetInt32(post, field.offset), field.value) << "field at " << field.offset;
  // Six characters make 12 bytes; the rest of the title field must be zero.
  EXPECT_EQ(post.substr(12, 200), ToCp936("基金分红公告") + std::string(200 - 12, '\0'));
  EXPECT_EQ(post.substr(228), ToCp936("李明") + std::string(16, '\0'));
}

TEST(DemoFundInfoFilesTest, LatestNavsAgreeWithTheNavFilesAndEndWithADuplicate) {
  const DemoUniverse universe = MakeDemoUniverse();
  const std::vector<LatestNav> navs = DemoLatestNavs(universe);
  std::vector<int32_t> funds;
  for (const DemoSecurity& security : universe.securities)
    if (IsFund(security))
      funds.push_back(security.id);
  // One record more than there are funds: the extra one repeats a fund and comes last, so the loop
  // below can match the others by index.
  ASSERT_EQ(navs.size(), funds.size() + 1);
  for (size_t i = 0; i < funds.size(); ++i) {
    const LatestNav& nav = navs[i];
    SCOPED_TRACE(nav.fundId);
    ASSERT_EQ(nav.fundId, funds[i]);
    const NavRecord last = DemoNavRecords(universe, nav.fundId).back();
    const bool money = IsMoneyMarketFund(*DemoFundOf(universe, nav.fundId));
    // The fund without a NAV comes first and overrides the rest. A money market fund shows its
    // last gain instead of a NAV, and the others their last NAV. The casts matter: the record
    // holds floats, and a double would not compare equal after rounding.
    const float unit = nav.fundId == kDemoNoNavFund ? kDemoNoNav
                       : money ? static_cast<float>(DemoFundGains(universe, nav.fundId).back().second)
                               : static_cast<float>(last.nav);
    EXPECT_EQ(nav.unitNav, unit);
    EXPECT_EQ(nav.totalNav, static_cast<float>(last.second));
    EXPECT_EQ(nav.shares, kDemoLatestShares);
    EXPECT_EQ(nav.riskLevel, DemoRiskLevel(*DemoFundOf(universe, nav.fundId)));
  }
  // The index is the id less 2000001, which relies on the fund ids running without gaps from
  // there.
  EXPECT_LT(navs[kDemoNoNavFund - 2000001].unitNav, 0) << "one fund without a NAV";
  const LatestNav& duplicate = navs.back();
  EXPECT_EQ(duplicate.fundId, kDemoDuplicateNavFund);
  // The first record is taken as the original, so kDemoDuplicateNavFund has to be the first fund
  // in the list.
  EXPECT_NE(duplicate.unitNav, navs.front().unitNav) << "the second record must be told apart";
  EXPECT_NE(duplicate.shares, navs.front().shares);
  // Two categories' risk levels take the whole field.
  EXPECT_EQ(ToCp936(DemoRiskLevel(*DemoFundOf(universe, 2000002))).size(), kRiskLevelSize);
  EXPECT_EQ(ToCp936(DemoRiskLevel(*DemoFundOf(universe, 2000003))).size(), kRiskLevelSize);

  // A larger universe's generated funds have their records too.
  const DemoUniverse larger = MakeDemoUniverse({0, 30});
  // 30 funds and the duplicate at the end.
  EXPECT_EQ(DemoLatestNavs(larger).size(), 31u);
}

TEST(DemoFundInfoFilesTest, MoneyYieldsComeFromTheIncomeFile) {
  const DemoUniverse universe = MakeDemoUniverse();
  const std::vector<MoneyYield> yields = DemoMoneyYields(universe);
  // The demo's only money market fund is the only one with a record.
  ASSERT_EQ(yields.size(), 1u);
  EXPECT_EQ(yields[0].fundId, 2000004);
  const auto gains = DemoFundGains(universe, 2000004);
  // The yield is worked out at the index of the last gain, so there must be at least one gain and
  // a value for that day; the result is dereferenced unchecked.
  EXPECT_EQ(yields[0].yields[0], static_cast<float>(*DemoSevenDayYield(gains, gains.size() - 1)));
  // The demo income repeats every 7 days (0.60 to 0.66), so 7, 14 and 21 days
  // all average 0.63 per 10,000 units: 0.63 * 365 / 100 percent a year.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(yields[0].yields[i], 2.2995, 1e-5) << i;
  // The fourth yield has no value in the demo and carries the mark for a missing figure.
  EXPECT_EQ(yields[0].yields[3], -FLT_MAX);
}

TEST(DemoFundInfoFilesTest, PostsFallOnThePostDates) {
  const DemoUniverse universe = MakeDemoUniverse();
  // Shared by all funds, so an id used by two different funds is caught as well; insert reports
  // false for a repeat.
  std::set<int32_t> ids;
  size_t full = 0;
  for (const auto& [fund, dates] : DemoPostDates(universe)) {
    SCOPED_TRACE(fund);
    const std::vector<InfoPost> posts = DemoInfoPosts(universe, fund);
    ASSERT_EQ(posts.size(), dates.size());
    for (size_t i = 0; i < posts.size(); ++i) {
      const InfoPost& post = posts[i];
      const int32_t n = static_cast<int32_t>(i) + 1;
      EXPECT_EQ(post.date, dates[i]) << i;
      // Fund 2000001 gives 1 * 100 + 1 = 101 for its first post, and fund 2000002 starts at 201. A
      // fund can have 99 posts before its ids reach the next fund's.
      EXPECT_EQ(post.postId, fund % 1000 * 100 + n) << i;
      // Times are hhmmss numbers: 90500 is 09:05:00, and adding 10000 per post gives 100500, then
      // 110500.
      EXPECT_EQ(post.time, 90500 + 10000 * (n - 1)) << i;
      EXPECT_TRUE(ids.insert(post.postId).second) << "post ids are unique";
      const bool fills = post.postId == kDemoFullTitlePost;
      // Adds 1 for the one post whose texts fill their fields. The total checked after the loop
      // proves that this post exists, since otherwise the checks below would pass without it.
      full += fills;
      // Sizes are compared in CP936 bytes, as the field is measured. Title and correspondent must
      // both be full for that post, and neither for any other.
      EXPECT_EQ(ToCp936(post.title).size() == kPostTitleSize, fills) << i;
      EXPECT_EQ(ToCp936(post.correspondent).size() == kCorrespondentSize, fills) << i;
      EXPECT_EQ(ToCp936(post.title).find('?'), std::string::npos) << "every character is in CP936";
    }
  }
  EXPECT_EQ(full, 1u);
  // A fund without post dates gives an empty list.
  EXPECT_TRUE(DemoInfoPosts(universe, 2000004).empty());
  const auto two = DemoInfoPosts(universe, kDemoTwoPostsFund);
  ASSERT_EQ(two.size(), 3u);
  EXPECT_EQ(two[0].date, two[1].date) << "two posts on one day, an hour apart";
}

TEST(DemoFundInfoFilesTest, TheFilesAreWrittenAfterTheirHeads) {
  const DemoUniverse universe = MakeDemoUniverse();
  TempFolder temp;
  std::string error;
  // The writer explains a failure in error, which is printed if the assertion fails.
  ASSERT_TRUE(WriteDemoFundInfoFiles(universe, temp.Linux("data"), error)) << error;
  ExFileTree tree(temp.Linux("data"));

  std::string navs, yields, posts;
  for (const LatestNav& nav : DemoLatestNavs(universe))
    navs += EncodeLatestNav(nav);
  for (const MoneyYield& yield : DemoMoneyYields(universe))
    yields += EncodeMoneyYield(yield);
  for (const InfoPost& post : DemoInfoPosts(universe, kDemoTwoPostsFund))
    posts += EncodeInfoPost(post);
  // The latest NAVs and the yields share kind 30007 and differ only in their file id, while posts
  // have a file per fund under its own id. The struct refers to the strings above, so they must be
  // complete before the loop reads them.
  const struct {
    int32_t kind, id;
    const std::string& records;
  } files[] = {{30007, kLatestNavFileId, navs}, {30007, kMoneyYieldFileId, yields}, {kInfoPostKind, 2000002, posts}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.id);
    const auto read = tree.Read(file.kind, file.id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->content.substr(kExFileHeadSize), file.records);
  }
  EXPECT_FALSE(tree.Read(kInfoPostKind, 2000004)) << "a fund without posts has no file";
}

}  // namespace
