// The terminal's start: from starting the program to its main frame shown,
// logged on as the demo user against the stand-in with the demo universe
// (served by this process), on the headless backend. Every start is a fresh
// process of its own (this program run with "--start-once"), timed until it
// reports the frame shown; it then closes down before the next one.
//
// The first start from an empty program folder fetches every data file and
// is reported as the counter FirstStartMs; the measured starts come after it.
// Goal: under 3 s a start after the first.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/VantorApp.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/base/tests/Utf16File.h"
#include "platform/gui/MessageBox.h"
#include "services/DemoServerList.h"
#include "services/DemoUniverse.h"
#include "services/StandInServer.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr char kStartOnce[] = "--start-once";
constexpr char kSecret[] = "bench-secret";

class DemoUserApp : public Qn::App::VantorApp {
 protected:
  bool AskLogon(Qn::App::LogonInput& input, const CString&) override {
    input.user = u"demo";
    input.password = u"demo";
    return m_asked++ == 0;
  }

 private:
  int m_asked = 0;
};

// The child: starts, says "shown" (or "failed") on its output, closes down.
int StartOnce() {
  SetMessageBoxHook([](HWND, const CString& text, const CString&, UINT) {
    std::fprintf(stderr, "startup_bench: %s\n", ToUtf8(text.View()).c_str());
    return IDOK;
  });
  DemoUserApp app;
  const bool shown = app.InitInstance();
  std::puts(shown ? "shown" : "failed");
  std::fflush(stdout);
  app.ExitInstance();
  return shown ? 0 : 1;
}

// A program folder with the settings for the stand-in, which serves the demo.
struct World {
  World() {
    setenv("QN_HOME", folder.Linux("program").c_str(), 1);
    const std::string data = folder.Linux("served");
    std::string error;
    if (!Qn::Services::WriteDemoUniverse(Qn::Services::MakeDemoUniverse(), data, error))
      std::abort();
    server = std::make_unique<Qn::Services::StandInServer>(Qn::Services::ServerConfig::Serving(data));
    server->Auth().SetSecret(kSecret);
    const int port = server->Start();
    if (port == 0)
      std::abort();
    folder.WriteFile("program/AllUsers.INI",
                     Utf16File(u"[Authentication]\r\nSignKey=" + std::u16string(FromUtf8(kSecret).GetString()) +
                               u"\r\n[Network]\r\nServerConfigSrouce=ServerList0.ini\r\n"));
    folder.WriteFile("program/ServerList0.ini", Qn::Services::DemoServerList("http://127.0.0.1:" + std::to_string(port)));
    firstStartMs = StartMs();
  }
  ~World() { server->Stop(); }

  // One start in a child process: milliseconds to the frame shown, or -1.
  static double StartMs() {
    int out[2];
    if (pipe(out) != 0)
      return -1;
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
    return said == "shown" && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
  }

  TempFolder folder;
  std::unique_ptr<Qn::Services::StandInServer> server;
  double firstStartMs = 0;
};

void BM_StartToShownFrame(benchmark::State& state) {
  static World world;
  if (world.firstStartMs < 0) {
    state.SkipWithError("the first start failed");
    return;
  }
  for (auto _ : state) {
    const double ms = World::StartMs();
    if (ms < 0) {
      state.SkipWithError("a start failed");
      return;
    }
    state.SetIterationTime(ms / 1000);
  }
  state.counters["FirstStartMs"] = world.firstStartMs;
}
BENCHMARK(BM_StartToShownFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], kStartOnce) == 0)
    return StartOnce();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
