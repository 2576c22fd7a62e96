// A process that dies anywhere in an installation: a child installs and is
// killed at one moment after another; the next start's restore leaves the
// folder as it was, or as the finished installation left it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "services/DemoUpdateSet.h"
#include "updater/core/CUpdateChecker.h"
#include "updater/core/CUpdateDownloader.h"
#include "updater/core/CUpdateInstaller.h"
#include "updater/tests/UpdateServiceFixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace Qn::Updater;
using Qn::Services::DemoUpdateFiles;
using updatertest::Home;

constexpr char kChildHome[] = "QN_INSTALL_CHILD_HOME";


std::map<std::string, std::string> DemoFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& file : DemoUpdateFiles()) {
    std::error_code error;
    if (fs::exists(folder + "/" + updatertest::InstalledPath(file), error))
      files[updatertest::InstalledPath(file)] = Home().ReadFile(updatertest::InstalledPath(file));
  }
  return files;
}

// The child: installs what the parent downloaded into the program folder it names.
TEST(InstallKillChild, Installs) {
  if (!std::getenv(kChildHome))
    GTEST_SKIP() << "run by InstallKillTest only";
  // The parent's program folder (QN_HOME), read as the updater reads it.
  Qn::App::INI4AllUsers::UseForm(Qn::App::SettingsForm::kUpdater);
  UpdateLists lists;
  ASSERT_EQ(CUpdateChecker().Execute(&lists), S_OK);
  std::ofstream(std::string(std::getenv(kChildHome)) + "/ready") << "ready";
  CUpdateInstaller().Execute(&lists);
}

class InstallKillTest : public updatertest::UpdateServiceFixture {};

TEST_F(InstallKillTest, AKillAtAnyMomentIsRestoredAtTheNextStart) {
  for (const auto& file : DemoUpdateFiles())
    Home().WriteFile(updatertest::InstalledPath(file), file.installed);
  ASSERT_EQ(Refresh(), S_OK);
  UpdateLists lists;
  ASSERT_EQ(CUpdateChecker().Execute(&lists), S_OK);
  ASSERT_EQ(CUpdateDownloader(&observer).Download(&lists, &downloader), S_OK);
  const std::map<std::string, std::string> before = DemoFiles(Home().Linux(""));
  std::map<std::string, std::string> after;
  for (const auto& file : DemoUpdateFiles())
    after[updatertest::InstalledPath(file)] = file.offered;
  const fs::path home = fs::path(Home().Linux("")).parent_path();
  const fs::path saved = home.string() + "-saved";
  fs::remove_all(saved);
  fs::copy(Home().Linux(""), saved, fs::copy_options::recursive);

  int finished = 0, restored = 0;
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  for (int delayUs = 0; delayUs <= 15000; delayUs += 300) {
    SCOPED_TRACE(delayUs);
    for (const auto& entry : fs::directory_iterator(home))
      fs::remove_all(entry.path());
    fs::copy(saved, home, fs::copy_options::recursive);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> arguments = {self, "--gtest_filter=InstallKillChild.Installs"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
      argv.push_back(argument.data());
    argv.push_back(nullptr);
    setenv(kChildHome, Home().Linux("").c_str(), 1);
    setenv("QN_HOME", Home().Linux("").c_str(), 1);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), &quiet, nullptr, argv.data(), environ), 0);
    unsetenv(kChildHome);
    while (!fs::exists(Home().Linux("ready"))) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child)
        FAIL() << "the child ended before it was ready";
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    // The next start.
    EXPECT_EQ(CUpdateInstaller().Execute(nullptr), S_OK);
    const std::map<std::string, std::string> now = DemoFiles(Home().Linux(""));
    EXPECT_TRUE(now == before || now == after);
    (now == after ? finished : restored) += 1;
    EXPECT_FALSE(fs::exists(Home().Linux("Update/InstallState.INI")));
  }
  posix_spawn_file_actions_destroy(&quiet);
  fs::remove_all(saved);
  EXPECT_GT(restored, 0) << "some kills came before the end";
  RecordProperty("restored", restored);
  RecordProperty("finished", finished);
}

}  // namespace
