// The fund chart command in the main frame on the headless backend: from
// WM_COMMAND 12019 to the first painted frame (the child frame with the chart
// frame, the NAV chart and both panels on a demo fund), on a started data
// layer over the demo universe whose ex-file service already holds the
// fund's files, as a user opening the chart a second time finds them. Each
// run closes the child frame again outside the timing. Goal under 300 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "app/FundChartModule.h"
#include "app/MainFrame.h"
#include "bench/LocalFileServices.h"
#include "bench/SecurityWorld.h"
#include "data/securities/DataLayer.h"
#include "marketview/frame/FundChartFrame.h"
#include "marketview/navchart/FundKChartWnd.h"
#include "platform/base/PrivateProfile.h"
#include "platform/gui/MessageQueue.h"
#include "profile/SystemPath.h"

namespace {

using Qn::App::ChildFrame;
using Qn::App::kFundChartCommand;
using Qn::App::MainFrame;

constexpr const char16_t* kFund = u"2000001";

void Pump() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
}

struct World {
  World() {
    const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse();
    WriteUniverseWorld(folder, universe, Qn::Services::IsFund);
    std::string error;
    if (!Qn::Services::WriteDemoUniverse(universe, services.ExFileFolder(), error)) return;
    services.Start();
    if (!services.Ready() || !SecurityInit()) return;
    ::WritePrivateProfileString(u"FundChart", u"CurrentFundId", kFund,
                                Qn::Core::SystemPath::GetInstance()->GetUserPath() + u"\\User.ini");
    if (!frame.CreateMain()) return;
    Qn::App::JoinFundChart(frame);
    frame.ShowWindow(SW_SHOW);
    // The first opening fetches the fund's files; the runs find them on disk.
    if (!Open()) return;
    points = ChartPoints();
    CRect area;
    if (Chart()) Chart()->GetClientRect(&area);
    width = area.Width();
    height = area.Height();
    ready = points > 0 && !area.IsRectEmpty() && Close();
  }
  ~World() {
    frame.DestroyWindow();
    Pump();
    SecurityEnd();
  }
  bool Open() {
    frame.SendMessage(WM_COMMAND, kFundChartCommand, 0);
    ChildFrame* child = frame.FindChild(kFundChartCommand);
    if (!child) return false;
    child->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return true;
  }
  Qn::MarketView::FundKChartWnd* Chart() const {
    ChildFrame* child = frame.FindChild(kFundChartCommand);
    HWND chart = child ? ::GetDlgItem(child->View(), Qn::MarketView::FundChartFrame::kChartId) : nullptr;
    return dynamic_cast<Qn::MarketView::FundKChartWnd*>(CWnd::FromHandlePermanent(chart));
  }
  // The points of the open chart's NAV series; 0 without a chart.
  int ChartPoints() const { return Chart() ? Chart()->GetPointCount() : 0; }
  bool Close() {
    ChildFrame* child = frame.FindChild(kFundChartCommand);
    if (!child) return false;
    child->MDIDestroy();
    Pump();
    return frame.FindChild(kFundChartCommand) == nullptr;
  }

  TempFolder folder;
  LocalFileServices services{folder};
  MainFrame frame;
  bool ready = false;
  int points = 0;
  int width = 0;
  int height = 0;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_FundChartCommandToFirstPaint(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready) return state.SkipWithError("the data layer, the files or the chart are missing");
  for (auto _ : state) {
    if (!world.Open()) return state.SkipWithError("the command opened no chart");
    state.PauseTiming();
    world.Close();
    state.ResumeTiming();
  }
  state.counters["goal_ms"] = 300;
  state.counters["points"] = world.points;
  state.counters["chart_width"] = world.width;
  state.counters["chart_height"] = world.height;
}
BENCHMARK(BM_FundChartCommandToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
