// The fund chart's data side. BM_SetFundFiveOverlays loads a fund with five
// fund overlays (six NAV files of 2,500 points, the overlay list in the
// user's folder) on a started data layer whose ex-file service already
// holds every file, as a user switching back to a fund finds them; goal under
// 100 ms. BM_BuildViewPoints recomputes the rebased values of six series
// over 2,500 visible points; goal under 2 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/LocalFileServices.h"
#include "bench/SecurityWorld.h"
#include "data/securities/DataLayer.h"
#include "marketview/navchart/FundKChartWnd.h"
#include "marketview/shared/FundDataFiles.h"
#include "marketview/shared/SubStockSet.h"
#include "services/DataFileRecords.h"
#include "services/ExFileTree.h"

namespace {

using Qn::MarketView::ChartSeries;
using Qn::MarketView::FundKChartWnd;
using Qn::MarketView::NavPoint;

constexpr int kPoints = 2'500;
constexpr int32_t kFund = 2'000'001;
// Open-end funds of the demo besides the money-market one.
const std::vector<int32_t> kOverlays = {2'000'002, 2'000'003, 2'000'005, 2'000'006, 2'000'007};

// About ten years of trading days: valid dates, 21 a month.
int32_t TradeDay(int i) { return (2014 + i / 252) * 10000 + (i / 21 % 12 + 1) * 100 + i % 21 + 1; }

double Wave(int i, int32_t id) { return 1.0 + 0.3 * ((i * 7 + id) % 100) / 100.0 + i * 0.0004; }

struct World {
  World() {
    WriteUniverseWorld(folder, Qn::Services::MakeDemoUniverse(), Qn::Services::IsFund);
    bool written = true;
    std::vector<int32_t> ids = kOverlays;
    ids.push_back(kFund);
    for (const int32_t id : ids) {
      std::string body;
      for (int i = 0; i < kPoints; ++i)
        body += Qn::Services::EncodeNavRecord({TradeDay(i), Wave(i, id), Wave(i, id) + 1});
      written = written && Qn::Services::WriteExFile(services.ExFileFolder(), Qn::MarketView::kNavFileKind, id,
                                                     Qn::MarketView::kNavFileKind, body);
    }
    services.Start();
    ready = written && services.Ready() && SecurityInit();
    if (!ready) return;
    Qn::MarketView::WriteSubStockSet(kOverlays, kFund);
    // The first load fetches every file; the runs find them on disk.
    chart.SetFund(kFund);
    ready = chart.GetSeries().size() == kOverlays.size() + 1 && chart.GetPointCount() == kPoints;
  }
  ~World() { SecurityEnd(); }

  TempFolder folder;
  LocalFileServices services{folder};
  FundKChartWnd chart;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_SetFundFiveOverlays(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready) return state.SkipWithError("the data layer or the files are missing");
  for (auto _ : state) world.chart.SetFund(kFund);
  if (world.chart.GetSeries().size() != kOverlays.size() + 1) state.SkipWithError("an overlay was not loaded");
  state.counters["goal_ms"] = 100;
}
BENCHMARK(BM_SetFundFiveOverlays)->Unit(benchmark::kMillisecond);

// The series set straight into the chart, every point visible.
class ViewChart : public FundKChartWnd {
 public:
  ViewChart() {
    for (int32_t s = 0; s < 6; ++s) {
      ChartSeries series{kFund + s, {}};
      // Overlays start and end on other days than the fund, so that the walk skips and repeats.
      for (int i = s; i < kPoints - s; ++i)
        if (s == 0 || i % 11 != 0) series.points.push_back(NavPoint{TradeDay(i), Wave(i, kFund + s)});
      m_series.push_back(std::move(series));
    }
    m_visibleFirst = 0;
    m_visibleLast = kPoints - 1;
  }
};

void BM_BuildViewPoints(benchmark::State& state) {
  ViewChart chart;
  for (auto _ : state) {
    chart.BuildViewPoints();
    benchmark::DoNotOptimize(chart.GetViewPoints().data());
  }
  if (chart.GetViewPoints().size() != static_cast<size_t>(kPoints) || chart.GetViewPoints().back().values.size() != 6)
    state.SkipWithError("not every point or series");
  state.counters["goal_ms"] = 2;
}
BENCHMARK(BM_BuildViewPoints)->Unit(benchmark::kMillisecond);

}  // namespace
