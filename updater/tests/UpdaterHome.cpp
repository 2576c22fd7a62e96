/*
 * Gives the updater's tests one temporary program folder for the whole process, emptied before
 * each test and compared through a map of its files.
 */
#include "updater/tests/UpdaterHome.h"

#include <stdlib.h>

#include <filesystem>

#include "app/common/INI4AllUsers.h"

namespace updatertest {

const TempFolder& Home() {
  static const TempFolder home;
  // Set up once, before the path is first handed out, so settings read later find QN_HOME in
  // place.
  static const bool named = [] {
    Qn::App::INI4AllUsers::UseForm(Qn::App::SettingsForm::kUpdater);
    return setenv("QN_HOME", home.Linux("").c_str(), 1) == 0;
  }();
  (void)named;
  return home;
}

std::map<std::string, std::string> ProgramFiles() {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(Home().Linux(""))) {
    const std::string relative = fs::relative(entry.path(), Home().Linux("")).string();
    // The prefix has no slash, so "UpdateKey.pem" is left out too.
    if (entry.is_regular_file() && relative.rfind("Update", 0) != 0 && relative != "AllUsers.INI" &&
        relative != "LOG.TXT")
      files[relative] = Home().ReadFile(relative);
  }
  return files;
}

void UpdaterTest::SetUp() {
  namespace fs = std::filesystem;
  for (const auto& entry : fs::directory_iterator(Home().Linux("")))
    fs::remove_all(entry.path());
  Qn::App::INI4AllUsers::GetInstance();
}

}  // namespace updatertest
