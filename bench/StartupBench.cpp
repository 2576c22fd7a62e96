// The terminal's start: from starting the program to its main frame shown,
// logged on as the demo user against the stand-in (served by this process),
// on the headless backend. Every start is a fresh process of its own (this
// program run with "--start-once"), timed until it reports the frame shown;
// it then closes down before the next one.
//
// StartToShownFrame, the demo universe: the first start from an empty
// program folder fetches every data file and is reported as the counter
// FirstStartMs; the measured starts come after it. Goal: under 3 s a start
// after the first.
//
// The market universe (10,000 funds, 5,000 stocks), each start beside a
// plain anchor that moves the same bytes, the files in the program folder
// after the start ("folder_MB"):
// - MarketFirstStart, from an empty program folder, the downloads from the
//   stand-in included. Anchor: plain libcurl on one handle GETs each of those
//   files through the loopback from a stand-in serving that folder by path.
//   Goal: under 30 s.
// - MarketSecondStart, with the folder the first start filled. Anchor:
//   reading each of those files whole. Goal: under 5 s.
// - Both report the started terminal's peak resident memory once its frame
//   is shown ("peak_rss_MB", its VmHWM) and its ratio to folder_MB. Goal: under 2.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/tests/DemoUserApp.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/base/tests/Utf16File.h"
#include "platform/gui/MessageBox.h"
#include "services/DemoServerList.h"
#include "services/DemoUniverse.h"
#include "services/StandInServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr char kStartOnce[] = "--start-once";
constexpr char kSecret[] = "bench-secret";

// The peak resident memory of this process in kB ("VmHWM"). Not the child's
// ru_maxrss: exec carries the spawning process's peak into it.
long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0)
      return std::atol(line.c_str() + 6);
  return 0;
}

// The child: starts, says "shown" and its peak memory (or "failed") on its
// output, closes down.
int StartOnce() {
  SetMessageBoxHook([](HWND, const CString& text, const CString&, UINT) {
    std::fprintf(stderr, "startup_bench: %s\n", ToUtf8(text.View()).c_str());
    return IDOK;
  });
  DemoUserApp app;
  const bool shown = app.InitInstance();
  if (shown)
    std::printf("shown %ld\n", PeakRssKb());
  else
    std::puts("failed");
  std::fflush(stdout);
  app.ExitInstance();
  return shown ? 0 : 1;
}

struct Start {
  double ms = -1;  // to the frame shown; -1 when the start failed
  double peakRssMB = 0;
};

// The regular files below the folder.
std::vector<fs::path> FilesBelow(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error))
    if (entry.is_regular_file(error))
      files.push_back(entry.path());
  return files;
}

double MegabytesOf(const std::vector<fs::path>& files) {
  double bytes = 0;
  std::error_code error;
  for (const fs::path& file : files)
    bytes += static_cast<double>(fs::file_size(file, error));
  return bytes / 1e6;
}

// The stand-in serving a universe, and program folders set up for it.
class World {
 public:
  explicit World(const Qn::Services::DemoUniverseSize& size) {
    const std::string data = m_folder.Linux("served");
    std::string error;
    if (!Qn::Services::WriteDemoUniverse(Qn::Services::MakeDemoUniverse(size), data, error))
      std::abort();
    m_server = std::make_unique<Qn::Services::StandInServer>(Qn::Services::ServerConfig::Serving(data));
    m_server->Auth().SetSecret(kSecret);
    if (m_server->Start() == 0)
      std::abort();
  }
  ~World() { m_server->Stop(); }

  // A new, empty program folder with the settings for the stand-in.
  fs::path NewProgramFolder() {
    const std::string name = "program" + std::to_string(++m_programs);
    m_folder.WriteFile(name + "/AllUsers.INI",
                       Utf16File(u"[Authentication]\r\nSignKey=" + std::u16string(FromUtf8(kSecret).GetString()) +
                                 u"\r\n[Network]\r\nServerConfigSrouce=ServerList0.ini\r\n"));
    m_folder.WriteFile(name + "/ServerList0.ini",
                       Qn::Services::DemoServerList("http://127.0.0.1:" + std::to_string(m_server->Port())));
    return m_folder.Linux(name);
  }

