// The fund chart's files of the demo: the encoders at the offsets the chart
// reads, and the demo's records agreeing with the NAV files they go with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>

#include "platform/base/tests/TempFolder.h"
#include "services/DataFormats.h"
#include "services/DemoDataFiles.h"
#include "services/DemoDictionary.h"
#include "services/DemoFundChartFiles.h"
#include "services/DemoMarket.h"
#include "services/DemoSecurityRecords.h"
#include "services/ExFileTree.h"
#include "services/tests/Bytes.h"

namespace {

using namespace Qn::Services;

// The dates keep the order of the records. Callers use binary search, front and back on them, so
// the records must be in ascending order.
std::vector<int32_t> NavDates(const DemoUniverse& universe, int32_t fundId) {
  std::vector<int32_t> dates;
  for (const NavRecord& record : DemoNavRecords(universe, fundId))
    dates.push_back(record.date);
  return dates;
}

TEST(FundChartRecordsTest, FieldsAtTheirOffsets) {
  const std::string tenure = EncodeFundManagerTenure({"张伟", 20200102, -1, {2020, 1}, {2024, 12}, -FLT_MAX});
  ASSERT_EQ(tenure.size(), kFundManagerTenureSize);
  // Each Chinese character takes 2 bytes in CP936, so the name fills 4 of the 20 bytes and zeros
  // fill the other 16.
  EXPECT_EQ(tenure.substr(0, 20), ToCp936("张伟") + std::string(16, '\0'));
  // Start, end, then year and month of each label, six numbers from 20 to 43. The end of -1 must
  // come through as it is, since it marks a tenure that is still open.
  const int32_t numbers[] = {20200102, -1, 2020, 1, 2024, 12};
  for (size_t i = 0; i < std::size(numbers); ++i)
    EXPECT_EQ(GetInt32(tenure, 20 + 4 * i), numbers[i]) << "field at " << 20 + 4 * i;
  EXPECT_EQ(At<float>(tenure, 44), -FLT_MAX);

  // A name of 20 bytes fills its field: the start date follows without a terminator.
  const std::string full = EncodeFundManagerTenure({"欧阳明远司马长风诸葛", 20240102, 0, {}, {}, 1.5f});
  ASSERT_EQ(full.size(), kFundManagerTenureSize);
  // Ten characters at 2 bytes each use the whole field, so a reader must stop at 20 bytes and not
  // look for a zero.
  EXPECT_EQ(full.substr(0, 20), ToCp936("欧阳明远司马长风诸葛"));
  EXPECT_EQ(GetInt32(full, 20), 20240102);
  EXPECT_EQ(At<float>(full, 44), 1.5f);

  const std::string posts = EncodePostDates(2000002, {20200529, 20200529, 20221027});
  // The record's length depends on its count: 4 bytes of fund, 4 of count and 4 per date, here 8 +
  // 3 * 4 = 20. The repeated date is kept.
  ASSERT_EQ(posts.size(), 20u);
  const int32_t fields[] = {2000002, 3, 20200529, 20200529, 20221027};
  for (size_t i = 0; i < std::size(fields); ++i)
    EXPECT_EQ(GetInt32(posts, 4 * i), fields[i]) << "field " << i;
  // Without dates the fund and a count of 0 are still written.
  EXPECT_EQ(EncodePostDates(7, {}), Bytes({7, 0, 0, 0, 0, 0, 0, 0}));
}

// Their dates and amounts against the NAV: DemoFundTablesAgreeTest.
TEST(DemoFundChartFilesTest, ExdividendRecordsOfTheFundsThatPay) {
  const DemoUniverse universe = MakeDemoUniverse();
  std::set<int32_t> withRecords;
  for (const DemoSecurity& security : universe.securities) {
    if (!IsFund(security))
      continue;
    SCOPED_TRACE(security.id);
    const auto events = DemoExdividendEvents(universe, security.id);
    const auto hints = DemoExdividendHints(universe, security.id);
    // Hints and events are matched by index, so the loop below needs lists of equal length.
    ASSERT_EQ(hints.size(), events.size());
    if (events.empty())
      continue;
    withRecords.insert(security.id);
    for (size_t k = 0; k < events.size(); ++k) {
      // Just one event in the whole demo has a reference price of 0, the first of this fund. A
      // zero anywhere else fails.
      const bool zero = security.id == kDemoZeroReferenceFund && k == 0;
      EXPECT_EQ(events[k].referencePrice == 0, zero) << k;
      EXPECT_EQ(hints[k].mark, 1) << k;
    }
  }
  // Collecting the ids in a set checks both ways: a fund that should pay but has no events fails
  // just as one that has events and should not.
  EXPECT_EQ(withRecords, (std::set<int32_t>{2000001, 2000003, 2000005}))
      << "the off-exchange open-end funds with an odd id but money market";
  EXPECT_EQ(DemoExdividendEvents(universe, 2000001).front().date, 20201023);
  EXPECT_EQ(DemoExdividendHints(universe, 2000001).front().description, "每10份派0.50元");
}

TEST(DemoFundChartFilesTest, PostDatesFallOnTheFundsNavHistory) {
  const DemoUniverse universe = MakeDemoUniverse();
  const auto posts = DemoPostDates(universe);
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0].first, 2000001);
  EXPECT_EQ(posts[1].first, kDemoTwoPostsFund);
  EXPECT_EQ(posts[2].first, kDemoWeekendPostFund);
  for (const auto& [fund, dates] : posts) {
    SCOPED_TRACE(fund);
    const std::vector<int32_t> navDates = NavDates(universe, fund);
    ASSERT_FALSE(dates.empty());
    EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));
    // Strict comparisons keep the posts inside the history, with NAV dates on both sides of each
    // one.
    EXPECT_GT(dates.front(), navDates.front());
    EXPECT_LT(dates.back(), navDates.back());
    // Counts every post, so two posts on one day count twice, as they do in dates.size().
    const size_t onNavDates = static_cast<size_t>(std::count_if(dates.begin(), dates.end(), [&](int32_t date) {
      return std::binary_search(navDates.begin(), navDates.end(), date);
    }));
    // The comparison counts as 1 for the weekend fund and 0 for the others: that fund must have
    // exactly one post off its NAV dates.
    EXPECT_EQ(onNavDates, dates.size() - (fund == kDemoWeekendPostFund)) << "one post on a day without NAV";
  }
  // The sort check above accepts equal neighbours, so this pair passes it.
  EXPECT_EQ(posts[1].second[0], posts[1].second[1]) << "two posts on one day";
  EXPECT_EQ(posts[2].second[0], 20200530) << "the Saturday after the 100th trade date, a Friday";
}

