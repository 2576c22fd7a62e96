#include "platform/base/PathConvert.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/tests/TempFolder.h"

namespace {

TEST(PathConvertTest, ResolvesEachComponentIgnoringCaseWhenTheExactNameIsMissing) {
  const TempFolder temp;
  for (const char* file : {"Data/Fund.DAT", "Data/a.txt", "Data/A.TXT", "基金Data/x.dat"})
    temp.WriteFile(file, "");
  struct Case {
    std::u16string windows;
    std::string linux;
  };
  const Case cases[] = {
      {u"Data\\Fund.DAT", "Data/Fund.DAT"},
      {u"DATA\\fund.dat", "Data/Fund.DAT"},
      {u"data/FUND.dat", "Data/Fund.DAT"},
      {u"data\\New.dat", "Data/New.dat"},          // a file to create keeps its name
      {u"Missing\\fund.dat", "Missing/fund.dat"},  // nothing to match after a missing folder
      {u"data\\a.TXT", "Data/A.TXT"},              // several matches: the smallest name
      {u"基金DATA\\X.DAT", "基金Data/x.dat"},
      {u"data\\", "Data/"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToLinuxPath(temp.Windows(c.windows).View()), temp.Linux(c.linux)) << temp.Linux(c.linux);
}

TEST(PathConvertTest, AResolverFindsWhatToLinuxPathFinds) {
  const TempFolder temp;
  for (const char* file : {"Data/Fund.DAT", "Data/a.txt", "Data/A.TXT", "Data/Sub/x.dat"})
    temp.WriteFile(file, "");
  PathResolver resolver;
  const std::string root = temp.Linux("Data");
  for (const std::u16string relative :
       {u"Fund.DAT", u"fund.dat", u"A.txt", u"new.dat", u"SUB\\X.DAT", u"sub/new/x.dat", u"Missing\\fund.dat", u"sub\\"}) {
    SCOPED_TRACE(ToUtf8(relative));
    EXPECT_EQ(resolver.Below(root, relative), ToLinuxPath(temp.Windows(u"Data\\" + relative).View()));
  }
}

TEST(PathConvertTest, AResolverSeesWhatItsBatchMade) {
  // The folder is read once, before the batch makes anything in it.
  const TempFolder temp;
  temp.WriteFile("out/old.txt", "");
  PathResolver resolver;
  const std::string root = temp.Linux("out");
  ASSERT_EQ(resolver.Below(root, u"OLD.TXT"), temp.Linux("out/old.txt"));
  temp.WriteFile("out/made.txt", "");
  resolver.Created(temp.Linux("out/made.txt"));
  EXPECT_EQ(resolver.Below(root, u"MADE.txt"), temp.Linux("out/made.txt"));
  ASSERT_TRUE(resolver.MakeFolders(temp.Linux("out/Deep/Er/")));
  EXPECT_EQ(resolver.Below(root, u"deep\\ER\\f.dat"), temp.Linux("out/Deep/Er/f.dat"));
  temp.WriteFile("out/file", "");
  EXPECT_FALSE(resolver.MakeFolders(temp.Linux("out/file/")));
}

TEST(PathConvertTest, TurnsBackslashesIntoSlashesOfRelativePaths) {
  EXPECT_EQ(ToLinuxPath(u"no-such-folder\\sub\\f.dat"), "no-such-folder/sub/f.dat");
  EXPECT_EQ(ToLinuxPath(u""), "");
}

}  // namespace
