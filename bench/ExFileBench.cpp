// A fund list's first open: 1,000 stale ex-files of about 10 KB each brought
// current from the stand-in's file service through the ex-file service's
// file check, one after the other on one thread, as the data objects ask for
// them. The kind's index is current; every file is fetched whole (zipped, as
// the service answers by default, or plain). Goal: under 2 s for the 1,000.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "driver/engine/ExFileSvr.h"
#include "driver/engine/SysConfig.h"
#include "driver/http/NetMissionManage.h"
#include "driver/io/CLog.h"
#include "driver/mem/GLMem.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "services/ExFileTree.h"
#include "services/StandInServer.h"

namespace {

using Qn::Drive::Engine::SysConfig;
using Qn::Drive::Engine::FileSvr::ExFileSvr;
using Qn::Drive::Http::NetMissionManage;

constexpr unsigned kEngineArena = 16'777'216;
constexpr int32_t kKind = 30007;
constexpr int32_t kFirstId = 2000001;
constexpr int kFiles = 1000;
constexpr size_t kRecordBytes = 10'000;

// About 10 KB of NAV-like records: a date and four figures that move a little each day.
std::string Records(std::mt19937& random) {
  struct Record {
    int32_t date;
    int32_t flags;
    double values[4];
  };
  std::string records;
  double nav = 1.0 + random() % 1000 / 1000.0;
  for (int32_t day = 0; records.size() + sizeof(Record) <= kRecordBytes; ++day) {
    nav *= 1.0 + (static_cast<double>(random() % 2001) - 1000.0) / 100'000.0;
    const Record record{20200101 + day, 0, {nav, nav * 1.5, nav - 1.0, 0.0}};
    records.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  return records;
}

// The stand-in serving the files, the arena, the network layer and the
// service started on a client folder, as the engine starts them.
struct World {
  World() : server(Qn::Services::ServerConfig::Serving(temp.Linux("served"))) {
    std::mt19937 random(18);
    for (int i = 0; i < kFiles; ++i)
      ready = Qn::Services::WriteExFile(temp.Linux("served"), kKind, kFirstId + i, kKind, Records(random));
    Qn::Drive::IO::CLog::Init(-1, temp.Windows(u"bench.log"));
    ready = ready && Qn::Drive::Mem::GLMem::Init(kEngineArena) == 1 && server.Start() != 0 &&
            NetMissionManage::GetInstance().Init() == 1;
    SysConfig& config = *SysConfig::GetInstance();
    config.SetAt(SysConfig::ExFileRoot, temp.Windows(u"client\\QnExFile\\").GetString());
    config.SetAt(SysConfig::ExFileUrl,
                 FromUtf8("http://127.0.0.1:" + std::to_string(server.Port()) + "/PIEFile").GetString());
    ready = ready && ExFileSvr::GetInstance().Start();
  }
  ~World() {
    ExFileSvr::GetInstance().Stop();
    NetMissionManage::GetInstance().UnInit();
  }

  // Every local ex-file of the kind goes; its index stays.
  void MakeStale() const {
    for (int i = 0; i < kFiles; ++i)
      std::filesystem::remove(temp.Linux("client/QnExFile/" + std::to_string(kKind) + "/" +
                                         std::to_string(kFirstId + i) + ".dat"));
  }

  TempFolder temp;
  Qn::Services::StandInServer server;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_StaleExFilesThroughCheckFile(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    state.SkipWithError("no service");
  world.server.ExFiles().SetZip(state.range(0) != 0);
  ExFileSvr& service = ExFileSvr::GetInstance();
  for (auto _ : state) {
    state.PauseTiming();
    world.MakeStale();
    state.ResumeTiming();
    for (int i = 0; i < kFiles; ++i) {
      CString path;
      int32_t status = -3;
      service.CheckFile(kKind, kFirstId + i, path, &status);
      if (status != 0)
        state.SkipWithError("a file was not brought current");
    }
  }
  state.counters["files"] = kFiles;
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_StaleExFilesThroughCheckFile)
    ->ArgName("zipped")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
