// HTTP through the six network threads against the stand-in server on
// 127.0.0.1, each beside its anchor on the same answers: small synchronous
// GETs beside a plain libcurl loop that reuses one handle, and a hundred
// 1 MB downloads beside the curl program fetching them six at a time. A
// bare socket GET of the small answer shows the latency of HTTP itself.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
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

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration span) { return std::chrono::duration<double>(span).count(); }

// Reports the project's and the anchor's time per item and their ratio.
void ReportPair(benchmark::State& state, double project, double anchor, double unit, const char* suffix) {
  const double items = static_cast<double>(state.iterations());
  state.counters[std::string("project_") + suffix] = project / items * unit;
  state.counters[std::string("anchor_") + suffix] = anchor / items * unit;
  state.counters["ratio"] = anchor > 0 ? project / anchor : 0;
}

size_t Collect(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// Each iteration is one synchronous GET through the manager and one
// curl_easy_perform on a handle kept for the whole run (its connection stays).
void BM_SmallGet(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    state.SkipWithError("no server");
  const CString url = world.Url("/small");
  const std::string plainUrl = ToUtf8(url.View());
  std::string body;
  CURL* easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, plainUrl.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  double project = 0;
  double anchor = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    CSyncDnload request;
    const bool good = request.Open(url) && request.Rsp().Body().Size() == kSmallBody;
    const auto middle = Clock::now();
    body.clear();
    const bool plainGood = curl_easy_perform(easy) == CURLE_OK && body.size() == kSmallBody;
    const auto end = Clock::now();
    if (!good || !plainGood)
      state.SkipWithError("request failed");
    project += Seconds(middle - start);
    anchor += Seconds(end - middle);
  }
  curl_easy_cleanup(easy);
  ReportPair(state, project, anchor, 1e6, "us");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SmallGet)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);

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

// The hundred downloads through the network threads; false unless all came whole.
bool ProjectDownloads(const CString& url) {
  Downloads downloads;
  std::vector<CAsyncDnload> requests(kDownloads);
  for (CAsyncDnload& request : requests)
    request.Open(url, Downloads::Callback, &downloads);
  for (int i = 0; i < 60'000 && downloads.done < kDownloads; ++i)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  // Downloads still running after the wait must not call back into this frame.
  for (CAsyncDnload& request : requests)
    request.Cancel();
  return downloads.bytes == kDownloads * kLargeBody;
}

// The same hundred by the curl program, six at a time; false unless all came whole.
bool CurlDownloads(const std::string& url) {
  const std::string command =
      "curl --silent --no-progress-meter --parallel --parallel-max 6 --output /dev/null "
      "--write-out '%{size_download}\\n' '" + url + "?[1-" + std::to_string(kDownloads) + "]'";
  FILE* out = popen(command.c_str(), "r");
  if (!out)
    return false;
  uint64_t bytes = 0;
  for (unsigned long long size = 0; std::fscanf(out, "%llu", &size) == 1;)
    bytes += size;
  return pclose(out) == 0 && bytes == kDownloads * kLargeBody;
}

// A hundred 1 MB downloads queued at once, then the same by the curl
// program; each side's time ends with its last answer.
void BM_LargeDownloads(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    state.SkipWithError("no server");
  const CString url = world.Url("/large");
  const std::string plainUrl = ToUtf8(url.View());
  double project = 0;
  double anchor = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const bool good = ProjectDownloads(url);
    const auto middle = Clock::now();
    const bool curlGood = CurlDownloads(plainUrl);
    const auto end = Clock::now();
    if (!good || !curlGood)
      state.SkipWithError(good ? "the curl program failed" : "downloads failed");
    project += Seconds(middle - start);
    anchor += Seconds(end - middle);
  }
  ReportPair(state, project, anchor, 1e3, "ms");
  state.SetItemsProcessed(state.iterations() * kDownloads);
}
BENCHMARK(BM_LargeDownloads)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
