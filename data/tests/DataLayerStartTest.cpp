// The data layer started and ended on the demo universe's System folder as
// the stand-in ships it, the engine running: the events of the start in
// order, the lookups before, during and after, and a second start.
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "data/securities/DataLayer.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/Security.h"
#include "data/tests/StartedDataLayer.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/PathConvert.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemInfo.h"
#include "profile/SystemPath.h"
#include "profile/UserInfo.h"
#include "services/DemoMarketIni.h"

namespace {

using namespace Qn::Data;
namespace fs = std::filesystem;

using DataLayerStartTest = StartedDataLayerTest;

TEST_F(DataLayerStartTest, TheStartRaisesItsEventsInOrderAndASecondStartWorks) {
  // The second round repeats the whole sequence in the same process. The recorded ids must equal
  // the seven in each round, so an event raised twice, or one left over from round one, fails the
  // comparison.
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    Follow({2, 3, 5, 6, 15, 4, 5000});
    ASSERT_TRUE(SecurityInit());
    EXPECT_TRUE(IsDataInited());
    // Initialised and working are two states. SecurityInit alone sets the first, and the market
    // file test below sees the second only after SecurityStart.
    EXPECT_FALSE(IsDataWorking());
    EXPECT_GE(GetSecurityCount(), static_cast<int>(universe.securities.size())) << "one object per security";
    Security* index = GetSecurity(4000001);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->GetId(), 4000001);
    EXPECT_FALSE(index->GetName().IsEmpty());
    // The id goes to its code and back, then to its name and back, so the check holds whatever
    // texts the universe gives this security.
    EXPECT_EQ(GetSecurityId(GetSecurityCode(4000001)), 4000001);
    EXPECT_EQ(GetSecurityIdByName(GetSecurityName(4000001)), 4000001);
    EXPECT_NE(GetIndicatorData(0), nullptr);
    EXPECT_TRUE(SecurityEnd());
    const std::vector<uint32_t> order = {2, 3, 5, 6, 15, 4, 5000};
    // The ids are compared only after SecurityEnd, so a followed event raised by the end counts
    // too, and its place in the list matters.
    EXPECT_EQ(events.Ids(), order);
    EXPECT_FALSE(IsDataInited());
  }
}

TEST_F(DataLayerStartTest, LookupsBeforeTheStartAndAfterTheEndAnswerEmpty) {
  // The same checks run on a layer that was never started and on one that was ended, so
  // SecurityEnd has to bring every one of these answers back to its empty value.
  const auto expectEmpty = [] {
    EXPECT_EQ(GetSecurity(4000001), nullptr);
    EXPECT_FALSE(RemoveSecurity(4000001));
    EXPECT_EQ(CString(GetSecurityCode(4000001)), CString());
    EXPECT_EQ(CString(GetSecurityName(4000001)), CString());
    EXPECT_EQ(GetSecurityId(u"000001"), -1);
    EXPECT_EQ(GetSecurityCount(), 0);
    EXPECT_EQ(GetIndicatorData(0), nullptr);
    bool called = false;
    // The callback sets the flag on its first call, so the flag stays false only if the walk
    // visits no security at all.
    ForEachSecurity([](Security*, void* flag) { return *static_cast<bool*>(flag) = true; }, &called);
    EXPECT_FALSE(called);
    // SecurityStart depends on SecurityInit and refuses while the layer is not initialised.
    EXPECT_FALSE(SecurityStart());
  };
  expectEmpty();
  ASSERT_TRUE(SecurityInit());
  SecurityEnd();
  expectEmpty();
}

