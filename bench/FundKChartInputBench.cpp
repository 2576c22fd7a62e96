// The fund chart under the mouse on the headless backend, ten years of daily
// NAV (2,500 points) with five overlays in a 1920 x 1080 window.
// BM_FundChartMouseMove: one mouse move over the plot and its repaint, 200
// positions in turn (goal one frame, 16 ms); the counter view_rebuilds is the
// number of moves after which the view points had been rebuilt (goal 0).
// BM_FundChartRubberBandZoom: a rubber band over 100 of the 2,500 visible
// points, zooming into them, to the painted frame (goal 16 ms).
// BM_FundChartTextExport: the export text of a ten-year fund with its
// benchmark overlaid, on a started data layer (goal 50 ms).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/LocalFileServices.h"
#include "bench/SecurityWorld.h"
#include "bench/TenYearFundChart.h"
#include "data/securities/DataLayer.h"
#include "marketview/shared/FundBenchmarkMap.h"
#include "marketview/shared/FundDataFiles.h"
#include "services/DataFileRecords.h"
#include "services/DemoFundChartFiles.h"
#include "services/ExFileTree.h"

namespace {

using Qn::MarketView::NavPoint;
using tenyearchart::Day;
using tenyearchart::kPoints;
constexpr int kOverlays = 5;
constexpr int kMoves = 200;

// Freed surfaces stay with the allocator, as in the drawing benchmarks.
const bool kSteadyHeap = mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1;

class InputChart : public tenyearchart::TenYearFundChart {
 public:
  explicit InputChart(int overlays) : TenYearFundChart(overlays) {}
  void ShowAll() {
    m_visibleCount = kPoints;
    m_visibleFirst = m_visibleLast = -1;
    ResetView();
  }
  void Send(UINT message, int x, int y) { SendMessage(message, 0, MAKELPARAM(x, y)); }
  void Paint() { UpdateWindow(); }
  // A mark in the view points that only a rebuild removes.
  void Plant() { m_viewPoints.front().date = -1; }
  bool Planted() const { return !m_viewPoints.empty() && m_viewPoints.front().date == -1; }
  // The first plot pixel over point k.
  int PlotX(int k) const {
    int x = m_plotRect.left + 1;
    while (x < m_plotRect.right && GetIndexAtX(x) < k) ++x;
    return x;
  }
  int PlotLeft() const { return m_plotRect.left; }
  int PlotWidth() const { return m_plotRect.Width(); }
  int PlotMiddle() const { return m_plotRect.CenterPoint().y; }
  int Visible() const { return m_visibleLast - m_visibleFirst + 1; }
};

void BM_FundChartMouseMove(benchmark::State& state) {
  InputChart chart(kOverlays);
  chart.Paint();
  chart.Plant();
  int rebuilds = 0;
  int move = 0;
  for (auto _ : state) {
    const int x = chart.PlotLeft() + 2 + (move * 9) % (chart.PlotWidth() - 4);
    chart.Send(WM_MOUSEMOVE, x, chart.PlotMiddle() + (move % 50));
    chart.Paint();
    if (!chart.Planted()) {
      ++rebuilds;
      chart.Plant();
    }
    move = (move + 1) % kMoves;
  }
  state.counters["view_rebuilds"] = rebuilds;
  state.counters["goal_ms"] = 16;
}
BENCHMARK(BM_FundChartMouseMove)->Unit(benchmark::kMillisecond);

void BM_FundChartRubberBandZoom(benchmark::State& state) {
  InputChart chart(kOverlays);
  const int y = chart.PlotMiddle();
  for (auto _ : state) {
    state.PauseTiming();
    chart.ShowAll();
    chart.Paint();
    const int from = chart.PlotX(1000);
    const int to = chart.PlotX(1099);
    state.ResumeTiming();
    chart.Send(WM_LBUTTONDOWN, from, y);
    chart.Send(WM_MOUSEMOVE, to, y);
    chart.Send(WM_LBUTTONUP, to, y);
    chart.Paint();
  }
  if (chart.Visible() != 100) state.SkipWithError("the band did not zoom into 100 points");
  state.counters["points"] = chart.Visible();
  state.counters["goal_ms"] = 16;
}
BENCHMARK(BM_FundChartRubberBandZoom)->Unit(benchmark::kMillisecond);

constexpr int32_t kFund = 2'000'001;

struct ExportWorld {
  ExportWorld() {
    const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse();
    WriteUniverseWorld(folder, universe, [](const Qn::Services::DemoSecurity&) { return true; });
    std::string body;
    for (int i = 0; i < kPoints; ++i) body += Qn::Services::EncodeNavRecord({Day(i), 1 + i * 0.001, 2 + i * 0.001});
    // The demo's benchmark table, as the stand-in serves it.
    std::string pairs;
    for (const auto& [fund, index] : Qn::Services::DemoFundBenchmarks(universe)) {
      pairs.append(reinterpret_cast<const char*>(&fund), 4);
      pairs.append(reinterpret_cast<const char*>(&index), 4);
    }
    const bool written =
        Qn::Services::WriteExFile(services.ExFileFolder(), Qn::MarketView::kNavFileKind, kFund,
                                  Qn::MarketView::kNavFileKind, body) &&
        Qn::Services::WriteExFile(services.ExFileFolder(), Qn::MarketView::kCodeTableKind,
                                  Qn::MarketView::kBenchmarkTableId, Qn::MarketView::kCodeTableKind, pairs);
    services.Start();
    ready = written && services.Ready() && SecurityInit();
    if (!ready) return;
    chart.SetFund(kFund);
    benchmark = Qn::MarketView::GetFundBenchmarkId(kFund);
    ready = chart.GetPointCount() == kPoints;
  }
  ~ExportWorld() { SecurityEnd(); }

  TempFolder folder;
  LocalFileServices services{folder};
  // The benchmark's closes on every other day, as an index's bars stand beside a fund's NAV.
  class Chart : public Qn::MarketView::FundKChartWnd {
   public:
    void Overlay(int32_t id) {
      if (m_series.size() > 1 || id == 0) return;
      std::vector<NavPoint> points;
      for (int i = 0; i < kPoints; i += 2) points.push_back({Day(i), 1000 + i * 0.5});
      m_series.push_back({id, std::move(points)});
    }
  } chart;
  int32_t benchmark = 0;
  bool ready = false;
};

void BM_FundChartTextExport(benchmark::State& state) {
  static ExportWorld world;
  if (!world.ready) return state.SkipWithError("the data layer or the NAV file is missing");
  world.chart.Overlay(world.benchmark);
  if (world.benchmark == 0 || !GetSecurity(world.benchmark))
    return state.SkipWithError("the fund has no benchmark in this world");
  CString text;
  for (auto _ : state) {
    world.chart.BuildExportText(text);
    benchmark::DoNotOptimize(text.GetLength());
  }
  const char16_t* begin = text.GetString();
  state.counters["lines"] = static_cast<double>(std::count(begin, begin + text.GetLength(), u'\n'));
  state.counters["goal_ms"] = 50;
}
BENCHMARK(BM_FundChartTextExport)->Unit(benchmark::kMillisecond);

}  // namespace
