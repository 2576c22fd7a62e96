// The first build of the calculations' sample list over the market: the
// data layer started on the benchmark universe (10,000 funds, 5,000 stocks
// and the indices), the list built from its fund table, each fund looked up
// by id for its code and name. The process's list is built once, so each
// iteration builds a fresh list on the same constructor path. Anchor: a
// loop reading the fund table's ids into a plain vector. Goal: under 100 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "bench/AnchorPair.h"
#include "bench/SecurityWorld.h"
#include "data/securities/DataLayer.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/TableDataManager.h"
#include "formula/sample/IndSample.h"

namespace {

class BenchSampleList : public IndSampleManager {};

class FundWorld {
 public:
  FundWorld() {
    WriteUniverseWorld(m_folder, Qn::Services::MakeDemoUniverse(Qn::Services::kBenchmarkUniverse),
                       [](const Qn::Services::DemoSecurity&) { return true; });
    if (!SecurityInit())
      return;
    // The tables fill on the data layer's own thread after the start.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Funds() || Funds()->GetRowCount() < Qn::Services::kBenchmarkUniverse.funds) {
      if (std::chrono::steady_clock::now() > until)
        return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_ready = true;
  }
  ~FundWorld() { SecurityEnd(); }

  bool Ready() const { return m_ready; }
  static const Qn::Core::Table_Indicator* Funds() {
    return Qn::Data::LogicalBusiness::GetSecurityTable(Qn::Data::kFundTable);
  }

 private:
  TempFolder m_folder;
  bool m_ready = false;
};

void BM_SampleListFirstBuild(benchmark::State& state) {
  static FundWorld world;
  if (!world.Ready())
    return state.SkipWithError("the fund table did not fill");
  const Qn::Core::Table_Indicator& funds = *FundWorld::Funds();
  Pair pair;
  int samples = 0;
  for (auto _ : state) {
    const Measured project = Measure([&] {
      BenchSampleList list;
      samples = list.GetCount();
    });
    std::vector<int32_t> ids;
    const Measured anchor = Measure([&] {
      ids.resize(funds.GetRowCount());
      for (uint32_t row = 0; row < funds.GetRowCount(); ++row) funds.GetCell(0, row, ids[row]);
      benchmark::DoNotOptimize(ids.data());
    });
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  state.counters["samples"] = samples;
  state.counters["goal_ms"] = 100;
}

}  // namespace

BENCHMARK(BM_SampleListFirstBuild)->UseManualTime()->Unit(benchmark::kMillisecond);
