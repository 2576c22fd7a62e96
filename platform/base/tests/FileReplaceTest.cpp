#include "platform/base/FileReplace.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/FileAttributes.h"
#include "platform/base/PathConvert.h"
#include "platform/base/tests/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(FileReplaceTest, FilesBesideAreNewAndEmpty) {
  const TempFolder temp;
  temp.WriteFile("target", "content");
  const CString first = CreateFileBeside(temp.Windows(u"target"));
  const CString second = CreateFileBeside(temp.Windows(u"target"));
  ASSERT_FALSE(first.IsEmpty());
  EXPECT_NE(first, second);
  const fs::path file = ToLinuxPath(first.View());
  EXPECT_EQ(file.parent_path(), fs::path(temp.Linux("target")).parent_path());
  EXPECT_EQ(fs::file_size(file), 0u);
  EXPECT_TRUE(CreateFileBeside(temp.Windows(u"missing\\target")).IsEmpty());
}

TEST(FileReplaceTest, MoveReplacesOnlyWhenAsked) {
  const TempFolder temp;
  temp.WriteFile("a", "a");
  temp.WriteFile("b", "b");
  fs::create_directory(temp.Linux("folder"));
  EXPECT_FALSE(MoveFileEx(temp.Windows(u"a"), temp.Windows(u"b"), 0));
  EXPECT_FALSE(MoveFileEx(temp.Windows(u"a"), temp.Windows(u"folder"), MOVEFILE_REPLACE_EXISTING));
  EXPECT_TRUE(MoveFileEx(temp.Windows(u"a"), temp.Windows(u"b"), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(temp.ReadFile("b"), "a");
  EXPECT_FALSE(fs::exists(temp.Linux("a")));
  EXPECT_TRUE(MoveFileEx(temp.Windows(u"b"), temp.Windows(u"c"), 0));
}

TEST(FileReplaceTest, AReplacementTakesThePlaceOnlyWhenCommitted) {
  const TempFolder temp;
  temp.WriteFile("target", "old");
  fs::create_directory(temp.Linux("folder"));
  {
    ReplacementFile dropped(temp.Linux("target"));
    ASSERT_TRUE(dropped.IsOpen());
    EXPECT_TRUE(dropped.Write("new", 3));
  }
  EXPECT_EQ(temp.ReadFile("target"), "old");
  {
    ReplacementFile overFolder(temp.Linux("folder"));
    ASSERT_TRUE(overFolder.Write("new", 3));
    EXPECT_FALSE(overFolder.Commit());
  }
  EXPECT_TRUE(fs::is_directory(temp.Linux("folder")));
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Linux("")), fs::directory_iterator()), 2);

  ReplacementFile kept(temp.Linux("target"));
  ASSERT_TRUE(kept.Write("new", 3));
  EXPECT_TRUE(kept.Commit());
  EXPECT_EQ(temp.ReadFile("target"), "new");
  EXPECT_FALSE(ReplacementFile(temp.Linux("missing/target")).IsOpen());
}

TEST(FileReplaceTest, ReadOnlyTakesTheWritePermissions) {
  const TempFolder temp;
  temp.WriteFile("f", "x");
  ASSERT_TRUE(SetFileAttributes(temp.Windows(u"f"), FILE_ATTRIBUTE_READONLY));
  const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  EXPECT_EQ(fs::status(temp.Linux("f")).permissions() & writable, fs::perms::none);
  ASSERT_TRUE(SetFileAttributes(temp.Windows(u"f"), FILE_ATTRIBUTE_NORMAL));
  EXPECT_NE(fs::status(temp.Linux("f")).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_FALSE(SetFileAttributes(temp.Windows(u"missing"), FILE_ATTRIBUTE_NORMAL));
}

}  // namespace
