#include "services/DemoFundChartFiles.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cstdio>

#include "services/DemoDataFiles.h"
#include "services/ExFileTree.h"

namespace Qn::Services {

namespace {

constexpr int32_t kFundIndexId = 4000301;
constexpr size_t kSevenManagerStep = 160;
constexpr size_t kSevenManagerLength = 180;

// Securities are in id order; a universe a test put together may not be, so a miss looks again.
const DemoSecurity* SecurityOf(const DemoUniverse& universe, int32_t id) {
  const auto& securities = universe.securities;
  const auto found = std::lower_bound(securities.begin(), securities.end(), id,
                                      [](const DemoSecurity& security, int32_t value) { return security.id < value; });
  if (found != securities.end() && found->id == id)
    return &*found;
  const auto any = std::find_if(securities.begin(), securities.end(),
                                [id](const DemoSecurity& security) { return security.id == id; });
  return any == securities.end() ? nullptr : &*any;
}

// The NAV drops of a fund with NAV dividends: {day's record, the day before's}.
std::vector<std::pair<NavRecord, NavRecord>> NavDrops(const DemoUniverse& universe, int32_t fundId) {
  const DemoSecurity* fund = SecurityOf(universe, fundId);
  if (!fund || !HasDemoNavDividends(*fund))
    return {};
  const std::vector<NavRecord> navs = DemoNavRecords(universe, fundId);
  std::vector<std::pair<NavRecord, NavRecord>> drops;
  for (size_t i = 1; i < navs.size(); ++i)
    if (navs[i].nav < navs[i - 1].nav)
      drops.push_back({navs[i], navs[i - 1]});
  return drops;
}

int32_t DayAfter(int32_t date) {
  using namespace std::chrono;
  const year_month_day day(year(date / 10000), month(static_cast<unsigned>(date / 100 % 100)),
                           std::chrono::day(static_cast<unsigned>(date % 100)));
  const year_month_day next(sys_days(day) + days(1));
  return int(next.year()) * 10000 + static_cast<int32_t>(unsigned(next.month()) * 100 + unsigned(next.day()));
}

// The first trade date from `from` on that a day without trading follows, and that day.
int32_t FirstNonTradingDay(const std::vector<int32_t>& dates, size_t from) {
  for (size_t i = from; i + 1 < dates.size(); ++i)
    if (DayAfter(dates[i]) != dates[i + 1])
      return DayAfter(dates[i]);
  return 0;
}

FundManagerTenure Tenure(const char* name, int32_t start, int32_t end, int32_t lastDate, float annualReturn) {
  const int32_t shown = end < 0 ? lastDate : end;
  return {name, start, end, {start / 10000, start / 100 % 100}, {shown / 10000, shown / 100 % 100}, annualReturn};
}

}  // namespace

bool HasDemoNavDividends(const DemoSecurity& security) {
  return IsOpenEndFund(security) && !IsExchangeFund(security) && !IsMoneyMarketFund(security);
}

std::vector<ExdividendEvent> DemoFundExdividendEvents(const DemoUniverse& universe, int32_t fundId) {
  std::vector<ExdividendEvent> events;
  for (const auto& [day, before] : NavDrops(universe, fundId))
    events.push_back({day.date, before.nav, day.nav});
  if (fundId == kDemoZeroReferenceFund && !events.empty())
    events.front().referencePrice = 0;
  return events;
}

std::vector<ExdividendHint> DemoFundExdividendHints(const DemoUniverse& universe, int32_t fundId) {
  std::vector<ExdividendHint> hints;
  for (const auto& [day, before] : NavDrops(universe, fundId)) {
    char text[64];
    std::snprintf(text, sizeof text, "每10份派%.2f元", (before.nav - day.nav) * 10);
    hints.push_back({day.date, 1, text});
  }
  return hints;
}

std::vector<std::pair<int32_t, std::vector<int32_t>>> DemoPostDates(const DemoUniverse& universe) {
  const std::vector<int32_t>& d = universe.tradeDates;
  if (d.size() <= 700)
    return {};
  const std::pair<int32_t, std::vector<int32_t>> posts[] = {
      {2000001, {d[10], d[260], d[600]}},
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
  const DemoSecurity* fund = SecurityOf(universe, fundId);
  const std::vector<int32_t>& d = universe.tradeDates;
  if (!fund || !IsOpenEndFund(*fund) || d.size() < 2)
    return {};
  const int32_t last = d.back();
  if (fundId == kDemoSevenManagerFund && d.size() > 6 * kSevenManagerStep + kSevenManagerLength) {
    // The seventh name is ten characters, 20 bytes in CP936: no room for a terminator.
    const char* const names[] = {"张伟", "王芳", "李娜", "刘洋", "陈静", "杨帆", "欧阳明远司马长风诸葛"};
    std::vector<FundManagerTenure> tenures;
    for (size_t j = 0; j < 7; ++j)
      tenures.push_back(Tenure(names[j], d[j * kSevenManagerStep], d[j * kSevenManagerStep + kSevenManagerLength],
                               last, 2.5f * static_cast<float>(j) - 5.0f));
    return tenures;
  }
  const size_t middle = d.size() / 2 - 1;
  const int32_t secondEnd = fundId == kDemoOpenTenureFund ? -1 : last;
  const float secondReturn = fundId == kDemoNoReturnFund ? -FLT_MAX : -2.25f;
  return {Tenure("张伟", d.front(), d[middle], last, 8.5f + static_cast<float>(fundId % 10)),
          Tenure("王芳", d[middle + 1], secondEnd, last, secondReturn)};
}

std::vector<std::pair<int32_t, int32_t>> DemoFundBenchmarks(const DemoUniverse& universe) {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (const DemoSecurity& security : universe.securities) {
    if (!IsFund(security))
      continue;
    const int32_t category = FundCategoryOf(security);
    const int32_t index = category == 6 ? kReferenceIndexId : category == 7 ? kFundIndexId : kCompositeIndexId;
    pairs.push_back({security.id, index});
  }
  return pairs;
}

bool WriteDemoFundChartFiles(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  std::string posts;
  for (const auto& [fund, dates] : DemoPostDates(universe))
    posts += EncodePostDates(fund, dates);
  std::vector<int32_t> openEnd;
  for (const DemoSecurity& security : universe.securities)
    if (IsOpenEndFund(security))
      openEnd.push_back(security.id);
  const bool written =
      WriteExFile(dataFolder, kPostDateFileKind, kPostDateFileId, kPostDateFileKind, posts) &&
      WritePerSecurity(dataFolder, kManagerTenureKind, openEnd, [&universe](int32_t id) {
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
