/*
 * Checks the folders SystemPath derives from QN_HOME, the user folders it adds for a name, and
 * what its clean-up deletes. Each test points QN_HOME at a fresh folder first and builds its
 * SystemPath afterwards, since the constructor takes the program folder from there and makes the
 * subfolders. Results are checked twice, as Windows-style texts from the getters and as real
 * folders on the Linux disk.
 */
#include "profile/SystemPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "profile/tests/ProfileTestUtil.h"

namespace {

using Qn::Core::SystemPath;

bool IsFolder(const TempFolder& folder, const std::string& relative) {
  // False for a missing entry and also for a plain file of that name.
  return std::filesystem::is_directory(folder.Linux(relative));
}

TEST(SystemPathTest, BuildsAndCreatesTheProgramFolders) {
  // Must stand before the SystemPath objects, and is destroyed after them.
  const ScopedProgramFolder home;
  const TempFolder& folder = home.Folder();
  const SystemPath path;
  const CString exe = folder.Windows(u"");
  EXPECT_EQ(path.GetExePath(), exe);
  EXPECT_EQ(path.GetExePath().Right(1), u"\\");

  struct Case {
    // A pointer to member lets one loop call every getter in the table.
    CString (SystemPath::*getter)() const;
    std::u16string relative;  // empty: the text is empty
  };
  const Case cases[] = {
      {&SystemPath::GetMiscPath, u"Config\\Misc"},    {&SystemPath::GetAssetPath, u"Asset"},
      {&SystemPath::GetDataPath, u"Data"},            {&SystemPath::GetXMLPath, u"XML"},
      {&SystemPath::GetHisHqPath, u"HisHq"},          {&SystemPath::GetHisRealPath, u"HisReal"},
      {&SystemPath::GetHisDayPath, u"HisDay"},        {&SystemPath::GetHisMinePath, u"HisMine"},
      {&SystemPath::GetConfigPath, u"Config"},        {&SystemPath::GetConfigUIPath, u"Config\\UI"},
      {&SystemPath::GetConfigHtmlPath, u"Config\\Html"}, {&SystemPath::GetConfigExcelPath, u"Config\\Excel"},
      {&SystemPath::GetSystemDataPath, u"System"},    {&SystemPath::GetUserPath, u"Users"},
      {&SystemPath::GetLogPath, u"Log"},              {&SystemPath::GetUpdatePath, u"Update"},
      {&SystemPath::GetTempPathW, u"Temp"},           {&SystemPath::GetBlockPath, u""},
      {&SystemPath::GetWarningPath, u""},             {&SystemPath::GetStatTemplatePath, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.relative));
    // These three paths belong to a user and stay empty until CreateUserPath has run for an
    // accepted name.
    if (c.relative.empty()) {
      EXPECT_EQ((path.*c.getter)(), u"");
    } else {
      // The program path already ends with a backslash, so the relative part is appended directly.
      EXPECT_EQ((path.*c.getter)(), exe + CString(c.relative));
      // The getter gives backslashes, the disk check needs slashes: "Config\UI" is looked up as
      // "Config/UI".
      std::string linux = ToUtf8(c.relative);
      std::replace(linux.begin(), linux.end(), '\\', '/');
      EXPECT_TRUE(IsFolder(folder, linux));
    }
  }

  // A folder deleted on disk comes back with the next instance.
  std::filesystem::remove_all(folder.Linux("Config"));
  const SystemPath again;
  // Config itself was removed, so finding Config/Html proves that parent and child are both made
  // again.
  EXPECT_TRUE(IsFolder(folder, "Config/Html"));
}

TEST(SystemPathTest, UserFoldersAreMadeOnceAndOnlyForSafeNames) {
  const ScopedProgramFolder home;
  const TempFolder& folder = home.Folder();
  SystemPath path;
  // Unlike the program path, this one has no trailing backslash, so the expectations below add
  // their own.
  const CString users = folder.Windows(u"Users");

  // Names that are empty or would leave the Users folder change nothing.
  for (const char16_t* name : {u"", u"..", u"a..b", u"..\\evil", u"a/b", u"a\\b", u"c:", u"x\ty", u"\x7F"}) {
    SCOPED_TRACE(ToUtf8(name));
    // Two dots are refused anywhere in a name, as in "a..b", and so are both separators, a colon
    // and the control characters 09 and 7F. SetUserName reports nothing; the refusal shows only in
    // the unchanged paths.
    path.SetUserName(name);
    path.CreateUserPath();
    EXPECT_EQ(path.GetUserPath(), users);
    EXPECT_EQ(path.GetWarningPath(), u"");
  }
  // Counts the entries of Users: the refused names must not have left a folder behind, not even a
  // harmless-looking one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Linux("Users")), {}), 0);

  path.SetUserName(u"张三");
  // The second run must start from Users again and not from the user folder the first run set, or
  // the name would be nested as Users\张三\张三.
  for (int run = 0; run < 2; ++run) {
    path.CreateUserPath();
    EXPECT_EQ(path.GetUserPath(), users + u"\\张三");
    EXPECT_EQ(path.GetWarningPath(), users + u"\\张三\\Warning");
    EXPECT_EQ(path.GetBlockPath(), users + u"\\张三\\Block");
    EXPECT_EQ(path.GetStatTemplatePath(), users + u"\\张三\\StatTemplate");
  }
  for (const char* sub : {"Warning", "Block", "StatTemplate"})
    EXPECT_TRUE(IsFolder(folder, std::string("Users/张三/") + sub)) << sub;
  EXPECT_FALSE(IsFolder(folder, "Users/张三/张三"));

  // CreatePath sets the user path back to Users, so CreateUserPath has to follow it again before
  // user folders are used.
  path.CreatePath();
  EXPECT_EQ(path.GetUserPath(), users);
}

// The intraday-history service keeps its indexes in HisReal\index, but the
// clean-up emptied HisReal\Index. A look-up falls back to another case only
// when no entry has the exact name, so beside a folder spelt "Index" (a
// case-sensitive file system holds both) the service's indexes stayed.
TEST(SystemPathTest, DeleteFileQnEmptiesTempAndTheIntradayIndexOnly) {
  const struct {
    const char* name;
    std::vector<std::string> others;  // files besides those of every case
  } cases[] = {
      {"the service's index folder alone", {}},
      {"beside a folder spelt Index", {"HisReal/Index/2.dat"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so files of one case cannot affect the next.
    const ScopedProgramFolder home;
    const TempFolder& folder = home.Folder();
    SystemPath path;
    for (const char* file : {"Temp/a.tmp", "Temp/b", "Temp/sub/c.tmp", "HisReal/index/1.dat", "HisReal/keep.deal"})
      folder.WriteFile(file, "x");
    for (const std::string& file : c.others)
      folder.WriteFile(file, "x");
    path.DeleteFileQn();
    // Files go whether or not they have an extension.
    for (const char* gone : {"Temp/a.tmp", "Temp/b", "HisReal/index/1.dat"})
      EXPECT_FALSE(std::filesystem::exists(folder.Linux(gone))) << gone;
    // Only files directly inside the emptied folders go: a subfolder of Temp keeps its content,
    // the index folder itself remains, and so do the other files of HisReal.
    for (const char* kept : {"Temp/sub/c.tmp", "HisReal/keep.deal", "HisReal/index"})
      EXPECT_TRUE(std::filesystem::exists(folder.Linux(kept))) << kept;
  }
}

}  // namespace
