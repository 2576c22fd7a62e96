#include "platform/base/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/base/ProgramFolder.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"

namespace {

namespace fs = std::filesystem;

DWORD AttributesOf(const CString& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return GetFileAttributesEx(path, &data) ? data.dwFileAttributes : INVALID_FILE_ATTRIBUTES;
}

TEST(FileOperationsTest, AttributesDescribeTheEntryItself) {
  const TempFolder temp;
  temp.WriteFile("folder/file", "x");
  temp.WriteFile("read-only", "x");
  fs::permissions(temp.Linux("read-only"), fs::perms::owner_write, fs::perm_options::remove);
  fs::create_directory_symlink(temp.Linux("folder"), temp.Linux("link"));
  ASSERT_EQ(mkfifo(temp.Linux("pipe").c_str(), 0600), 0);
  struct Case {
    const char16_t* name;
    DWORD attributes;
  };
  const Case cases[] = {
      {u"folder", FILE_ATTRIBUTE_DIRECTORY},
      {u"FOLDER\\FILE", FILE_ATTRIBUTE_ARCHIVE},
      {u"read-only", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY},
      {u"link", FILE_ATTRIBUTE_REPARSE_POINT},
      {u"pipe", FILE_ATTRIBUTE_SYSTEM},
      {u"missing", INVALID_FILE_ATTRIBUTES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    EXPECT_EQ(AttributesOf(temp.Windows(c.name)), c.attributes);
  }
}

TEST(FileOperationsTest, SizeAndTimes) {
  const TempFolder temp;
  temp.WriteFile("a.dat", "12345");
  WIN32_FILE_ATTRIBUTE_DATA data;
  ASSERT_TRUE(GetFileAttributesEx(temp.Windows(u"a.dat"), &data));
  EXPECT_EQ(data.nFileSizeHigh, 0u);
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_GT(FileTimeToUnixTime(data.ftCreationTime), 1'425'258'307);
  EXPECT_EQ(FileTimeToUnixTime(MakeFileTime(0)), -11'644'473'600);
}

TEST(FileOperationsTest, RemoveDirectoryTakesOnlyEmptyFolders) {
  const TempFolder temp;
  temp.WriteFile("full/file", "x");
  fs::create_directory(temp.Linux("empty"));
  fs::create_directory_symlink(temp.Linux("empty"), temp.Linux("link"));
  EXPECT_FALSE(RemoveDirectory(temp.Windows(u"full")));
  EXPECT_FALSE(RemoveDirectory(temp.Windows(u"link")));
  EXPECT_FALSE(RemoveDirectory(temp.Windows(u"full\\file")));
  EXPECT_TRUE(RemoveDirectory(temp.Windows(u"empty")));
  EXPECT_FALSE(fs::exists(temp.Linux("empty")));
}

TEST(FileOperationsTest, CopyFileReplacesOnlyWhenAllowed) {
  const TempFolder temp;
  temp.WriteFile("src", "new");
  temp.WriteFile("dst", "old");
  EXPECT_FALSE(CopyFile(temp.Windows(u"src"), temp.Windows(u"dst"), TRUE));
  EXPECT_EQ(temp.ReadFile("dst"), "old");
  EXPECT_TRUE(CopyFile(temp.Windows(u"src"), temp.Windows(u"dst"), FALSE));
  EXPECT_EQ(temp.ReadFile("dst"), "new");
  EXPECT_TRUE(CopyFile(temp.Windows(u"src"), temp.Windows(u"fresh"), TRUE));
  EXPECT_FALSE(CopyFile(temp.Windows(u"missing"), temp.Windows(u"other"), FALSE));
}

TEST(ProgramFileTest, TheProgramFileLiesInTheProgramFolder) {
  EXPECT_EQ(GetProgramFilePath(), GetProgramFolder() + u"platform_base_tests");
}

}  // namespace
