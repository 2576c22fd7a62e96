#include "profile/UserInfo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/base/tests/Utf16File.h"
#include "profile/SystemInfo.h"
#include "profile/SystemPath.h"
#include "profile/UserPrivacy.h"
#include "profile/UserSet.h"
#include "profile/tests/ProfileTestUtil.h"

namespace {

using namespace Qn::Core;

// The order every module relies on: the login writes Login.bin, the user
// information loads it with the server list and the user settings, then the
// user's folders are made. This is the only test that uses the process-wide
// user information.
TEST(UserInfoTest, StartsUpInTheOrderModulesRelyOn) {
  const TempFolder& home = ProgramFolder();
  EXPECT_FALSE(UserInfo::GetInstance()->Init());  // not started through the login
  EXPECT_EQ(UserInfo::SysInfo()->GetServerAddr(u"Update", u"Auth"), u"");

  home.WriteFile("Login.bin", ArchiveBytes()
                                  .AnsiText("bob").AnsiText("secret").Int(0).Int(60).Int(3)
                                  .AnsiText("10.0.0.1").Int(3128).AnsiText("CORP").AnsiText("pu").AnsiText("pp")
                                  .Int(20002017).AnsiText("tx")
                                  .Str());
  chmod(home.Linux("Login.bin").c_str(), 0600);
  home.WriteFile("ServerList3.ini", Utf16File(u"[Update]\r\nAuth=http://auth\r\n[HQ]\r\n40030116=http://sh\r\n"
                                              u"[File]\r\nsecurity_limite_rec=http://limits\r\n"));

  ASSERT_TRUE(UserInfo::GetInstance()->Init());
  SystemPath::GetInstance()->SetUserName(UserInfo::PrivacyInfo()->GetUserNameW());
  SystemPath::GetInstance()->CreateUserPath();

  EXPECT_FALSE(std::filesystem::exists(home.Linux("Login.bin")));
  SystemInfo* servers = UserInfo::SysInfo();
  EXPECT_EQ(servers->GetServerAddr(u"Update", u"Auth"), u"http://auth");
  EXPECT_EQ(servers->GetServerAddr(u"hq", u"40030116"), u"http://sh");
  EXPECT_EQ(servers->GetServerAddr(u"File", u"security_limite_rec"), u"http://limits");
  const ProxyInfo* proxy = UserInfo::PrivacyInfo()->GetProxyInfo();
  EXPECT_EQ(proxy->m_strHost, u"10.0.0.1");
  EXPECT_EQ(proxy->m_nPort, 3128);
  EXPECT_EQ(proxy->m_strDomain, u"CORP");
  EXPECT_EQ(UserInfo::GetInstance()->GetBankId(), 20002017);
  EXPECT_EQ(UserInfo::GetInstance()->GetNetId(), 0);
  EXPECT_TRUE(UserInfo::GetInstance()->IsPermitBlockId(0));
  EXPECT_TRUE(UserInfo::GetInstance()->IsPermitIndustryId(-1));
  EXPECT_EQ(UserInfo::GetInstance()->GetUserNameW(), u"");
  EXPECT_EQ(UserInfo::GetInstance()->GetStatTemplatePath(), home.Windows(u"Users\\bob\\StatTemplate"));

  EXPECT_FALSE(UserInfo::GetInstance()->Init());  // the hand-over is gone

  // At exit the user settings are saved, in the file that modules open as
  // the user folder's "User.ini".
  EXPECT_EXIT(
      {
        UserInfo::UserSetInfo()->SetUserExUrl(u"http://ex");
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(home.ReadFile("Users/bob/User.ini"), Utf16File(u"[UserSet]\r\nExUrl=http://ex\r\n"));
  std::filesystem::remove(home.Linux("ServerList3.ini"));
}

}  // namespace
