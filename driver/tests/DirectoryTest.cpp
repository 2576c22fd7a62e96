/*
 * Runs the driver's folder helpers against real files in a temporary folder. Paths go in as
 * Windows text through temp.Windows, and the outcome is read back with std::filesystem through
 * temp.Linux, so the helpers are not used to check themselves. The deletion tests care as much
 * about what must survive as about what goes: read-only files, dot files, links and whatever the
 * links lead to.
 */
#include "driver/io/Directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "driver/tests/Items.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"

namespace {

using Qn::Drive::IO::Directory;
namespace fs = std::filesystem;

// Linux decides an unlink by the folder's permissions, not the file's, so clearing this bit does
// not block removal by itself. A file that survives was skipped by Directory.
void MakeReadOnly(const std::string& path) { fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove); }

TEST(DirectoryTest, FormatPathAndGetDirUseBackslashes) {
  struct Case {
    const char16_t* path;
    const char16_t* formatted;
    const char16_t* folder;
  };
  // FormatPath ends any non-empty path with a backslash, even one that names a file. GetDir keeps
  // the text up to the last separator, so a.dat alone has an empty folder.
  const Case cases[] = {
      {u"", u"", u""},
      {u"C:/data/a.dat", u"C:\\data\\a.dat\\", u"C:\\data\\"},
      {u"C:\\data\\", u"C:\\data\\", u"C:\\data\\"},
      {u"a.dat", u"a.dat\\", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.path));
    CString path(c.path);
    Directory::FormatPath(path);
    EXPECT_EQ(path, c.formatted);
    // Starts with text in it, so a GetDir that left its output untouched would fail the rows that
    // expect an empty folder.
    CString folder = u"old";
    Directory::GetDir(c.path, folder);
    EXPECT_EQ(folder, c.folder);
  }
}

TEST(DirectoryTest, CreateMakesEveryLevel) {
  const TempFolder temp;
  EXPECT_TRUE(Directory::Create(temp.Windows(u"data/sub")));
  EXPECT_TRUE(fs::is_directory(temp.Linux("data/sub")));
  EXPECT_TRUE(Directory::Create(temp.Windows(u"x\\\\y\\")));
  EXPECT_TRUE(fs::is_directory(temp.Linux("x/y")));
  EXPECT_FALSE(Directory::Create(u"qn-no-such-folder"));

  temp.WriteFile("file", "x");
  // A plain file stands where the parent folder should be, so the next level cannot be made.
  EXPECT_FALSE(Directory::Create(temp.Windows(u"file\\sub")));
  // CheckPath takes the path of a file and makes the folder above it. A bare file name has no
  // folder part and gives false.
  EXPECT_TRUE(Directory::CheckPath(temp.Windows(u"logs\\app.log")));
  EXPECT_TRUE(fs::is_directory(temp.Linux("logs")));
  EXPECT_FALSE(Directory::CheckPath(u"app.log"));
}

TEST(DirectoryTest, ExistsOnlyForFolders) {
  const TempFolder temp;
  temp.WriteFile("file", "x");
  EXPECT_TRUE(Directory::Exists(temp.Windows(u"")));
  EXPECT_FALSE(Directory::Exists(temp.Windows(u"file")));
  EXPECT_FALSE(Directory::Exists(temp.Windows(u"missing")));
  EXPECT_FALSE(Directory::Exists(u""));
  EXPECT_FALSE(Directory::Exists(nullptr));
}

TEST(DirectoryTest, DeleteRemovesTheWholeTree) {
  const TempFolder temp;
  temp.WriteFile("tree/a.dat", "a");
  temp.WriteFile("tree/sub/b.dat", "b");
  temp.WriteFile("tree/sub/deeper/c.dat", "c");
  EXPECT_TRUE(Directory::Delete(temp.Windows(u"tree")));
  EXPECT_FALSE(fs::exists(temp.Linux("tree")));
  EXPECT_FALSE(Directory::Delete(temp.Windows(u"tree")));
  EXPECT_FALSE(Directory::Delete(u"C:\\"));
  EXPECT_FALSE(Directory::Delete(u"/"));
}

