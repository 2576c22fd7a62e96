// Splitting dates into year, month and day, and the yyyymmdd offsets, over
// ten million dates of the years the data files hold.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/datetime/Date.h"

using MorLib::Date;

namespace {

constexpr int kDates = 10'000'000;

const std::vector<Date>& Dates() {
  // Built once, at the first call, which the benchmarks make before their loops; the fixed seed
  // repeats the same dates.
  static const std::vector<Date> dates = [] {
    std::mt19937 random(42);
    // Up to 14,600 days after 1 January 1990, so the last possible date is 22 December 2029.
    std::uniform_int_distribution<int> offset(0, 40 * 365);
    std::vector<Date> result;
    result.reserve(kDates);
    for (int i = 0; i < kDates; ++i) {
      Date date(19900101);
      date.CalendarRoll(0, 0, offset(random));
      result.push_back(date);
    }
    return result;
  }();
  return dates;
}

// The same dates in the same order as plain yyyymmdd integers, converted beforehand so that
// BM_Offset times the offset alone.
const std::vector<int>& Yyyymmdd() {
  static const std::vector<int> values = [] {
    std::vector<int> result;
    result.reserve(kDates);
    for (const Date& date : Dates())
      result.push_back(date.GetInt());
    return result;
  }();
  return values;
}

void BM_DateSplit(benchmark::State& state) {
  const std::vector<Date>& dates = Dates();
  for (auto _ : state) {
    for (const Date& date : dates) {
      int year;
      unsigned short month, day;
      date.ParseDay(year, month, day);
      // All three results are kept alive; otherwise the compiler could drop the parts of the split
      // nobody reads.
      benchmark::DoNotOptimize(year);
      benchmark::DoNotOptimize(month);
      benchmark::DoNotOptimize(day);
    }
  }
  state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(BM_DateSplit)->Unit(benchmark::kMillisecond);

// One offset of every date.
template <int (*Offset)(int, int), int Amount>
void BM_Offset(benchmark::State& state) {
  const std::vector<int>& values = Yyyymmdd();
  for (auto _ : state) {
    for (const int value : values)
      benchmark::DoNotOptimize(Offset(value, Amount));
  }
  state.SetItemsProcessed(state.iterations() * kDates);
}
// Function and amount are template arguments, so each offset is its own instance and the compiler
// knows the call's target.
BENCHMARK_TEMPLATE(BM_Offset, Date::CalculateDateOffsetDays, 30)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Offset, Date::CalculateDateOffsetMonths, 1)->Unit(benchmark::kMillisecond);

}  // namespace
