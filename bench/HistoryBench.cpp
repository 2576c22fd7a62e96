// One security's history: 5,000 daily bars loaded from their day file, its
// trade calendar built from them, and weekly and monthly bars merged from
// them with ten ex-dividend events (forward adjustment over the range).
// Goal: under 5 ms for all of it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "core/datetime/Date.h"
#include "data/securities/SecurityTradeDuration.h"
#include "data/tests/DailyHistorySource.h"
#include "data/tests/KLineDayFiles.h"
#include "driver/io/CLog.h"
#include "platform/base/tests/TempFolder.h"
#include "profile/SystemPath.h"

namespace {

constexpr long kSecurity = 4998600;
constexpr size_t kBars = 5'000;
constexpr size_t kEvents = 10;

struct World {
  World() {
    setenv("QN_HOME", folder.Linux("").c_str(), 1);
    Qn::Drive::IO::CLog::Init(-1, folder.Windows(u"bench.log"));
    for (int date = 20040105; dates.size() < kBars; date = MorLib::Date::CalculateDateOffsetDays(date, 1)) {
      const int weekday = MorLib::Date(date).GetDayOfWeek();
      if (weekday != 1 && weekday != 7)
        dates.push_back(date);
    }
    WriteBelow(Qn::Core::SystemPath::GetInstance()->GetHisHqPath(), u"4998600.day", KLineDayFile(dates));
    for (size_t i = 1; i <= kEvents; ++i)
      events.push_back({dates[i * kBars / (kEvents + 1)], 10.0, 9.5, 0, {}});
  }
  TempFolder folder;
  std::vector<int32_t> dates;
  std::vector<Qn::Data::ExdividendData> events;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_HistoryToWeeksAndMonths(benchmark::State& state) {
  const World& world = TheWorld();
  for (auto _ : state) {
    DailyHistorySource security(kSecurity);
    security.events = world.events;
    Qn::Data::TradeDuration<DailyHistorySource> duration;
    duration.security = &security;
    duration.SetDate(world.dates.front(), world.dates.back());
    duration.SetType(1);
    duration.SetDuration(1, false);
    if (!duration.SynTrade())
      state.SkipWithError("no weekly bars");
    benchmark::DoNotOptimize(duration.GetDataByIndex(0));
    duration.SetDuration(2, false);
    if (!duration.SynTrade())
      state.SkipWithError("no monthly bars");
    benchmark::DoNotOptimize(duration.GetDataByIndex(0));
  }
}
BENCHMARK(BM_HistoryToWeeksAndMonths)->Unit(benchmark::kMillisecond);

}  // namespace
