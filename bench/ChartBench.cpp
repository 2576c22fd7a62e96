// Chart windows on the headless backend over 1920 x 1080: a repaint after
// the data changed with 5,000 bars, or a 5,000-point line, with axes and a
// legend (goal one frame, 16 ms each), and a repaint without change from
// the cached pictures (goal a quarter frame, 4 ms). Cells are whole pixels:
// 5,000 items in 1,900 pixels get cells of width 0, so the runs with 1,800
// items (one pixel each) show the cost of bars and dots actually drawn.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <vector>

#include "platform/gui/Paint.h"
#include "widgets/chart/ChartAxis.h"
#include "widgets/chart/ChartColors.h"
#include "widgets/chart/ChartContainer.h"
#include "widgets/chart/ChartCoordinate.h"
#include "widgets/chart/ChartData.h"
#include "widgets/chart/ChartLegendObject.h"
#include "widgets/chart/ChartObject.h"
#include "widgets/chart/QnChartWnd.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
const bool kSteadyHeap = mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1;

class WaveData : public ChartData {
 public:
  explicit WaveData(int items) : m_items(items) {}
  int GetDataCount() override { return m_items; }
  int GetSerialCount() override { return 1; }
  using ChartData::GetDataValue;
  void GetDataValue(int item, double& value, int) override { value = 100 * std::sin(item / 300.0) + 20; }
  CString GetDataString(int item, int) override {
    CString text;
    text.Format(u"%d", item);
    return text;
  }
  using ChartData::GetDataLimits;
  void GetDataLimits(double& low, double& high, int, int, int) override {
    low = -80;
    high = 120;
  }

 private:
  int m_items;
};

// A coordinate system with its axes that draws one series as bars or a line.
class SeriesObject : public ChartObject {
 public:
  SeriesObject(bool bars, int items) : m_bars(bars), m_data(items) {
    m_coordinate.SetData(&m_data);
    m_coordinate.SetLeftAxis(new ValueAxis);
    auto* axis = new SeriesAxis;
    axis->SetData(&m_data);
    m_coordinate.SetSeriesAxis(axis);
    m_coordinate.SetDataScale();
  }
  void SetRect(const CRect& rect) override { m_coordinate.SetChartRect(rect); }
  void Draw(CDC* dc, const CRect& rect) override {
    dc->FillSolidRect(&rect, RGB(255, 255, 255));
    m_coordinate.Draw(dc);
    if (m_bars) ChartObject::draw_bar_chart(dc, &m_coordinate, m_coordinate.GetLeftAxis(), 0, m_colors);
    else ChartObject::draw_line_chart(dc, &m_coordinate, m_coordinate.GetLeftAxis(), 0, RGB(0, 0, 200));
  }

 private:
  bool m_bars;
  WaveData m_data;
  ChartCoordinate m_coordinate;
  std::vector<COLORREF> m_colors{ChartColors::Color(40), ChartColors::Color(41), ChartColors::Color(42)};
};

class BenchChartWnd : public QnChartWnd {
 public:
  BenchChartWnd(bool bars, int items) {
    m_root = new ChartContainer;
    m_object = new SeriesObject(bars, items);
    m_root->SetChartObject(m_object);
    auto* legend = new ChartLegendObject;
    legend->AddLegend(bars ? u"Bars" : u"Line", ChartColors::Color(40));
    auto* top = new ChartContainer;
    top->SetChartObject(legend);
    m_root->SetTopContainer(top);
    CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
  }
  ~BenchChartWnd() override {
    DestroyWindow();
    delete m_root;
  }
  void Repaint(bool changed) {
    if (changed) m_object->SetChanged(true);
    Invalidate();
    ::UpdateWindow(m_hWnd);
  }

 private:
  ChartObject* m_object;
};

void Run(benchmark::State& state, bool bars, bool changed) {
  benchmark::DoNotOptimize(kSteadyHeap);
  BenchChartWnd wnd(bars, static_cast<int>(state.range(0)));
  wnd.Repaint(true);
  for (auto _ : state) wnd.Repaint(changed);
}

void BM_ChartBars(benchmark::State& state) { Run(state, true, true); }
void BM_ChartLine(benchmark::State& state) { Run(state, false, true); }
void BM_ChartRepaintCached(benchmark::State& state) { Run(state, true, false); }

BENCHMARK(BM_ChartBars)->Arg(5000)->Arg(1800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartLine)->Arg(5000)->Arg(1800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartRepaintCached)->Arg(5000)->Arg(1800)->Unit(benchmark::kMillisecond);

}  // namespace