TEST(DemoFundChartFilesTest, EveryFundHasTenuresOverItsCalendar) {
  const DemoUniverse universe = MakeDemoUniverse();
  // An open tenure stores no end date. The calendar's last trade date stands in for it in the
  // checks of order and label.
  const int32_t last = universe.tradeDates.back();
  for (const DemoSecurity& security : universe.securities) {
    SCOPED_TRACE(security.id);
    const auto tenures = DemoFundManagerTenures(universe, security.id);
    if (!IsFund(security)) {
      // Other securities must give an empty list, not an error.
      EXPECT_TRUE(tenures.empty());
      continue;
    }
    const std::vector<int32_t>& tradeDates = universe.tradeDates;
    ASSERT_EQ(tenures.size(), security.id == kDemoSevenManagerFund ? 7u : 2u);
    for (size_t i = 0; i < tenures.size(); ++i) {
      const FundManagerTenure& tenure = tenures[i];
      // Only the second tenure of this one fund is open; in every other case -1 fails, since it is
      // not a trade date.
      const bool open = security.id == kDemoOpenTenureFund && i == 1;
      EXPECT_TRUE(std::binary_search(tradeDates.begin(), tradeDates.end(), tenure.start)) << i;
      if (open)
        EXPECT_EQ(tenure.end, -1);
      else
        EXPECT_TRUE(std::binary_search(tradeDates.begin(), tradeDates.end(), tenure.end)) << i;
      EXPECT_LT(tenure.start, open ? last : tenure.end) << i;
      const int32_t shownEnd = open ? last : tenure.end;
      // Labels hold year and month apart, and dates are yyyymmdd: {2020, 1} gives 2020 * 100 + 1 =
      // 202001, the same as 20200102 / 100.
      EXPECT_EQ(tenure.startLabel[0] * 100 + tenure.startLabel[1], tenure.start / 100) << i;
      EXPECT_EQ(tenure.endLabel[0] * 100 + tenure.endLabel[1], shownEnd / 100) << i;
      // -FLT_MAX marks a missing return. It must appear for this one tenure and nowhere else.
      const bool noReturn = security.id == kDemoNoReturnFund && i == 1;
      EXPECT_EQ(tenure.annualReturn == -FLT_MAX, noReturn) << i;
    }
  }
  const auto seven = DemoFundManagerTenures(universe, kDemoSevenManagerFund);
  // A set drops repeats, so a size of 7 proves that all the names differ.
  std::set<std::string> names;
  for (const FundManagerTenure& tenure : seven)
    names.insert(tenure.name);
  EXPECT_EQ(names.size(), 7u);
  // The last name fills its field exactly, which brings the case without a terminator into the
  // demo's data.
  EXPECT_EQ(ToCp936(seven.back().name).size(), kManagerNameSize);
}

