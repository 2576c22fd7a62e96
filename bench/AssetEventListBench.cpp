// The ordered event list at a rebuild's scale: InsertEventOrdered of 100,000
// events arriving in time order, as the event sources deliver them (goal:
// under 10 ms), against push_back of the same pointers into a plain list, so
// the ratio is what the ordering check adds to the append.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AnchorPair.h"
#include "portfolio/ledger/model/AssetEventList.h"
#include "portfolio/ledger/model/CAssetChangeEvent.h"

namespace {

using Qn::AM::LC::AssetEventList;
using Qn::AM::LC::CAssetChangeEvent;

void BM_InsertEventOrderedInTimeOrder(benchmark::State& state) {
  constexpr int kEvents = 100000;
  // 300 events a day, three to a second with rising types, so every insert
  // lands at the back; the dates only need to increase.
  std::vector<std::unique_ptr<CAssetChangeEvent>> events;
  events.reserve(kEvents);
  for (int i = 0; i < kEvents; ++i)
    events.push_back(std::make_unique<CAssetChangeEvent>(20100101 + i / 300, 90000 + (i % 300) / 3, i % 3 * 10,
                                                         nullptr));
  Pair pair;
  for (auto _ : state) {
    AssetEventList ordered;
    AssetEventList plain;
    const Measured project = Measure([&] {
      for (const auto& event : events) Qn::AM::LC::InsertEventOrdered(event.get(), ordered);
    });
    const Measured anchor = Measure([&] {
      for (const auto& event : events) plain.push_back(event.get());
    });
    benchmark::DoNotOptimize(ordered.size() + plain.size());
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_InsertEventOrderedInTimeOrder)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
