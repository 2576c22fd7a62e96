// The hand-off to the updater: when the deployment settings ask for it, with
// which arguments, never again after the updater's own restart, and a missing
// updater that only costs a log line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/UpdaterHandOff.h"
#include "app/common/INI4AllUsers.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/TextConvert.h"

namespace {

using namespace Qn::App;

// A stand-in updater that writes its arguments, one a line, into `record`.
CString FakeUpdater(const std::string& record) {
  const std::string path = EngineHome().Linux("VantorUpdater");
  std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << record << ".tmp'\nmv '" << record
                      << ".tmp' '" << record << "'\n";
  ::chmod(path.c_str(), 0755);
  return FromUtf8(path);
}

// What the updater was started with; empty when it was not started.
std::string Await(const std::string& record, bool expected) {
  for (int i = 0; expected && i < 200 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  std::ifstream file(record);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST(UpdaterHandOffTest, TheSettingsDecideAndTheUpdatersRestartNeverHandsOffAgain) {
  EngineHome();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const struct {
    const char* name;
    int32_t applicationUpdates, automaticUpdates;
    std::vector<CString> arguments;
    bool atStart, atExit;
  } rows[] = {
      {"updates before the start", 0, 0, {}, true, true},
      {"the updater's restart", 0, 0, {u"-P", u"/opt/VantorUpdater"}, false, true},
      {"updates after the start", 0, 1, {}, false, true},
      {"never update", 1, 0, {}, false, false},
  };
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    DeploymentSettings deployment;
    deployment.applicationUpdates = row.applicationUpdates;
    deployment.automaticUpdates = row.automaticUpdates;
    INI4AllUsers::GetInstance()->WriteDeployment(deployment);
    const std::string start = EngineHome().Linux("start" + std::to_string(++n));
    EXPECT_EQ(HandOffAtStart(row.arguments, FakeUpdater(start)), row.atStart);
    EXPECT_EQ(Await(start, row.atStart), row.atStart ? "-p\n" + self + "\n/s\n" : "");
    const std::string exit = EngineHome().Linux("exit" + std::to_string(n));
    HandOffAtExit(FakeUpdater(exit));
    EXPECT_EQ(Await(exit, row.atExit), row.atExit ? "-p\n" + self + "\n" : "");
  }
  INI4AllUsers::GetInstance()->WriteDeployment({});
  EXPECT_FALSE(HandOffAtStart({}, FromUtf8(EngineHome().Linux("missing/VantorUpdater")))) << "a missing updater";
}

}  // namespace