TEST(DirectoryTest, DeleteLeavesSkippedFilesAndTheirFolder) {
  struct Case {
    const char* kept;
    bool readOnly;
  };
  // The kept file lies once directly in the tree and once a level deeper, where the subfolder has
  // to stay as well.
  for (const Case c : {Case{"tree/kept.dat", true}, Case{"tree/sub/.kept", false}}) {
    SCOPED_TRACE(c.kept);
    const TempFolder temp;
    temp.WriteFile("tree/a.dat", "a");
    temp.WriteFile(c.kept, "k");
    if (c.readOnly)
      MakeReadOnly(temp.Linux(c.kept));
    // False means that something was left, not that nothing was done: a.dat is gone all the same.
    EXPECT_FALSE(Directory::Delete(temp.Windows(u"tree")));
    EXPECT_FALSE(fs::exists(temp.Linux("tree/a.dat")));
    EXPECT_TRUE(fs::exists(temp.Linux(c.kept)));
  }
}

TEST(DirectoryTest, DeleteNeverFollowsALinkOutOfTheTree) {
  const TempFolder temp;
  temp.WriteFile("outside/keep.dat", "k");
  temp.WriteFile("tree/a.dat", "a");
  // One link lies inside the tree and the other is itself the path to delete. Both calls fail, and
  // the file behind them stays.
  fs::create_directory_symlink(temp.Linux("outside"), temp.Linux("tree/link"));
  fs::create_directory_symlink(temp.Linux("outside"), temp.Linux("alias"));

  EXPECT_FALSE(Directory::Delete(temp.Windows(u"tree")));
  EXPECT_FALSE(Directory::Delete(temp.Windows(u"alias")));
  EXPECT_TRUE(fs::exists(temp.Linux("outside/keep.dat")));
  EXPECT_TRUE(fs::is_symlink(temp.Linux("tree/link")));
  EXPECT_FALSE(fs::exists(temp.Linux("tree/a.dat")));
}

TEST(DirectoryTest, ClearAndGetFilesTouchOnlyPlainMatchingFiles) {
  const TempFolder temp;
  // The entry sub.dat/x.dat makes a folder whose own name matches the pattern, which catches both
  // listing a folder as a file and descending into it.
  for (const char* name : {"a.dat", "B.DAT", "c.txt", ".hidden.dat", "sub.dat/x.dat", "ro.dat"})
    temp.WriteFile(name, "x");
  MakeReadOnly(temp.Linux("ro.dat"));
  fs::create_symlink(temp.Linux("a.dat"), temp.Linux("link.dat"));

  CStringArray names;
  Directory::GetFiles(names, temp.Windows(u""), u"*.dat");
  // The pattern ignores case, and read-only files are left out just as hidden files and links are.
  EXPECT_EQ(Items(names), (std::vector<CString>{u"B.DAT", u"a.dat"}));
  // The array still holds two names here, so a size of 0 shows that the call empties it first.
  Directory::GetFiles(names, u"C:\\", u"*.*");
  EXPECT_EQ(names.GetSize(), 0);

  Directory::Clear(temp.Windows(u""), u"*.dat");
  for (const char* gone : {"a.dat", "B.DAT"})
    EXPECT_FALSE(fs::exists(temp.Linux(gone))) << gone;
  for (const char* kept : {"c.txt", ".hidden.dat", "sub.dat/x.dat", "ro.dat"})
    EXPECT_TRUE(fs::exists(temp.Linux(kept))) << kept;
  EXPECT_TRUE(fs::is_symlink(temp.Linux("link.dat")));
}

TEST(DirectoryTest, GetCurDirGivesTheProgramOrItsFolder) {
  CString folder;
  CString program;
  Directory::GetCurDir(folder, 0);
  Directory::GetCurDir(program, 1);
  EXPECT_EQ(folder, GetProgramFolder());
  // Joining without a separator works only because the folder comes back with its own at the end.
  // The test also relies on the binary being called driver_tests.
  EXPECT_EQ(program, folder + u"driver_tests");
}

}  // namespace
