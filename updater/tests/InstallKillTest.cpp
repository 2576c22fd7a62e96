// A process that dies between any two file operations of an installation: a
// child counts the installer's operations and kills itself after the k-th,
// for every k until one child finishes. The next start finds the record and
// leaves the program folder and the manifest as they were, or as the
// finished installation left them, never a mix of the two.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "services/DemoUpdateSet.h"
#include "updater/core/CUpdateChecker.h"
#include "updater/core/CUpdateInstaller.h"
#include "updater/core/InstallFiles.h"
#include "updater/core/InstallStateFile.h"
#include "updater/core/ManifestDocument.h"
#include "updater/tests/UpdateServiceFixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace Qn::Updater;
using Qn::Services::DemoUpdateFiles;
using updatertest::Home;
using updatertest::ProgramFiles;

// The operation after which the child kills itself, 1 for the first.
constexpr char kKillAt[] = "QN_INSTALL_KILL_AT";
constexpr int kMostOperations = 500;
constexpr char kRecordPath[] = "Update/InstallState.INI";

int g_killAt = 0;
int g_operations = 0;

void KillAtTheChosenOperation() {
  if (++g_operations == g_killAt)
    raise(SIGKILL);
}

// The child: installs what the parent downloaded into the program folder
// that QN_HOME names, and dies after the operation kKillAt names.
TEST(InstallKillChild, Installs) {
  if (!std::getenv(kKillAt))
    GTEST_SKIP() << "run by InstallKillTest only";
  UpdateLists lists;
  ASSERT_EQ(CUpdateChecker().Execute(&lists), S_OK);
  g_killAt = std::atoi(std::getenv(kKillAt));
  SetFileOperationHook(&KillAtTheChosenOperation);
  EXPECT_EQ(CUpdateInstaller().Execute(&lists), S_OK);
}

// Runs the child killed after operation k; whether it was killed.
bool RunChildKilledAt(int k) {
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  std::vector<std::string> arguments = {self, "--gtest_filter=InstallKillChild.Installs"};
  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  setenv(kKillAt, std::to_string(k).c_str(), 1);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self.c_str(), &quiet, nullptr, argv.data(), environ);
  unsetenv(kKillAt);
  posix_spawn_file_actions_destroy(&quiet);
  EXPECT_EQ(spawned, 0);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
    return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's installation failed";
  return false;
}

// What the manifest says of the demo files, each "version/size", and the
// installation's time (the child's own check changes the check's time).
struct ManifestState {
  bool loads = false;
  std::string versions;
  std::string installationTime;
  bool operator==(const ManifestState&) const = default;
};

ManifestState ReadManifest() {
  ManifestDocument manifest(Qn::App::INI4AllUsers::GetInstance()->GetManifestPath());
  ManifestState state{manifest.IsValid(), "", ToUtf8(manifest.GetInstallationTime().View())};
  for (const auto& file : DemoUpdateFiles()) {
    FileEntry entry;
    manifest.FindFile(file.id, entry);
    state.versions += std::to_string(entry.version) + "/" + std::to_string(entry.size) + " ";
  }
  return state;
}

std::string OfferedVersions() {
  std::string versions;
  for (const auto& file : DemoUpdateFiles())
    versions += std::to_string(Qn::Services::kDemoOfferedVersion) + "/" + std::to_string(file.offered.size()) + " ";
  return versions;
}

// The steps the record holds; 0 without one (Open would make it).
int32_t RecordedSteps() {
  if (!fs::exists(Home().Linux(kRecordPath)))
    return 0;
  InstallStateFile record;
  record.Open(FromUtf8(Home().Linux(kRecordPath)));
  return record.ReadTop();
}

class InstallKillTest : public updatertest::DownloadedUpdatesFixture {};

TEST_F(InstallKillTest, AKillAfterAnyFileOperationEndsWholeAtTheNextStart) {
  // An earlier installation killed after its end left its backups, the
  // manifest's copy among them, which every installation makes in the same
  // place: a step recorded but not yet run must not copy them back.
  // (The manifest knows no installed version of the demo files: 0.)
  Home().WriteFile("Update/Backup/Manifest/DeploymentManifest.XML", "a stale manifest");
  Home().WriteFile("Update/Backup/0/" + updatertest::InstalledPath(DemoUpdateFiles()[0]), "a stale copy");
  const std::map<std::string, std::string> before = ProgramFiles();
  std::map<std::string, std::string> after = before;
  for (const auto& file : DemoUpdateFiles())
    after[updatertest::InstalledPath(file)] = file.offered;
  const ManifestState manifestBefore = ReadManifest();
  const fs::path home = Home().Linux("");
  const fs::path saved = home.parent_path().string() + "-saved";
  fs::remove_all(saved);
  fs::copy(home, saved, fs::copy_options::recursive);

  int k = 1;
  for (; k <= kMostOperations; ++k) {
    SCOPED_TRACE("killed after operation " + std::to_string(k));
    for (const auto& entry : fs::directory_iterator(home))
      fs::remove_all(entry.path());
    fs::copy(saved, home, fs::copy_options::recursive);
    const bool killed = RunChildKilledAt(k);
    const bool recorded = RecordedSteps() > 0;
    const bool wholeBefore = ProgramFiles() == before && ReadManifest() == manifestBefore;
    const bool wholeAfter = ProgramFiles() == after && ReadManifest().loads &&
                            ReadManifest().versions == OfferedVersions();
    EXPECT_TRUE(recorded || wholeBefore || wholeAfter) << "a change the record does not hold";

    // The next start.
    EXPECT_EQ(CUpdateInstaller().Execute(nullptr), S_OK);
    EXPECT_FALSE(fs::exists(Home().Linux(kRecordPath)));
    if (ProgramFiles() == after) {
      EXPECT_FALSE(recorded) << "a recorded installation is undone";
      EXPECT_TRUE(ReadManifest().loads);
      EXPECT_EQ(ReadManifest().versions, OfferedVersions()) << "the new files under the old manifest";
    } else {
      EXPECT_EQ(ProgramFiles(), before) << "neither the old nor the new files";
      EXPECT_TRUE(ReadManifest() == manifestBefore) << "the old files under a changed manifest";
    }
    if (!killed || HasFatalFailure())
      break;
  }
  fs::remove_all(saved);
  EXPECT_LE(k, kMostOperations) << "the installation never finished";
  EXPECT_GT(k, 2 * static_cast<int>(DemoUpdateFiles().size())) << "the child counted the operations";
}

}  // namespace