  // One start in a child process with the program folder.
  static Start StartIn(const fs::path& program) {
    setenv("QN_HOME", program.c_str(), 1);
    int out[2];
    if (pipe(out) != 0)
      return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char self[] = "/proc/self/exe";
    char flag[sizeof kStartOnce];
    std::memcpy(flag, kStartOnce, sizeof kStartOnce);
    char* argv[] = {self, flag, nullptr};
    const Clock::time_point begin = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string said;
    char c = 0;
    while (spawned == 0 && read(out[0], &c, 1) == 1 && c != '\n')
      said += c;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    close(out[0]);
    int status = 0;
    if (spawned == 0)
      waitpid(child, &status, 0);
    if (said.rfind("shown ", 0) != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return {};
    return {ms, static_cast<double>(std::atol(said.c_str() + 6)) / 1e3};
  }

 private:
  TempFolder m_folder;
  std::unique_ptr<Qn::Services::StandInServer> m_server;
  int m_programs = 0;
};

void BM_StartToShownFrame(benchmark::State& state) {
  static World world({});
  static const fs::path program = world.NewProgramFolder();
  static const double firstStartMs = World::StartIn(program).ms;
  if (firstStartMs < 0) {
    state.SkipWithError("the first start failed");
    return;
  }
  for (auto _ : state) {
    const double ms = World::StartIn(program).ms;
    if (ms < 0) {
      state.SkipWithError("a start failed");
      return;
    }
    state.SetIterationTime(ms / 1000);
  }
  state.counters["FirstStartMs"] = firstStartMs;
}
BENCHMARK(BM_StartToShownFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

World& MarketWorld() {
  static World world(Qn::Services::kBenchmarkUniverse);
  return world;
}

size_t DiscardBody(char*, size_t size, size_t count, void*) { return size * count; }

// The anchor of the first start: every file below the folder through the
// loopback, by plain libcurl from a stand-in serving the folder by path.
double FetchMs(const fs::path& folder, const std::vector<fs::path>& files) {
  Qn::Services::StandInServer server(Qn::Services::ServerConfig::Serving(folder.string()));
  const int port = server.Start();
  CURL* curl = curl_easy_init();
  if (port == 0 || !curl)
    return -1;
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
  bool good = true;
  const Clock::time_point begin = Clock::now();
  for (const fs::path& file : files) {
    std::string url = "http://127.0.0.1:" + std::to_string(port);
    for (const fs::path& part : fs::relative(file, folder)) {
      char* escaped = curl_easy_escape(curl, part.c_str(), 0);
      url += std::string("/") + escaped;
      curl_free(escaped);
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    long status = 0;
    good = good && curl_easy_perform(curl) == CURLE_OK &&
           curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  curl_easy_cleanup(curl);
  server.Stop();
  return good ? ms : -1;
}

// The anchor of the second start: every file read whole.
double ReadMs(const std::vector<fs::path>& files) {
  const Clock::time_point begin = Clock::now();
  std::vector<char> bytes;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    bytes.resize(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// The counters of the market starts: the anchor's time, the ratios, the
// memory beside the folder's bytes.
struct MarketFigures {
  double startMs = 0, anchorMs = 0, peakRssMB = 0, folderMB = 0;

  void Add(const Start& start, double anchor, double megabytes) {
    startMs += start.ms;
    anchorMs += anchor;
    peakRssMB = std::max(peakRssMB, start.peakRssMB);
    folderMB = megabytes;
  }
  void Report(benchmark::State& state, double goalMs) const {
    const double n = static_cast<double>(state.iterations());
    state.counters["anchor_ms"] = anchorMs / n;
    state.counters["ratio"] = anchorMs > 0 ? startMs / anchorMs : 0;
    state.counters["peak_rss_MB"] = peakRssMB;
    state.counters["folder_MB"] = folderMB;
    state.counters["rss_to_folder"] = folderMB > 0 ? peakRssMB / folderMB : 0;
    state.counters["goal_ms"] = goalMs;
  }
};

void BM_MarketFirstStart(benchmark::State& state) {
  World& world = MarketWorld();
  MarketFigures figures;
  for (auto _ : state) {
    const fs::path program = world.NewProgramFolder();
    const Start start = World::StartIn(program);
    const std::vector<fs::path> files = FilesBelow(program);
    const double anchor = FetchMs(program, files);
    if (start.ms < 0 || anchor < 0) {
      state.SkipWithError(start.ms < 0 ? "the start failed" : "the anchor's download failed");
      return;
    }
    state.SetIterationTime(start.ms / 1000);
    figures.Add(start, anchor, MegabytesOf(files));
    fs::remove_all(program);
  }
  figures.Report(state, 30000);
}
BENCHMARK(BM_MarketFirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MarketSecondStart(benchmark::State& state) {
  World& world = MarketWorld();
  static const fs::path program = world.NewProgramFolder();
  static const bool filled = World::StartIn(program).ms >= 0;
  if (!filled) {
    state.SkipWithError("the first start failed");
    return;
  }
  MarketFigures figures;
  for (auto _ : state) {
    const Start start = World::StartIn(program);
    const std::vector<fs::path> files = FilesBelow(program);
    if (start.ms < 0) {
      state.SkipWithError("a start failed");
      return;
    }
    state.SetIterationTime(start.ms / 1000);
    figures.Add(start, ReadMs(files), MegabytesOf(files));
  }
  figures.Report(state, 5000);
}
BENCHMARK(BM_MarketSecondStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], kStartOnce) == 0)
    return StartOnce();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