TEST_F(DataLayerStartTest, LookupsOnAStartedLayer) {
  ASSERT_TRUE(SecurityInit());
  int visited = 0;
  // Returning false lets the walk go on. Had it stopped the walk, the count would end at 1 and not
  // at GetSecurityCount.
  ForEachSecurity(
      [](Security*, void* count) {
        ++*static_cast<int*>(count);
        return false;
      },
      &visited);
  EXPECT_EQ(visited, GetSecurityCount());
  ForEachSecurityStatic([](Security* security) { return security->GetId() > 0; });

  // A code text stays valid on its thread until that thread asks again.
  const WCHAR* code = GetSecurityCode(4000001);
  // This copies the text before the other thread asks for a different security. The later
  // comparison reads the memory behind the old pointer again, so a buffer shared between threads
  // would show the wrong code.
  const CString kept = code;
  std::thread other([] { GetSecurityCode(4000208); });
  // Joining first makes sure the other lookup has really happened before the pointer is read
  // again.
  other.join();
  EXPECT_EQ(CString(code), kept);
  EXPECT_EQ(GetSecurityId(CString(code).MakeLower()), 4000001) << "codes in any case";

  EXPECT_TRUE(RemoveSecurity(4000208));
  EXPECT_EQ(GetSecurity(4000208), nullptr);
  // The first removal took the security out, so a second one finds nothing and reports false.
  EXPECT_FALSE(RemoveSecurity(4000208));
  EXPECT_EQ(GetSecurity(INT_MIN), nullptr);
  EXPECT_FALSE(RegisterComServer(u"msxml4.dll")) << "no library is loaded by a bare name";
}

TEST_F(DataLayerStartTest, AMissingRequiredSecurityFailsTheStart) {
  // The entry has to be written before SecurityInit, which checks the required ids. One absent id
  // is enough to fail the whole start, and the log names it exactly once.
  WritePrivateProfileString(u"check_security_id", u"c2", u"4999998", SystemFile(u"data_market.ini"));
  EXPECT_FALSE(SecurityInit());
  EXPECT_FALSE(IsDataInited());
  EXPECT_EQ(Logged(u"交易实体 [4999998] 不存在，交易实体码表映射数据不完整！"), 1);
}

TEST_F(DataLayerStartTest, TheMarketsOfTheMarketFileAreRead) {
  // The market's address is built from the server list, so the list is written and loaded before
  // the layer starts.
  EngineHome().WriteFile("ServerList0.ini", Qn::Services::DemoServerListHq("http://127.0.0.1:9"));
  Qn::Core::UserInfo::SysInfo()->Load();
  const CString ini = SystemFile(u"data_market.ini");
  // With a count of 3 the entries ml1 to ml3 are read. 12345 is refused with a log line, 40030115
  // drops out because its last is empty, and 40030116 remains as the only market.
  WritePrivateProfileString(u"market_list", u"mlcount", u"3", ini);
  WritePrivateProfileString(u"market_list", u"ml2", u"12345", ini);
  WritePrivateProfileString(u"market_list", u"ml3", u"40030115", ini);
  WritePrivateProfileString(u"40030115", u"last", u"", ini);
  // This limit belongs to the one market that survives, and it comes back as GetRestartLimit(0).
  WritePrivateProfileString(u"40030116", u"resetmaxcount", u"9", ini);
  ASSERT_TRUE(SecurityInit());
  ASSERT_TRUE(SecurityStart());
  EXPECT_TRUE(IsDataWorking());
  const std::vector<MarketSettings> markets = gpSecurityDataMem->Markets();
  ASSERT_EQ(markets.size(), 1u) << "12345 is no exchange; Shenzhen's last is empty";
  EXPECT_EQ(markets[0].market, 40030116);
  EXPECT_EQ(markets[0].url, CString(u"http://127.0.0.1:9/hq/sh/hq.aspx?m=sh"));
  EXPECT_EQ(gpSecurityDataMem->GetRestartLimit(0), 9);
  EXPECT_EQ(Logged(u"启动实时行情,交易所id[12345]非法"), 1);
  // The system information is shared by the process, so the list is emptied and loaded again to
  // keep this server out of later tests.
  EngineHome().WriteFile("ServerList0.ini", "");
  Qn::Core::UserInfo::SysInfo()->Load();
}

TEST(DataLayerValuesTest, IsZeroIsStrictlyBelowAMillionth) {
  // The limit applies to the size of the value without its sign: -0.0000009 is zero just as
  // 0.0000009 is, while exactly 0.000001 on either side is not.
  const struct {
    double value;
    bool zero;
  } rows[] = {{0.0, true}, {0.000001, false}, {-0.0000009, true}, {0.0000009, true}, {-0.000001, false}, {1.0, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(IsZero(row.value), row.zero);
  }
}

}  // namespace
