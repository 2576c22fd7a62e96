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

TEST(PathConvertTest, TurnsBackslashesIntoSlashesOfRelativePaths) {
  EXPECT_EQ(ToLinuxPath(u"no-such-folder\\sub\\f.dat"), "no-such-folder/sub/f.dat");
  EXPECT_EQ(ToLinuxPath(u""), "");
}

}  // namespace
