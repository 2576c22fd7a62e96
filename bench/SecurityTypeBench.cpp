// A type column over 10,000 securities: whether each is an open-end fund,
// its fund style name and its fund style id, as a fund list builds them.
// Goal: under 5 ms for the column.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "data/securities/Security.h"

namespace {

constexpr int32_t kSecurities = 10'000;

// Funds of every category and style, with stocks and bonds among them.
std::vector<std::unique_ptr<Qn::Data::Security>> Securities() {
  std::vector<std::unique_ptr<Qn::Data::Security>> securities;
  for (int32_t i = 0; i < kSecurities; ++i) {
    auto security = std::make_unique<Qn::Data::Security>();
    security->SetId(2'000'001 + i);
    const uint32_t cls = i % 5 == 0 ? 0u : i % 7 == 0 ? 2u : 1u;
    const uint32_t type = cls << 4 | static_cast<uint32_t>(i % 2) << 8 | static_cast<uint32_t>(5 + i % 6) << 17 |
                          static_cast<uint32_t>(i % 16) << 21;
    security->SetSecurityTypeId(static_cast<int32_t>(type));
    securities.push_back(std::move(security));
  }
  return securities;
}

void BM_TypeColumn(benchmark::State& state) {
  const auto securities = Securities();
  for (auto _ : state) {
    int64_t open = 0, named = 0, styles = 0;
    for (const auto& security : securities) {
      open += security->IsFund_Open();
      named += security->GetTypeName(2).GetLength();
      styles += security->GetFundStyleId();
    }
    benchmark::DoNotOptimize(open + named + styles);
  }
  state.counters["securities"] = kSecurities;
}
BENCHMARK(BM_TypeColumn)->Unit(benchmark::kMillisecond);

}  // namespace
