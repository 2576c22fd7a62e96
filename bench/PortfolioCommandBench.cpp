// The portfolio command in the main frame on the headless backend: from
// WM_COMMAND 11603 to the first painted portfolio frame (the portfolio's
// login step with its database check, the child frame, the strip with the
// account's totals, the navigation tree and the holdings page), over the
// demo's market with the demo portfolio seeded and its user logged in, as a
// user opening the portfolio a second time finds it. Each run closes the
// child frame again (which logs the portfolio user out) and logs the user in
// again outside the timing. Goal under 300 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/MainFrame.h"
#include "app/PortfolioModule.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/MessageQueue.h"
#include "portfolio/app/login/CLoginSession.h"
#include "tools/demoportfolio/DemoMarket.h"
#include "tools/demoportfolio/DemoPortfolio.h"

namespace {

using Qn::App::ChildFrame;
using Qn::App::MainFrame;
constexpr UINT kHoldingsCommand = 11603;

void Pump() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
}

struct World {
  World() : clock(Qn::DemoPortfolio::LedgerCheckTime()) {
    std::string error;
    if (!market.Start(error)) return;
    std::filesystem::create_directories(market.Home() + "/Asset/Default");
    std::ofstream(market.Home() + "/Asset/Default/Default.mdb").flush();
    CString why;
    if (Qn::DemoPortfolio::CheckAndSeed(clock, why) != Qn::DemoPortfolio::SeedResult::kSeeded) return;
    if (!frame.CreateMain()) return;
    Qn::App::JoinPortfolio(frame);
    frame.ShowWindow(SW_SHOW);
    ready = LogIn() && Open() && Close();
  }
  ~World() {
    frame.DestroyWindow();
    Pump();
  }
  static bool LogIn() {
    Qn::AM::CLoginSession* session = Qn::AM::CLoginSession::GetInstance();
    using namespace Qn::DemoPortfolio;
    return session->LoginUser(kUserName, kPassword) == 0 && session->LoginAccount(kUserName, kAccountName) == 1;
  }
  bool Open() {
    frame.SendMessage(WM_COMMAND, kHoldingsCommand, 0);
    ChildFrame* child = frame.FindChild(kHoldingsCommand);
    if (!child) return false;
    child->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return true;
  }
  bool Close() {
    ChildFrame* child = frame.FindChild(kHoldingsCommand);
    if (!child) return false;
    child->MDIDestroy();
    Pump();
    return frame.FindChild(kHoldingsCommand) == nullptr && LogIn();
  }

  SimulatedClock clock;
  Qn::DemoPortfolio::DemoMarket market;
  MainFrame frame;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_PortfolioCommandToFirstPaint(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready) return state.SkipWithError("the demo market, the demo portfolio or the frame is missing");
  for (auto _ : state) {
    if (!world.Open()) return state.SkipWithError("the command opened no portfolio");
    state.PauseTiming();
    if (!world.Close()) return state.SkipWithError("the portfolio did not close or log in again");
    state.ResumeTiming();
  }
  state.counters["goal_ms"] = 300;
}
BENCHMARK(BM_PortfolioCommandToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
