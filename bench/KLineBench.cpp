// How long a chart waits for the daily bars of one security: the K-line
// service's GetBuf of a current 5,000-bar file (read from disk, no request;
// goal under 1 ms), and of a stale one fetched synchronously from the
// stand-in on 127.0.0.1 as a zlib-compressed whole file (goal under 20 ms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "driver/engine/KLineSvr.h"
#include "driver/http/NetMissionManage.h"
#include "driver/io/CLog.h"
#include "driver/mem/GLMem.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "services/DataFormats.h"
#include "services/StandInServer.h"

using Qn::Drive::Engine::TimerMissions;
using Qn::Drive::Engine::FileSvr::KLineSvr;
using Qn::Drive::Http::NetMissionManage;
using Qn::Drive::Mem::MemSlice;
using Qn::Services::EncodeKLineHead;
using Qn::Services::EncodeKLinePacket;
using Qn::Services::KLineMode;

namespace {

constexpr unsigned kEngineArena = 16'777'216;
constexpr int kBars = 5'000;
constexpr int32_t kCurrent = 1000001;
constexpr int32_t kStale = 1000002;
constexpr int32_t kIndexVersion = 9;

// A day file of bars with a plausible price path, so zlib has real work.
std::string DayFile(int32_t version) {
  std::string file = EncodeKLineHead({48, kBars, version});
  for (int i = 0; i < kBars; ++i) {
    std::string bar(48, '\0');
    Qn::Services::PutInt32(bar, 0, 20000101 + i);
    float prices[5];
    for (int p = 0; p < 5; ++p)
      prices[p] = 10.0f + static_cast<float>((i * 7 + p * 3) % 97) / 10.0f;
    const double volume = 1e6 + i * 13.0, amount = volume * prices[4];
    std::memcpy(bar.data() + 4, prices, sizeof prices);
    std::memcpy(bar.data() + 24, &volume, sizeof volume);
    std::memcpy(bar.data() + 32, &amount, sizeof amount);
    file += bar;
  }
  return file;
}

// The service started on a temporary folder against the stand-in, as the engine starts it.
struct World {
  World() {
    Qn::Drive::IO::CLog::Init(-1, temp.Windows(u"bench.log"));
    const std::string current = DayFile(kIndexVersion);
    temp.WriteFile("hq/" + std::to_string(kCurrent) + ".day", current);
    // The stale file is answered with a version the index does not give, so
    // it stays stale and every request fetches it again.
    const std::string answered = DayFile(kIndexVersion - 1);
    const std::string index = Qn::Services::EncodeIndex(
        1, {{kCurrent, kIndexVersion, static_cast<int32_t>(current.size())},
            {kStale, kIndexVersion, static_cast<int32_t>(answered.size())}});
    ready = Qn::Drive::Mem::GLMem::Init(kEngineArena) == 1 && server.Start() != 0 &&
            NetMissionManage::GetInstance().Init() == 1;
    Qn::Services::ScriptedAnswer indexAnswer;
    indexAnswer.body = EncodeKLinePacket(KLineMode::kWhole, true, index);
    indexAnswer.times = 1;
    server.Answer("/kline/", indexAnswer);
    Qn::Services::ScriptedAnswer fileAnswer;
    fileAnswer.body = EncodeKLinePacket(KLineMode::kWhole, true, answered);
    server.Answer("/kline/", fileAnswer);
    const CString url = FromUtf8("http://127.0.0.1:" + std::to_string(server.Port()) + "/kline/");
    ready = ready && service.Start(temp.Windows(u"hq"), url, missions);
  }
  ~World() {
    service.Stop();
    NetMissionManage::GetInstance().UnInit();
  }

  TempFolder temp;
  Qn::Services::StandInServer server;
  KLineSvr service;
  TimerMissions missions;  // never started: no refresh runs during the benchmark
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

void Fetch(benchmark::State& state, int32_t security) {
  World& world = TheWorld();
  if (!world.ready) {
    state.SkipWithError("the stand-in or the service did not start");
    return;
  }
  for (auto _ : state) {
    MemSlice data;
    int status = -3;
    const int result = world.service.GetBuf(security, data, &status);
    if (result != 1 || status != 0 || data.Size() != 32u + 48u * kBars) {
      state.SkipWithError("no bars");
      return;
    }
    benchmark::DoNotOptimize(data.DataPtr());
  }
}

void BM_CurrentFile(benchmark::State& state) { Fetch(state, kCurrent); }
void BM_StaleFileFromStandIn(benchmark::State& state) { Fetch(state, kStale); }

}  // namespace

BENCHMARK(BM_CurrentFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StaleFileFromStandIn)->Unit(benchmark::kMillisecond);
