/*
 * Runs the file and folder helpers against real entries in a temporary folder that each test makes
 * for itself. Copying works on two open files from their current positions, so that test seeks in
 * both before the call. The folder tests pass Windows paths and check both the result and what is
 * then on the disk.
 */
#include "core/base/OS.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/FileSystem.h"
#include "platform/base/tests/TempFolder.h"

namespace {

TEST(OSTest, CopyFileToFileCopiesFromThePosition) {
  struct Case {
    size_t size;
    uint64_t position, count;
    uint64_t copied;
  };
  const Case cases[] = {
      {100, 10, 0, 90},           // 0: the rest
      {100, 10, 30, 30},          //
      {100, 90, 50, 10},          // more than remains
      {100000, 0, 0, 100000},     // several buffers
      {100000, 1, 99998, 99998},  //
      {0, 0, 0, 0},
  };
  const TempFolder temp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size * 1000 + c.count);
    std::string content(c.size, '\0');
    // Multiples of 7 modulo 256 repeat only after 256 bytes, so data copied from a slightly wrong
    // position would not compare equal.
    for (size_t i = 0; i < c.size; ++i)
      content[i] = static_cast<char>(i * 7);
    temp.WriteFile("from", content);
    temp.WriteFile("to", "head");
    CFile from(temp.Windows(u"from"), CFile::modeRead);
    CFile to(temp.Windows(u"to"), CFile::modeWrite);
    from.Seek(static_cast<LONGLONG>(c.position), CFile::begin);
    // The target is opened without modeCreate and keeps its text; the copy must go after "head"
    // and not over it.
    to.SeekToEnd();
    EXPECT_EQ(MorLib::OS::CopyFileToFile(to, from, c.count), c.copied);
    to.Close();
    EXPECT_EQ(temp.ReadFile("to"), "head" + content.substr(c.position, c.copied));
  }
}

TEST(OSTest, CreatePathCreatesEveryMissingLevel) {
  const TempFolder temp;
  EXPECT_TRUE(MorLib::OS::CreatePath(temp.Windows(u"")));
  EXPECT_TRUE(MorLib::OS::CreatePath(temp.Windows(u"a\\b\\c")));
  for (const char16_t* level : {u"a", u"a\\b", u"a\\b\\c"})
    EXPECT_EQ(GetFileAttributes(temp.Windows(level)), FILE_ATTRIBUTE_DIRECTORY);
  // A path may end in a backslash, and a level that already exists, here a, is no failure.
  EXPECT_TRUE(MorLib::OS::CreatePath(temp.Windows(u"a\\d\\")));
  EXPECT_EQ(GetFileAttributes(temp.Windows(u"a\\d")), FILE_ATTRIBUTE_DIRECTORY);
}

TEST(OSTest, CreatePathFailsWhereALevelCannotBeMade) {
  const TempFolder temp;
  temp.WriteFile("file", "x");
  EXPECT_TRUE(MorLib::OS::CreatePath(temp.Windows(u"file")));  // exists, if not as a folder
  EXPECT_FALSE(MorLib::OS::CreatePath(temp.Windows(u"file\\sub")));
  EXPECT_FALSE(MorLib::OS::CreatePath(u"\\server\\share"));
}

TEST(OSTest, IsDirectoryHasFileLooksForAMatchOtherThanTheDots) {
  const TempFolder temp;
  std::filesystem::create_directory(temp.Linux("empty"));
  temp.WriteFile("full/data.dat", "x");
  struct Case {
    std::u16string folder;
    const char16_t* pattern;
    bool found;
  };
  // An empty folder has at most the dot entries, which do not count. Letter case and a closing
  // backslash make no difference, and a missing folder is simply false.
  const Case cases[] = {
      {u"empty", u"*.*", false},  {u"full", u"*.dat", true},    {u"full\\", u"*.DAT", true},
      {u"full", u"*.txt", false}, {u"full", u"data.dat", true}, {u"missing", u"*.*", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.folder) + " " + ToUtf8(c.pattern));
    EXPECT_EQ(MorLib::OS::IsDirectoryHasFile(temp.Windows(c.folder), c.pattern), c.found);
  }
}

}  // namespace
