// The data folder written once: a start with the same stamp keeps the files,
// another stamp empties the folder and writes it anew.
#include "services/UniverseStamp.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/tests/TempFolder.h"
#include "services/AuthTokenFile.h"
#include "services/DemoBaseInfo.h"
#include "services/KeptClock.h"

namespace {

using namespace Qn::Services;

class UniverseStampTest : public testing::Test {
 protected:
  // Writes the demo universe with the stamp; whether it wrote.
  bool Write(const std::string& stamp) {
    bool written = false;
    std::string error;
    EXPECT_TRUE(WriteUniverseOnce(universe, stamp, folder.Linux("data"), written, error)) << error;
    return written;
  }

  const DemoUniverse universe = MakeDemoUniverse();
  TempFolder folder;
};

TEST_F(UniverseStampTest, TheSameStampKeepsTheFolderAndAnotherWritesItAnew) {
  ASSERT_TRUE(Write("demo 1"));
  EXPECT_EQ(folder.ReadFile("data/.universe"), "demo 1");
  folder.WriteFile("data/left.dat", "a file of the old universe");

  EXPECT_FALSE(Write("demo 1"));
  EXPECT_TRUE(std::filesystem::exists(folder.Linux("data/left.dat")));

  struct Case {
    const char* stamp;
    const char* why;
  } cases[] = {{"demo 2", "a changed generator"}, {"market 2", "another universe"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    folder.WriteFile("data/left.dat", "a file of the old universe");
    ASSERT_TRUE(Write(c.stamp));
    EXPECT_EQ(folder.ReadFile("data/.universe"), c.stamp);
    EXPECT_FALSE(std::filesystem::exists(folder.Linux("data/left.dat")));
    EXPECT_TRUE(std::filesystem::exists(folder.Linux(std::string("data/") + kBaseInfoFile)));
  }
}

// A new stamp used to empty the whole folder, so every rebuilt stand-in
// forgot the users' remember-me tokens and restarted the kept quote clock.
TEST_F(UniverseStampTest, ANewStampKeepsTheTokensAndTheClock) {
  ASSERT_TRUE(Write("demo 1"));
  folder.WriteFile(std::string("data/") + kAuthTokenFile, "QnAuthTokens 1\n");
  folder.WriteFile(std::string("data/") + kKeptClockFile, "20250103150000");
  ASSERT_TRUE(Write("demo 2"));
  EXPECT_EQ(folder.ReadFile(std::string("data/") + kAuthTokenFile), "QnAuthTokens 1\n");
  EXPECT_EQ(folder.ReadFile(std::string("data/") + kKeptClockFile), "20250103150000");
}

// A folder of an older program, or of a run stopped halfway, has no stamp:
// it is written over and stamped.
TEST_F(UniverseStampTest, AFolderWithoutStampIsWrittenOver) {
  folder.WriteFile("data/own.txt", "not written by the generator");
  ASSERT_TRUE(Write("demo 1"));
  EXPECT_EQ(folder.ReadFile("data/.universe"), "demo 1");
  EXPECT_TRUE(std::filesystem::exists(folder.Linux("data/own.txt")));
  EXPECT_FALSE(Write("demo 1"));
}

TEST(UniverseStampNamesTest, NamesTheDemoAndTheMarket) {
  EXPECT_EQ(UniverseSizeNamed("demo")->funds, DemoUniverseSize{}.funds);
  EXPECT_EQ(UniverseSizeNamed("market")->funds, kBenchmarkUniverse.funds);
  EXPECT_EQ(UniverseSizeNamed("market")->stocks, kBenchmarkUniverse.stocks);
  EXPECT_FALSE(UniverseSizeNamed("Market"));
  EXPECT_FALSE(UniverseSizeNamed(""));
  EXPECT_FALSE(GeneratorVersion().empty());
  EXPECT_EQ(GeneratorVersion(), GeneratorVersion());
}

}  // namespace
