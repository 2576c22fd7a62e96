#include "platform/base/FileSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/CFileFind.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"

namespace {

std::vector<CString> Find(const CString& pattern) {
  std::vector<CString> names;
  CFileFind finder;
  BOOL more = finder.FindFile(pattern);
  while (more) {
    more = finder.FindNextFile();
    if (!finder.IsDots())
      names.push_back(finder.GetFileName());
  }
  return names;
}

TEST(FileSystemTest, AttributesTellFoldersFilesAndNothing) {
  const TempFolder temp;
  temp.WriteFile("file.txt", "x");
  EXPECT_EQ(GetFileAttributes(temp.Windows(u"")), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributes(temp.Windows(u"file.txt")), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributes(temp.Windows(u"FILE.TXT")), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributes(temp.Windows(u"missing")), INVALID_FILE_ATTRIBUTES);
}

TEST(FileSystemTest, CreateDirectoryMakesOneLevel) {
  const TempFolder temp;
  EXPECT_TRUE(CreateDirectory(temp.Windows(u"a")));
  EXPECT_EQ(GetFileAttributes(temp.Windows(u"a")), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_FALSE(CreateDirectory(temp.Windows(u"a")));
  EXPECT_FALSE(CreateDirectory(temp.Windows(u"b\\c")));
}

TEST(FileSystemTest, FindMatchesWildcardsIgnoringCase) {
  const TempFolder temp;
  for (const char* name : {"a", "b.txt", "B2.TXT", "c.dat", "readme"})
    temp.WriteFile(name, "x");
  struct Case {
    std::u16string pattern;
    std::vector<CString> names;
  };
  const Case cases[] = {
      {u"*.*", {u"B2.TXT", u"a", u"b.txt", u"c.dat", u"readme"}},
      {u"*", {u"B2.TXT", u"a", u"b.txt", u"c.dat", u"readme"}},
      {u"*.txt", {u"B2.TXT", u"b.txt"}},
      {u"?.TXT", {u"b.txt"}},
      {u"a.*", {u"a"}},
      {u"r*e", {u"readme"}},
      {u"C.DAT", {u"c.dat"}},
      {u"*.doc", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.pattern));
    EXPECT_EQ(Find(temp.Windows(c.pattern)), c.names);
  }
}

TEST(FileSystemTest, FindReportsTheDotsAndMissingFolders) {
  const TempFolder temp;
  CFileFind finder;
  ASSERT_TRUE(finder.FindFile(temp.Windows(u"*")));
  EXPECT_TRUE(finder.FindNextFile());
  EXPECT_EQ(finder.GetFileName(), u".");
  EXPECT_TRUE(finder.IsDots());
  EXPECT_FALSE(finder.FindNextFile());
  EXPECT_EQ(finder.GetFileName(), u"..");

  EXPECT_FALSE(finder.FindFile(temp.Windows(u"missing\\*.*")));
}

}  // namespace
