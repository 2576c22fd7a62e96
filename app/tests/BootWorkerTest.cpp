// The start-up from an empty program folder against the stand-in: the
// logon, the data files, the securities, the menu model and the keyboard
// search; and the start-up's failures (a refused logon, the time-out of the
// data wait, a missing address).
#include "app/BootWorker.h"

#include <filesystem>

#include "app/LoginFiles.h"
#include "app/common/INI4AllUsers.h"
#include "app/tests/AppTestSupport.h"
#include "control/Manage.h"
#include "control/SecurityKBDict.h"
#include "core/events/EventDispatcher.h"
#include "core/menu/MenuItemMap.h"
#include "core/util/UtilityString.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "data/status/DataStatus.h"
#include "driver/engine/EngineInit.h"
#include "driver/mem/GLMem.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemPath.h"

namespace {

using Qn::App::AuthResult;
using Qn::App::AuthSession;
using Qn::App::BootResult;
using Qn::App::BootWorker;
using Qn::Drive::Engine::CEngineInit;
using Qn::Drive::Mem::GLMem;

class BootWorkerTest : public apptest::AppTest {
 protected:
  void TearDown() override {
    Qn::Control::Manage::GetInstance()->End();
    Qn::Control::Manage::GetInstance()->UnInit();
    CEngineInit::SetMemoryLimitMB(CEngineInit::kDefaultMemoryLimitMB);
    AppTest::TearDown();
  }
};

TEST_F(BootWorkerTest, AnEmptyProgramFolderStartsWithEveryFileAndTheSecurities) {
  WritePrivateProfileString(u"Engine", u"MemoryLimitMB", u"48", Qn::App::INI4AllUsers::GetInstance()->GetIniPath());
  BootWorker worker(Qn::App::ReadBootSettings());
  AuthSession session;
  AuthResult auth = AuthResult::kBadReply;
  ASSERT_EQ(Logon(worker, {u"demo", u"demo", "", true}, session, auth), BootResult::kOk);
  EXPECT_EQ(Qn::App::ReadSavedLogon().token, session.token) << "remember-me keeps the token";
  std::vector<double> shares;
  ASSERT_EQ(worker.Load(session, [&shares](const CString&, double share) { shares.push_back(share); }, message),
            BootResult::kOk)
      << ToUtf8(message.View());
  EXPECT_FALSE(std::filesystem::exists(Home("Login.bin"))) << "the profile read and deleted it";
  // The user's folders are the logged-on user's, where the settings file is.
  EXPECT_EQ(Qn::Core::SystemPath::GetInstance()->GetUserPath(), EngineHome().Windows(u"Users\\demo"));
  EXPECT_TRUE(std::filesystem::is_directory(Home("Users/demo/Block")));
  EXPECT_GT(GetSecurityCount(), 0);
  EXPECT_TRUE(Qn::App::SecuritiesLoaded()) << "the start waited for the security tables";
  EXPECT_EQ(shares.back(), 1.0);
  // The engine's pool grows within the setting: by 20 MB, not by 40.
  uint8_t* grown = GLMem::GetBuf(20u << 20);
  EXPECT_NE(grown, nullptr);
  EXPECT_EQ(GLMem::GetBuf(40u << 20), nullptr);
  GLMem::ReBuf(grown);
  EXPECT_EQ(Qn::Core::MenuItemMap::GetInstance()->GetFullText(10353), u"基金->基金导出");
  // A fund's pinyin initials find it in the keyboard search.
  const int32_t fund = apptest::FirstFund();
  ASSERT_GT(fund, 0);
  const CString initials = Qn::Core::UtilityString::GetInitialPinYin(GetSecurityName(fund));
  FundIndexKBDict* dict = FundIndexKBDict::GetInstance();
  bool found = false;
  for (int i = 0; i < dict->GetCount(initials); ++i) {
    CString candidate;
    ULONG id = 0;
    found = found || (dict->GetItem(i, candidate, id, initials) && id == static_cast<ULONG>(fund) &&
                      dict->CheckWord(candidate, initials));
  }
  EXPECT_TRUE(found);
  const auto saved = std::filesystem::status(Home("Users/PerUser.INI")).permissions();
  EXPECT_EQ(saved & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
}

// The security objects (event 3) come before their tables: the wait goes on
// until the tables (7) or the entity mappings after them (9) are built.
TEST_F(BootWorkerTest, TheSecuritiesCountAsLoadedWithTheirTablesOnly) {
  Qn::Data::DataStatus* status = Qn::Data::DataStatus::GetInstance();
  status->Init();
  for (const uint32_t done : {7u, 9u}) {
    SCOPED_TRACE(done);
    status->Clear();
    Qn::Core::EventDispatcher::GetInstance()->Stimulate(3, 0, 0, 0);
    EXPECT_FALSE(Qn::App::SecuritiesLoaded());
    Qn::Core::EventDispatcher::GetInstance()->Stimulate(done, 0, 0, 0);
    EXPECT_TRUE(Qn::App::SecuritiesLoaded());
  }
}

TEST_F(BootWorkerTest, ARefusedLogonSaysWhyAndStartsNothing) {
  BootWorker worker(Qn::App::ReadBootSettings());
  AuthSession session;
  AuthResult auth = AuthResult::kOk;
  EXPECT_EQ(Logon(worker, {u"expired", u"demo", "", false}, session, auth), BootResult::kLogonRefused);
  EXPECT_EQ(auth, AuthResult::kExpired);
  EXPECT_EQ(message, Qn::App::AuthMessage(AuthResult::kExpired));
  EXPECT_FALSE(std::filesystem::exists(Home("Login.bin")));
}

TEST_F(BootWorkerTest, TheDataWaitEndsWithAMessageAtItsTimeOut) {
  Qn::App::BootSettings settings = Qn::App::ReadBootSettings();
  settings.dataTimeoutMs = 0;
  BootWorker worker(settings);
  AuthSession session;
  AuthResult auth = AuthResult::kOk;
  ASSERT_EQ(Logon(worker, {u"demo", u"demo", "", false}, session, auth), BootResult::kOk);
  EXPECT_EQ(worker.Load(session, nullptr, message), BootResult::kFailed);
  EXPECT_NE(message.Find(u"超时"), -1) << ToUtf8(message.View());
}

TEST_F(BootWorkerTest, WithoutTheSecretNoLogonIsTried) {
  WriteSettings("");
  BootWorker worker(Qn::App::ReadBootSettings());
  AuthSession session;
  AuthResult auth = AuthResult::kOk;
  EXPECT_EQ(Logon(worker, {u"demo", u"demo", "", false}, session, auth), BootResult::kLogonRefused);
  EXPECT_EQ(auth, AuthResult::kNoSecret);
  EXPECT_TRUE(server->Requests().empty());
}

}  // namespace