TEST(DemoFundChartFilesTest, EachFundHasABenchmarkIndexWithDailyBars) {
  const DemoUniverse universe = MakeDemoUniverse();
  const auto pairs = DemoFundBenchmarks(universe);
  std::vector<int32_t> funds;
  for (const DemoSecurity& security : universe.securities)
    if (IsFund(security))
      funds.push_back(security.id);
  // One pair per fund, in the order of the universe's securities; the loop compares by position.
  ASSERT_EQ(pairs.size(), funds.size());
  for (size_t i = 0; i < pairs.size(); ++i) {
    SCOPED_TRACE(pairs[i].first);
    EXPECT_EQ(pairs[i].first, funds[i]);
    const auto index = std::find_if(universe.securities.begin(), universe.securities.end(),
                                    [&](const DemoSecurity& security) { return security.id == pairs[i].second; });
    // The search result is checked before it is used, since a benchmark id that the universe lacks
    // would give the end iterator.
    ASSERT_NE(index, universe.securities.end());
    EXPECT_GE(index->id, 4000001);
    EXPECT_TRUE(HasDailyBars(*index));
  }
  const auto tables = DemoCodeTables(universe);
  const auto table = std::find_if(tables.begin(), tables.end(),
                                  [](const CodeTable& table) { return table.number == kFundBenchmarkTable; });
  ASSERT_NE(table, tables.end());
  // The code table must carry the same pairs in the same order, or its readers would see other
  // benchmarks than DemoFundBenchmarks gives.
  EXPECT_EQ(table->values, pairs);
  EXPECT_TRUE(table->names.empty());
}

TEST(DemoFundChartFilesTest, TheFilesAreWrittenAfterTheirHeads) {
  const DemoUniverse universe = MakeDemoUniverse();
  TempFolder temp;
  std::string error;
  ASSERT_TRUE(WriteDemoFundChartFiles(universe, temp.Linux("data"), error)) << error;
  ExFileTree tree(temp.Linux("data"));

  // All funds share one file of post dates. Its records differ in length, so a reader finds the
  // next one only through the count in each.
  std::string posts;
  for (const auto& [fund, dates] : DemoPostDates(universe))
    posts += EncodePostDates(fund, dates);
  const auto postFile = tree.Read(kPostDateFileKind, kPostDateFileId);
  ASSERT_TRUE(postFile);
  EXPECT_EQ(postFile->content.substr(kExFileHeadSize), posts);
  EXPECT_EQ(postFile->entry.structId, kPostDateFileKind);

  const auto seven = tree.Read(kManagerTenureKind, kDemoSevenManagerFund);
  ASSERT_TRUE(seven);
  // Tenures have one file per fund, with the fund's id as the file's id. The size shows that all
  // seven records are there, and the next check compares the first of them byte for byte.
  EXPECT_EQ(seven->content.size(), kExFileHeadSize + 7 * kFundManagerTenureSize);
  EXPECT_EQ(seven->content.substr(kExFileHeadSize, kFundManagerTenureSize),
            EncodeFundManagerTenure(DemoFundManagerTenures(universe, kDemoSevenManagerFund).front()));
  EXPECT_TRUE(tree.Read(kManagerTenureKind, 2000009)) << "a closed-end fund";
  EXPECT_FALSE(tree.Read(kManagerTenureKind, 1000001)) << "a stock";
}

}  // namespace
