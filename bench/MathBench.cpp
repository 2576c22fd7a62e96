// The financial mathematics at the sizes the statistics use: a three-factor
// timing model over a fund list, the 1,500-step option tree, and the 5 x 5
// inverse of the regressions, with their heap use.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench/HeapCount.h"
#include "core/math/CArrayMatrix.h"
#include "core/math/CStat_Math.h"
#include "core/math/CWarrantMath.h"

using namespace Qn::Core;

namespace {

constexpr int kFunds = 10000;
constexpr int kPeriods = 250;

// The four factor series and each fund's returns run in parallel: index i is the same period in
// all of them, and each must hold kPeriods values because the model gets bare pointers and that
// one length.
struct FundList {
  std::vector<double> riskFree, market, size, value;
  std::vector<std::vector<double>> funds;
};

// Built on the first call and then shared; the fixed seed repeats the same draws, whose order
// therefore shapes the data.
const FundList& Funds() {
  static const FundList list = [] {
    FundList l;
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 0.01);
    for (int i = 0; i < kPeriods; ++i) {
      l.riskFree.push_back(0.0001);
      l.market.push_back(0.0004 + noise(random));
      l.size.push_back(noise(random) / 2);
      l.value.push_back(noise(random) / 2);
    }
    for (int k = 0; k < kFunds; ++k) {
      std::vector<double> x(kPeriods);
      // Market loading 0.9, size loading 0.3, none on value: with a market return of 0.0104, size
      // 0 and no noise, x is 0.0001 + 0.9 * 0.0103 = 0.00937.
      for (int i = 0; i < kPeriods; ++i)
        x[i] = l.riskFree[i] + 0.9 * (l.market[i] - l.riskFree[i]) + 0.3 * l.size[i] + noise(random) / 3;
      l.funds.push_back(std::move(x));
    }
    return l;
  }();
  return list;
}

void TM_3FactorOverAFundList(benchmark::State& state) {
  const FundList& l = Funds();
  CStat_Math stat;
  for (auto _ : state) {
    for (const std::vector<double>& x : l.funds) {
      stat.TM_3Factor(kPeriods, x.data(), l.riskFree.data(), l.market.data(), l.size.data(), l.value.data());
      benchmark::DoNotOptimize(stat.m_pResult[1]);
    }
  }
  state.SetItemsProcessed(state.iterations() * kFunds);
}
BENCHMARK(TM_3FactorOverAFundList)->Unit(benchmark::kMillisecond);

void CalcOptionPriceTree(benchmark::State& state) {
  const CWarrantMath warrant;
  // Bytes already held are subtracted from the peak below, leaving what the pricing adds.
  const size_t before = g_heapBytes;
  ResetHeapPeak();
  for (auto _ : state) benchmark::DoNotOptimize(warrant.Calc_Option_Price(3, 100, 100, 0.05, 0, 1, 0.2, 0));
  state.counters["peak_heap_MB"] = static_cast<double>(g_heapPeak - before) / (1 << 20);
}
BENCHMARK(CalcOptionPriceTree)->Unit(benchmark::kMillisecond);

void Inverse5x5(benchmark::State& state) {
  CArrayMatrix a;
  a.SetSize(5, 5);
  const double values[] = {2, 0, 1, 3, 1, 1, 3, 2, 0, 2, 1, 1, 2, 1, 0, 0, 2, 1, 4, 1, 3, 1, 0, 1, 2};
  for (int i = 0; i < 25; ++i) a.m_arrData[i] = values[i];
  // Read after the matrix is filled, so its own set-up stays out of the count.
  const size_t before = g_allocations;
  for (auto _ : state) {
    CArrayMatrix inverse = a.Inverse();
    benchmark::DoNotOptimize(inverse.m_arrData.GetData());
  }
  // Averaged per iteration: 3,000 allocations over 1,000 inversions would show as 3.
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(g_allocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(Inverse5x5);

}  // namespace
