/*
 * Checks which server list file SystemInfo reads and what its look-ups answer before loading,
 * after loading and when the file is missing. The network id set before Load picks
 * ServerList<id>.ini in the shared program folder. Both tests build their own SystemInfo, so no
 * loaded values pass between them.
 */
#include "profile/SystemInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "platform/base/SimulatedClock.h"
#include "platform/base/tests/Utf16File.h"
#include "profile/tests/ProfileTestUtil.h"

namespace {

using Qn::Core::SystemInfo;

TEST(SystemInfoTest, AnswersAnySettingOfTheServerListOfItsNetwork) {
  // One list is UTF-16 and holds the expected values; the list of network 3 has a different KLine,
  // so reading the wrong file would show.
  ProgramFolder().WriteFile("ServerList2.ini", Utf16File(u"[Update]\r\nAuth=http://auth\r\n"
                                                         u"[File]\r\nKLine=http://k\r\nUserStock=http://us\r\n"
                                                         u"[HQ]\r\n40030115=http://hq/?m=1\r\n"
                                                         u"[Info]\r\nWeb=http://web\r\n"));
  ProgramFolder().WriteFile("ServerList3.ini", "[File]\r\nKLine=http://other\r\n");
  // The third field of SYSTEMTIME is the day of the week: this is Tuesday, 5 March 2024, 10:00,
  // hence the 20240305 expected below.
  const SimulatedClock clock(SYSTEMTIME{2024, 3, 2, 5, 10, 0, 0, 0});
  SystemInfo info;
  EXPECT_EQ(info.GetServerAddr(u"File", u"KLine"), u"");  // not loaded yet
  info.SetNetId(2);
  ASSERT_TRUE(info.Load());

  struct Case {
    const char16_t* section;
    const char16_t* key;
    const char16_t* expected;
  };
  // Section and key match in any letter case; a setting that the file lacks answers with an empty
  // text, not a failure.
  const Case cases[] = {
      {u"file", u"kline", u"http://k"},     {u"Update", u"Auth", u"http://auth"},
      {u"HQ", u"40030115", u"http://hq/?m=1"}, {u"File", u"UserStock", u"http://us"},
      {u"Update", u"Program", u""},         {u"File", u"none", u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(info.GetServerAddr(c.section, c.key), c.expected) << ToUtf8(c.section) << " " << ToUtf8(c.key);
  // Rows by number: 2 [File] KLine, 5 [Info] Web; none beyond the list.
  for (const auto& [row, expected] : {std::pair{2, u"http://k"}, {5, u"http://web"}, {-1, u""}, {27, u""}})
    EXPECT_EQ(info.GetServerAddr(row), expected) << row;
  EXPECT_EQ(info.GetKLineUrl(), u"http://k");
  EXPECT_EQ(info.GetWebUrl(), u"http://web");
  // The list has an [Update] section but only its Auth key, which must not be taken for the update
  // address.
  EXPECT_EQ(info.GetUpdateUrl(), u"");
  EXPECT_EQ(info.GetCurDate(), 20240305);
  EXPECT_EQ(info.GetCurHqDate(), 20240305);

  // The file was chosen at the first load.
  info.SetNetId(3);
  ASSERT_TRUE(info.Load());
  EXPECT_EQ(info.GetKLineUrl(), u"http://k");
  // The program folder outlives this test, so its files are removed for the tests that follow.
  std::filesystem::remove(ProgramFolder().Linux("ServerList2.ini"));
  std::filesystem::remove(ProgramFolder().Linux("ServerList3.ini"));
}

TEST(SystemInfoTest, MissingServerListLoadsEmptyValues) {
  SystemInfo info;
  // Saving is refused on an object that has not been loaded.
  EXPECT_FALSE(info.Save());
  info.SetNetId(97);
  ASSERT_TRUE(info.Load());
  EXPECT_EQ(info.GetUpdateUrl(), u"");
  EXPECT_EQ(info.GetServerAddr(u"Info", u"Web"), u"");
  // Loading must not create the missing file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(ProgramFolder().Linux("ServerList97.ini")));
}

}  // namespace
