/*
 * Derives the fund chart's records from the demo universe and writes two kinds of them, post dates
 * and manager tenures, as files. The ex-dividend events and their hints both walk
 * DemoFundDistributions, so their dates and amounts agree; like the benchmark pairs, they are
 * returned to the caller and not written here. Nothing is kept between calls: each function works
 * its result out again from the universe.
 */
#include "services/DemoFundChartFiles.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <cstdio>

#include "services/DemoDataFiles.h"
#include "services/DemoFundDistributions.h"
#include "services/ExFileTree.h"

namespace Qn::Services {

namespace {

constexpr int32_t kFundIndexId = 4000301;

// Going through sys_days lets the calendar carry over month and year ends: 20240228 gives
// 20240229, and 20241231 gives 20250101.
int32_t DayAfter(int32_t date) {
  using namespace std::chrono;
  const year_month_day day(year(date / 10000), month(static_cast<unsigned>(date / 100 % 100)),
                           std::chrono::day(static_cast<unsigned>(date % 100)));
  const year_month_day next(sys_days(day) + days(1));
  return int(next.year()) * 10000 + static_cast<int32_t>(unsigned(next.month()) * 100 + unsigned(next.day()));
}

// The first trade date from `from` on that a day without trading follows, and that day.
int32_t FirstNonTradingDay(const std::vector<int32_t>& dates, size_t from) {
  // A gap shows where the next calendar day is not the next trade date: 20240105 followed by
  // 20240108 returns 20240106. The last date has no successor to compare with, so it is not
  // tested.
  for (size_t i = from; i + 1 < dates.size(); ++i)
    if (DayAfter(dates[i]) != dates[i + 1])
      return DayAfter(dates[i]);
  return 0;
}

// A negative end marks an open tenure. It stays in the end field as it is, and only the label
// takes the last trade date instead; a start of 20210315 is labelled {2021, 3}.
FundManagerTenure Tenure(const char* name, int32_t start, int32_t end, int32_t lastDate, float annualReturn) {
  const int32_t shown = end < 0 ? lastDate : end;
  return {name, start, end, {start / 10000, start / 100 % 100}, {shown / 10000, shown / 100 % 100}, annualReturn};
}

}  // namespace

std::vector<ExdividendEvent> DemoFundExdividendEvents(const DemoUniverse& universe, int32_t fundId) {
  // The price before is the NAV of the record before the date; the reference is it less the cash.
  const std::vector<NavRecord> navs = DemoNavRecords(universe, fundId);
  std::vector<ExdividendEvent> events;
  for (const DemoDistribution& distribution : DemoFundDistributions(universe, fundId)) {
    // Finds the first NAV dated on or after the ex-dividend date, so the record before it is
    // strictly earlier. The search needs the NAVs in date order.
    const auto after = std::lower_bound(navs.begin(), navs.end(), distribution.exDate,
                                        [](const NavRecord& record, int32_t date) { return record.date < date; });
    // Without an earlier NAV there is no price before, and std::prev would step in front of the
    // first record; the event is left out.
    if (after == navs.begin())
      continue;
    const double before = std::prev(after)->nav;
    events.push_back({distribution.exDate, before, before - distribution.cashPerUnit});
  }
  if (fundId == kDemoZeroReferenceFund && !events.empty())
    events.front().referencePrice = 0;
  return events;
}

std::vector<ExdividendHint> DemoFundExdividendHints(const DemoUniverse& universe, int32_t fundId) {
  std::vector<ExdividendHint> hints;
  for (const DemoDistribution& distribution : DemoFundDistributions(universe, fundId)) {
    char text[64];
    std::snprintf(text, sizeof text, "每10份派%.2f元", distribution.cashPerUnit * 10);
    hints.push_back({distribution.exDate, 1, text});
  }
  return hints;
}

std::vector<std::pair<int32_t, std::vector<int32_t>>> DemoPostDates(const DemoUniverse& universe) {
  const std::vector<int32_t>& d = universe.tradeDates;
  // The largest index used below is 700, so at least 701 trade dates are needed. A shorter
  // calendar gives no posts, and the post-date file is then written from an empty string.
  if (d.size() <= 700)
    return {};
  const std::pair<int32_t, std::vector<int32_t>> posts[] = {
      {2000001, {d[10], d[198], d[600]}},  // the second on its first dividend's record date
      {kDemoTwoPostsFund, {d[100], d[100], d[700]}},
      {kDemoWeekendPostFund, {FirstNonTradingDay(d, 100), d[300]}},
  };
  std::vector<std::pair<int32_t, std::vector<int32_t>>> file;
  for (const auto& post : posts)
    if (DemoFundOf(universe, post.first))
      file.push_back(post);
  return file;
}

std::vector<FundManagerTenure> DemoFundManagerTenures(const DemoUniverse& universe, int32_t fundId) {
  std::vector<FundManagerTenure> tenures;
  for (const DemoManagerTenure& tenure : DemoManagerTenuresOf(universe, fundId))
    tenures.push_back(Tenure(tenure.manager.name.c_str(), tenure.start, tenure.end, universe.tradeDates.back(),
                             static_cast<float>(tenure.annualReturn)));
  return tenures;
}

std::vector<std::pair<int32_t, int32_t>> DemoFundBenchmarks(const DemoUniverse& universe) {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (const DemoSecurity& security : universe.securities) {
    if (!IsFund(security))
      continue;
    const int32_t category = FundCategoryOf(security);
    // Every category other than 6 and 7 falls through to the composite index, so each fund gets
    // exactly one pair.
    const int32_t index = category == 6 ? kReferenceIndexId : category == 7 ? kFundIndexId : kCompositeIndexId;
    pairs.push_back({security.id, index});
  }
  return pairs;
}

bool WriteDemoFundChartFiles(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  std::string posts;
  for (const auto& [fund, dates] : DemoPostDates(universe))
    posts += EncodePostDates(fund, dates);
  std::vector<int32_t> funds;
  for (const DemoSecurity& security : universe.securities)
    if (IsFund(security))
      funds.push_back(security.id);
  // The && stops at the first failure: the tenure files are not attempted when the post-date file
  // could not be written.
  const bool written =
      WriteExFile(dataFolder, kPostDateFileKind, kPostDateFileId, kPostDateFileKind, posts) &&
      WritePerSecurity(dataFolder, kManagerTenureKind, funds, [&universe](int32_t id) {
        std::string bytes;
        for (const FundManagerTenure& tenure : DemoFundManagerTenures(universe, id))
          bytes += EncodeFundManagerTenure(tenure);
        return bytes;
      });
  if (!written)
    error = "cannot write the fund chart files into " + dataFolder;
  return written;
}

}  // namespace Qn::Services
