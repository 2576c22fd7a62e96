#include "platform/base/FileContent.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/tests/TempFolder.h"

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

TEST(FileContentTest, ReplacingWritesTheWholeContentAndLeavesNoTemporaryFile) {
  const TempFolder temp;
  temp.WriteFile("a.dat", "old content");
  ASSERT_TRUE(ReplaceFileContent(temp.Windows(u"a.dat"), "new", 3));
  EXPECT_EQ(temp.ReadFile("a.dat"), "new");
  ASSERT_TRUE(ReplaceFileContent(temp.Windows(u"b.dat"), "", 0));
  EXPECT_EQ(temp.ReadFile("b.dat"), "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Linux("")), {}), 2);
  EXPECT_FALSE(ReplaceFileContent(temp.Windows(u"missing\\a.dat"), "x", 1));
}

TEST(FileContentTest, OwnerOnlyFilesAreWrittenAndAcceptedAsSuch) {
  const TempFolder temp;
  temp.WriteFile("secret.bin", "old");
  ASSERT_EQ(chmod(temp.Linux("secret.bin").c_str(), 0644), 0);
  ASSERT_TRUE(ReplaceFileContent(temp.Windows(u"secret.bin"), "pw", 2, true));
  EXPECT_EQ(ModeOf(temp.Linux("secret.bin")), 0600u);

  std::vector<BYTE> content;
  EXPECT_TRUE(ReadOwnerOnlyFileContent(temp.Windows(u"secret.bin"), content));
  EXPECT_EQ(std::string(content.begin(), content.end()), "pw");

  // Readable by others is accepted; writable by others, or a link, is not.
  struct Case {
    mode_t mode;
    bool accepted;
  };
  for (const Case& c : {Case{0644, true}, Case{0620, false}, Case{0602, false}}) {
    ASSERT_EQ(chmod(temp.Linux("secret.bin").c_str(), c.mode), 0);
    EXPECT_EQ(ReadOwnerOnlyFileContent(temp.Windows(u"secret.bin"), content), c.accepted ? TRUE : FALSE) << c.mode;
    EXPECT_TRUE(ReadFileContent(temp.Windows(u"secret.bin"), content));
  }
  ASSERT_EQ(chmod(temp.Linux("secret.bin").c_str(), 0600), 0);
  ASSERT_EQ(symlink(temp.Linux("secret.bin").c_str(), temp.Linux("link.bin").c_str()), 0);
  EXPECT_FALSE(ReadOwnerOnlyFileContent(temp.Windows(u"link.bin"), content));
  EXPECT_FALSE(ReadOwnerOnlyFileContent(temp.Windows(u"missing.bin"), content));
  EXPECT_FALSE(ReadFileContent(temp.Windows(u"missing.bin"), content));
}

}  // namespace
