// The stand-in's live quotes of the whole market universe (15,000
// securities). Cached: every security quoted once on a day whose paths are
// already made, as the quote matrix and a list's requests ask many times a
// second. Goal: a pass under 20 ms. New day: the first quotes of 1,000
// securities on a day none has been quoted, each day made from its bars (on
// a date past the calendar, the longest walk). Goal: under 150 ms, so that
// a whole market's new day is made within a few seconds, once a day.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "services/DemoUniverse.h"
#include "services/PricePath.h"

namespace {

using namespace Qn::Services;

const std::vector<std::string>& Codes() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> all;
    for (const DemoSecurity& security : MakeDemoUniverse(kBenchmarkUniverse).securities)
      all.push_back(security.code);
    return all;
  }();
  return codes;
}

void BM_CachedUniverse(benchmark::State& state) {
  constexpr int32_t kDate = 20250102;
  for (const std::string& code : Codes())
    QuoteAt(code, kDate, 93000);
  int32_t time = 100000;
  for (auto _ : state) {
    for (const std::string& code : Codes())
      benchmark::DoNotOptimize(QuoteAt(code, kDate, time));
    time = time == 145900 ? 100000 : time + 100;
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Codes().size()));
}
BENCHMARK(BM_CachedUniverse)->Unit(benchmark::kMillisecond);

void BM_NewDay(benchmark::State& state) {
  using namespace std::chrono;
  sys_days day = 2025y / March / 3;
  for (auto _ : state) {
    const year_month_day date{day};
    const int32_t yyyymmdd = int{date.year()} * 10000 + static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
                             static_cast<int>(static_cast<unsigned>(date.day()));
    for (size_t i = 0; i < 1000; ++i)
      benchmark::DoNotOptimize(QuoteAt(Codes()[i * Codes().size() / 1000], yyyymmdd, 100000));
    day += days{1};
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_NewDay)->Unit(benchmark::kMillisecond);

}  // namespace
