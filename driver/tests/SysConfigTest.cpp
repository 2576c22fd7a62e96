// The configuration table: its 14 entries filled from the program's folders
// and the user's server list, its edges, and the login's proxy.
#include "driver/engine/SysConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "driver/http/NetMissionManage.h"
#include "driver/io/CLog.h"
#include "driver/tests/EngineHome.h"
#include "driver/tests/LogMessages.h"
#include "platform/base/CInvalidArgException.h"
#include "platform/base/TextConvert.h"
#include "profile/UserInfo.h"
#include "profile/UserPrivacy.h"

namespace {

using Qn::Drive::Engine::SysConfig;
using Qn::Drive::Http::NetMissionManage;
using Qn::Drive::IO::CLog;

// The path with every '/' turned into '\'.
CString Backslashed(CString path) {
  path.Replace(u'/', u'\\');
  return path;
}

// The cast lets a test pass an index that has no named entry, such as -1 or kEntries.
SysConfig::Type TypeAt(int index) { return static_cast<SysConfig::Type>(index); }

TEST(SysConfigTest, FillsEachServiceFolderAndAddressFromTheProfile) {
  const TempFolder& home = EngineHome();
  // The list is loaded before Init fills the table, as the address entries build on its one
  // address: XmlUrl, ExFileUrl and PfUrl hold it unchanged, while KLineUrl and UpdateUrl add
  // "kline/" and "update/".
  LoadServerList("http://127.0.0.1:9/");
  SysConfig& config = *SysConfig::GetInstance();
  config.Init();

  const struct {
    SysConfig::Type type;
    CString text;
  } cases[] = {
      {SysConfig::XmlPath, home.Windows(u"XML")},
      {SysConfig::HisHqPath, home.Windows(u"HisHq")},
      {SysConfig::ExFileRoot, Backslashed(home.Windows(u"Data\\QnExFile\\"))},
      {SysConfig::Reserved3, u""},
      {SysConfig::ExePath, home.Windows(u"")},
      {SysConfig::StockRoot, Backslashed(home.Windows(u"Data\\stock\\"))},
      {SysConfig::Reserved6, u""},
      {SysConfig::XmlUrl, u"http://127.0.0.1:9/"},
      {SysConfig::KLineUrl, u"http://127.0.0.1:9/kline/"},
      {SysConfig::ExFileUrl, u"http://127.0.0.1:9/"},
      {SysConfig::Reserved10, u""},
      {SysConfig::UpdateUrl, u"http://127.0.0.1:9/update/"},
      {SysConfig::PfUrl, u"http://127.0.0.1:9/"},
      {SysConfig::Reserved13, u""},
  };
  for (const auto& [type, text] : cases) {
    // A null entry ends the test here, since the next line builds a string from the pointer. The
    // reserved entries must be empty text, not null, and CheckType accepts them too.
    ASSERT_NE(config.GetAt(type), nullptr) << type;
    EXPECT_EQ(CString(config.GetAt(type)), text) << type;
    EXPECT_TRUE(config.CheckType(type)) << type;
  }
}

TEST(SysConfigTest, AnIndexBeyondTheTableIsIgnoredAndANegativeOneThrows) {
  SysConfig& config = *SysConfig::GetInstance();
  // kEntries is the first index past the end: a write to it is dropped, so it still reads as null
  // afterwards.
  EXPECT_EQ(config.GetAt(TypeAt(SysConfig::kEntries)), nullptr);
  EXPECT_FALSE(config.CheckType(TypeAt(SysConfig::kEntries)));
  config.SetAt(TypeAt(SysConfig::kEntries), u"beyond");
  EXPECT_EQ(config.GetAt(TypeAt(SysConfig::kEntries)), nullptr);
  EXPECT_THROW(config.GetAt(TypeAt(-1)), CInvalidArgException);
  EXPECT_THROW(config.SetAt(TypeAt(-1), u"before"), CInvalidArgException);

  config.SetAt(SysConfig::Reserved6, u"set");
  EXPECT_EQ(CString(config.GetAt(SysConfig::Reserved6)), u"set");
  // The table outlives this test, and the test of the filled table expects this entry to be empty,
  // so the change is undone.
  config.SetAt(SysConfig::Reserved6, u"");
}

// Emptied, the table stays empty: a later fill skips every entry. In a
// child process, as the table is the process's; the child ends with _Exit,
// as the destructors would wait for the parent's threads.
TEST(SysConfigTest, AnEmptiedTableTakesNoEntries) {
  EngineHome();
  // Exit code 0 means that after UnInit and Init the entry reads null and CheckType refuses it; 1
  // means that either check failed.
  EXPECT_EXIT(
      {
        SysConfig& config = *SysConfig::GetInstance();
        config.UnInit();
        config.Init();
        std::_Exit(config.GetAt(SysConfig::XmlPath) == nullptr && !config.CheckType(SysConfig::XmlPath) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(SysConfigTest, TheLoginsProxyGoesToTheHttpSessions) {
  const TempFolder logFolder;
  CLog::Init(-1, logFolder.Windows(u"config.log"));
  EngineHome();
  // A reference into the process-wide login data, so assigning to it changes what the next Init
  // reads.
  Qn::Core::ProxyInfo& proxy = *Qn::Core::UserInfo::PrivacyInfo()->GetProxyInfo();
  const struct {
    Qn::Core::ProxyInfo login;
    const char16_t* address;
    const char16_t* account;
    const char16_t* password;
  } cases[] = {
      {{u"10.0.0.1", u"CORP", u"pu", u"pp", 3128}, u"10.0.0.1:3128", u"CORP\\pu", u"pp"},
      {{u"proxy.local", u"", u"pu", u"pp", 0}, u"proxy.local", u"pu", u"pp"},
      {{u"proxy.local", u"", u"", u"", -1}, u"proxy.local", u"", u""},
      // No host: the sessions keep the proxy they had.
      {{u"", u"CORP", u"pu", u"pp", 8080}, u"kept:1", u"ka", u"kp"},
  };
  int lines = 0;
  for (const auto& [login, address, account, password] : cases) {
    const std::string row = ToUtf8(login.m_strHost.View()) + ":" + std::to_string(login.m_nPort);
    // Each case starts from a known proxy, so the one without a host shows that Init left it alone
    // and not what the case before had set.
    NetMissionManage::GetInstance().Sessions().SetProxy(u"kept:1", u"ka", u"kp");
    proxy = login;
    SysConfig::GetInstance()->Init();
    const auto set = NetMissionManage::GetInstance().Sessions().GetProxy();
    EXPECT_EQ(set.address, address) << row;
    EXPECT_EQ(set.account, account) << row;
    EXPECT_EQ(set.password, password) << row;
    // The log file grows across the cases, so the expected count is a running total: 1, 2, 3, and
    // still 3 after the case without a host.
    lines += !login.m_strHost.IsEmpty();
    FlushLog();
    int logged = 0;
    for (const std::u16string& message : LogMessagesOf(logFolder.ReadFile("config.log")))
      logged += message == u"代理已经设置.";
    EXPECT_EQ(logged, lines) << row;
  }
  // The login, the sessions and the log belong to the process, so they are reset for the tests
  // that follow.
  proxy = {};
  NetMissionManage::GetInstance().Sessions().SetProxy(u"", u"", u"");
  CLog::Init(-1, u"");
}

}  // namespace
