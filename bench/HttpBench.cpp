// HTTP through the six network threads against the stand-in server on
// 127.0.0.1: small synchronous GETs, and 1 MB downloads queued a hundred at
// a time. A bare socket GET of the same small answer shows the latency the
// HTTP stack adds to a request.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "driver/http/CAsyncDnload.h"
#include "driver/http/CSyncDnload.h"
#include "driver/http/NetMissionManage.h"
#include "driver/mem/GLMem.h"
#include "platform/base/TextConvert.h"
#include "services/StandInServer.h"

using Qn::Drive::Http::CAsyncDnload;
using Qn::Drive::Http::CHttpRsp;
using Qn::Drive::Http::CSyncDnload;
using Qn::Drive::Http::NetMissionManage;
using Qn::Services::ScriptedAnswer;
using Qn::Services::StandInServer;

namespace {

constexpr unsigned kEngineArena = 16'777'216;
constexpr size_t kSmallBody = 100;
constexpr size_t kLargeBody = 1 << 20;
constexpr int kDownloads = 100;

ScriptedAnswer Body(size_t size) {
  ScriptedAnswer answer;
  answer.body.assign(size, 'q');
  return answer;
}

// The server, the arena and the manager, as the engine starts them.
struct World {
  World() {
    ready = Qn::Drive::Mem::GLMem::Init(kEngineArena) == 1 && server.Start() != 0 &&
            NetMissionManage::GetInstance().Init() == 1;
    server.Answer("/small", Body(kSmallBody));
    server.Answer("/large", Body(kLargeBody));
  }
  ~World() { NetMissionManage::GetInstance().UnInit(); }

  CString Url(const char* path) const { return FromUtf8("http://127.0.0.1:" + std::to_string(server.Port()) + path); }

  StandInServer server;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_SyncSmallGet(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    state.SkipWithError("no server");
  const CString url = world.Url("/small");
  for (auto _ : state) {
    CSyncDnload request;
    if (!request.Open(url) || request.Rsp().Body().Size() != kSmallBody)
      state.SkipWithError("request failed");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SyncSmallGet)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same answer over a plain socket: connect, one request, read to the end.
void BM_BareSocketSmallGet(benchmark::State& state) {
  World& world = TheWorld();
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(world.server.Port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const std::string request = "GET /small HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  char buffer[4096];
  for (auto _ : state) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    size_t received = 0;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
      for (ssize_t got; (got = recv(fd, buffer, sizeof buffer, 0)) > 0;)
        received += static_cast<size_t>(got);
    }
    close(fd);
    if (received < kSmallBody)
      state.SkipWithError("request failed");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareSocketSmallGet)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

struct Downloads {
  static void Callback(const CHttpRsp& response, void* downloads) {
    auto& self = *static_cast<Downloads*>(downloads);
    self.bytes += response.Body().Size();
    ++self.done;
  }
  std::atomic<int> done{0};
  std::atomic<uint64_t> bytes{0};
};

// A hundred 1 MB downloads queued at once; an iteration ends with the last answer.
void BM_AsyncLargeDownloads(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    state.SkipWithError("no server");
  const CString url = world.Url("/large");
  uint64_t bytes = 0;
  for (auto _ : state) {
    Downloads downloads;
    std::vector<CAsyncDnload> requests(kDownloads);
    for (CAsyncDnload& request : requests)
      request.Open(url, Downloads::Callback, &downloads);
    for (int i = 0; i < 60'000 && downloads.done < kDownloads; ++i)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    if (downloads.bytes != kDownloads * kLargeBody)
      state.SkipWithError("downloads failed");
    bytes += downloads.bytes;
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.SetItemsProcessed(state.iterations() * kDownloads);
}
BENCHMARK(BM_AsyncLargeDownloads)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
