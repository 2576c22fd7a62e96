// Pinyin initials of 30,000 fund names and a sort of 10,000 names in pinyin
// order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/util/UtilityString.h"

using Qn::Core::UtilityString;

namespace {

// Names of two to eight characters, mostly CJK with some Latin letters and digits.
std::vector<CString> Names(int count) {
  // The fixed seed gives the same names on each call, so runs stay comparable and the shorter list
  // equals the start of the longer one.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> length(2, 8);
  std::uniform_int_distribution<int> cjk(0x4E00, 0x9FA5);
  std::uniform_int_distribution<int> kind(0, 9);
  std::vector<CString> names;
  for (int i = 0; i < count; ++i) {
    CString name;
    // The length is drawn once per name. About one character in ten is a capital letter: a draw of
    // 0x4E00 (19968, divisible by 26) gives A.
    for (int n = length(random); n > 0; --n)
      name += static_cast<char16_t>(kind(random) == 0 ? u'A' + cjk(random) % 26 : cjk(random));
    names.push_back(name);
  }
  return names;
}

void BM_InitialsOf30000Names(benchmark::State& state) {
  const std::vector<CString> names = Names(30000);
  for (auto _ : state) {
    for (const CString& name : names)
      benchmark::DoNotOptimize(UtilityString::GetInitialPinYin(name));
  }
  // Reports throughput in names per second, not passes over the list.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_InitialsOf30000Names)->Unit(benchmark::kMillisecond);

void BM_SortOf10000Names(benchmark::State& state) {
  const std::vector<CString> names = Names(10000);
  for (auto _ : state) {
    // Sorting works in place, so each pass needs a fresh unsorted copy; the copying is timed too.
    std::vector<CString> sorted = names;
    // The comparison must be strict: std::sort requires equal names to compare false both ways.
    std::sort(sorted.begin(), sorted.end(),
              [](const CString& a, const CString& b) { return UtilityString::ComparePinYin(a, b) < 0; });
    benchmark::DoNotOptimize(sorted.data());
  }
}
BENCHMARK(BM_SortOf10000Names)->Unit(benchmark::kMillisecond);

}  // namespace
