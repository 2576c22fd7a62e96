// The data engine's answer for a file that is already current, as the data
// objects ask for thousands of them when a fund list opens: GetExFilePath on
// one kind (goal under 30 us a call: 5,000 funds' files checked in 0.15 s),
// alternating between two kinds of 5,000 files each (each call reads the
// other kind's index again; goal under 30 us), the same from four threads
// (goal: at least twice the calls a second of one thread), and
// GetDataFilePath on a current table piece file (goal under 30 us).
#include <benchmark/benchmark.h>

#include <string>

#include "driver/engine/ClientDataEngine.h"
#include "driver/engine/ExFileSvr.h"
#include "driver/engine/PfSvr.h"
#include "driver/engine/SysConfig.h"
#include "driver/http/NetMissionManage.h"
#include "driver/io/CLog.h"
#include "driver/mem/GLMem.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "services/DemoTables.h"
#include "services/ExFileTree.h"
#include "services/StandInServer.h"

namespace {

using Qn::Drive::Engine::SysConfig;
using Qn::Drive::Engine::FileSvr::ExFileSvr;
using Qn::Drive::Engine::FileSvr::PfSvr;
using Qn::Drive::Http::NetMissionManage;

constexpr unsigned kEngineArena = 16'777'216;
constexpr int32_t kKinds[] = {30007, 30281};
constexpr int32_t kFirstId = 2000001;
constexpr int kFiles = 5000;

// The stand-in serving two kinds of small files and the demo tables; every
// file fetched once, so that the measured calls find them current.
struct World {
  World() : server(Qn::Services::ServerConfig::Serving(temp.Linux("served"))) {
    const std::string served = temp.Linux("served");
    ready = true;
    for (const int32_t kind : kKinds)
      for (int i = 0; i < kFiles && ready; ++i)
        ready = Qn::Services::WriteExFile(served, kind, kFirstId + i, kind, std::string(96, static_cast<char>(i)));
    std::string error;
    ready = ready && Qn::Services::WriteDemoTables(Qn::Services::MakeDemoUniverse(), served, error);
    Qn::Drive::IO::CLog::Init(-1, temp.Windows(u"bench.log"));
    ready = ready && Qn::Drive::Mem::GLMem::Init(kEngineArena) == 1 && server.Start() != 0 &&
            NetMissionManage::GetInstance().Init() == 1;
    server.ExFiles().SetZip(false);
    const std::string address = "http://127.0.0.1:" + std::to_string(server.Port());
    SysConfig& config = *SysConfig::GetInstance();
    config.SetAt(SysConfig::ExFileRoot, temp.Windows(u"client\\QnExFile\\").GetString());
    config.SetAt(SysConfig::ExFileUrl, FromUtf8(address + "/PIEFile").GetString());
    config.SetAt(SysConfig::StockRoot, temp.Windows(u"client\\stock\\").GetString());
    config.SetAt(SysConfig::PfUrl, FromUtf8(address + "/pf").GetString());
    ready = ready && ExFileSvr::GetInstance().Start() && PfSvr::GetInstance().Start();
    for (const int32_t kind : kKinds)
      for (int i = 0; i < kFiles && ready; ++i)
        ready = Current(kind, i);
    valueFile = engine.TranslateIIDToFileID(Qn::Services::kAbShareIndicator);
    ready = ready && !engine.GetDataFilePath(valueFile).IsEmpty();
  }
  ~World() {
    ExFileSvr::GetInstance().Stop();
    PfSvr::GetInstance().Stop();
    NetMissionManage::GetInstance().UnInit();
  }

  bool Current(int32_t kind, int i) {
    CString path;
    int status = -3;
    engine.GetExFilePath(kind, kFirstId + i, path, &status);
    return status == 0;
  }

  TempFolder temp;
  Qn::Services::StandInServer server;
  CQnClientDataEngine& engine = *CQnClientDataEngine::GetInstance();
  int32_t valueFile = -1;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

// Arg 0: one kind; 1: the two kinds in turn.
void BM_GetExFilePathOfCurrentFiles(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready) {
    state.SkipWithError("no service");
    return;
  }
  const bool alternate = state.range(0) != 0;
  int i = state.thread_index() * 997;
  for (auto _ : state) {
    const int32_t kind = kKinds[alternate ? i & 1 : 0];
    if (!world.Current(kind, i % kFiles))
      state.SkipWithError("a file was not current");
    ++i;
  }
  state.counters["goal_us"] = benchmark::Counter(30, benchmark::Counter::kAvgThreads);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetExFilePathOfCurrentFiles)->ArgName("two_kinds")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetExFilePathOfCurrentFiles)
    ->ArgName("two_kinds")
    ->Arg(0)
    ->Threads(1)
    ->Threads(4)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_GetDataFilePathOfACurrentPieceFile(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready) {
    state.SkipWithError("no service");
    return;
  }
  for (auto _ : state)
    if (world.engine.GetDataFilePath(world.valueFile).IsEmpty())
      state.SkipWithError("the piece file was not current");
  state.counters["goal_us"] = benchmark::Counter(30, benchmark::Counter::kAvgThreads);
}
BENCHMARK(BM_GetDataFilePathOfACurrentPieceFile)->Unit(benchmark::kMicrosecond);

}  // namespace
