// A stand-in that stops and comes back, as the program meets it: the
// heartbeat finds the connection lost, the main window's title says so until
// a beat logs on again by token with the restarted service, and the log
// names the loss and the recovery once each (a busy service or an
// unreadable reply counts as lost too, a refused token does not end the
// loss); a user remembered before the
// restart logs on by the saved token at the next start.
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/AuthClient.h"
#include "app/BootWorker.h"
#include "app/Heartbeat.h"
#include "app/LoginFiles.h"
#include "app/MainFrame.h"
#include "app/tests/AppTestSupport.h"
#include "platform/base/TextConvert.h"

namespace {

using Qn::App::AuthResult;
using Qn::App::AuthSession;
using Qn::App::MainFrame;

// How often the text occurs in "LOG.TXT" (UTF-16 with its byte-order mark).
int RestartLogCount(const std::string& path, std::u16string_view text) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  std::u16string log;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    log += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
  int count = 0;
  for (size_t at = log.find(text); at != std::u16string::npos; at = log.find(text, at + 1))
    ++count;
  return count;
}

class ServiceRestartTest : public apptest::AppTest {
 protected:
  // A new service object on the same data folder: no session survives it.
  void StartServiceAgain(int port) {
    server = std::make_unique<Qn::Services::StandInServer>(Qn::Services::ServerConfig::Serving(dataFolder));
    server->Auth().SetSecret(apptest::kSecret);
    ASSERT_NE(server->Start(port), 0);
  }
  Qn::App::AuthClient RestartClient() const {
    return Qn::App::AuthClient(FromUtf8(Url("auth/")), FromUtf8(apptest::kSecret), 2000);
  }
  // The frame and a heartbeat whose first beat succeeded.
  void StartBeating(MainFrame& frame) {
    ASSERT_TRUE(frame.CreateMain());
    AuthSession session;
    ASSERT_EQ(RestartClient().Logon(u"demo", u"demo", "", session), AuthResult::kOk);
    Qn::App::Heartbeat::GetInstance()->Start(std::make_unique<Qn::App::AuthClient>(RestartClient()), session);
    ASSERT_EQ(Qn::App::Heartbeat::GetInstance()->Beat(), AuthResult::kOk);
  }
  void Control(const std::string& target, const std::string& body = {}) const {
    httplib::Client control("127.0.0.1", server->Port());
    const auto reply = control.Post(target, body, "text/plain");
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 204);
  }
  static bool TitleIs(MainFrame& frame, const CString& title) {
    return apptest::PumpUntil([&] { return frame.GetWindowTextString() == title; });
  }

  const CString connected{MainFrame::kTitle};
  const CString lost = connected + MainFrame::kConnectionLostNotice;
};

TEST_F(ServiceRestartTest, TheTitleShowsALostServiceUntilTheHeartbeatLogsOnAgainWithTheRestartedOne) {
  MainFrame frame;
  StartBeating(frame);
  Qn::App::Heartbeat* heartbeat = Qn::App::Heartbeat::GetInstance();
  const int port = server->Port();
  server->Stop();
  EXPECT_EQ(heartbeat->Beat(), AuthResult::kNetwork);
  EXPECT_TRUE(TitleIs(frame, lost)) << ToUtf8(frame.GetWindowTextString().View());
  EXPECT_EQ(heartbeat->Beat(), AuthResult::kNetwork);

  StartServiceAgain(port);
  EXPECT_EQ(heartbeat->Beat(), AuthResult::kOk) << "a new logon with the token the restarted service kept";
  EXPECT_TRUE(TitleIs(frame, connected)) << ToUtf8(frame.GetWindowTextString().View());
  EXPECT_EQ(heartbeat->Beat(), AuthResult::kOk) << "the new session carries the heartbeats";

  EXPECT_EQ(RestartLogCount(Home("LOG.TXT"), u"与服务器的连接已断开"), 1) << "one line for two failed beats";
  EXPECT_EQ(RestartLogCount(Home("LOG.TXT"), u"与服务器的会话已恢复"), 1);
  EXPECT_EQ(heartbeat->Logout(), AuthResult::kOk);
  frame.DestroyWindow();
}

TEST_F(ServiceRestartTest, EveryBeatWithoutAUsableAnswerShowsTheNoticeUntilTheNextGoodOne) {
  MainFrame frame;
  StartBeating(frame);
  struct Row {
    const char* name;
    std::string control;
    AuthResult result;
  };
  const Row rows[] = {
      {"busy", "/_control/auth?st=0&fault=busy&times=1", AuthResult::kBusy},
      {"server error", "/_control/answer?path=/auth/Heartbeat&status=500&times=1", AuthResult::kBadReply},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Control(row.control);
    EXPECT_EQ(Qn::App::Heartbeat::GetInstance()->Beat(), row.result);
    EXPECT_TRUE(TitleIs(frame, lost));
    EXPECT_EQ(Qn::App::Heartbeat::GetInstance()->Beat(), AuthResult::kOk);
    EXPECT_TRUE(TitleIs(frame, connected));
  }
  EXPECT_EQ(Qn::App::Heartbeat::GetInstance()->Logout(), AuthResult::kOk);
  frame.DestroyWindow();
}

TEST_F(ServiceRestartTest, ARestartedServiceThatRefusesTheTokenLeavesTheNotice) {
  MainFrame frame;
  StartBeating(frame);
  const int port = server->Port();
  server->Stop();
  EXPECT_EQ(Qn::App::Heartbeat::GetInstance()->Beat(), AuthResult::kNetwork);
  std::filesystem::remove(dataFolder + "/" + Qn::Services::kAuthTokenFile);  // the service forgot every token
  StartServiceAgain(port);
  EXPECT_EQ(Qn::App::Heartbeat::GetInstance()->Beat(), AuthResult::kWrongPassword);
  EXPECT_TRUE(TitleIs(frame, lost)) << "the session is not back";
  Qn::App::Heartbeat::GetInstance()->Logout();  // answered logged off: the service knows no session
  frame.DestroyWindow();
}

TEST_F(ServiceRestartTest, ARememberedUserLogsOnByTheSavedTokenAfterTheServiceRestarted) {
  Qn::App::BootWorker worker(Qn::App::ReadBootSettings());
  AuthSession session;
  AuthResult auth = AuthResult::kBadReply;
  ASSERT_EQ(Logon(worker, {u"demo", u"demo", "", true}, session, auth), Qn::App::BootResult::kOk);

  // As the run script starts it: another port, written to the server list.
  server->Stop();
  StartServiceAgain(0);
  WriteSettings();
  const Qn::App::SavedLogon saved = Qn::App::ReadSavedLogon();
  ASSERT_FALSE(saved.token.empty());
  Qn::App::BootWorker next(Qn::App::ReadBootSettings());
  EXPECT_EQ(Logon(next, {saved.user, CString(), saved.token, true}, session, auth), Qn::App::BootResult::kOk)
      << ToUtf8(message.View());
  EXPECT_EQ(Qn::App::ReadSavedLogon().token, saved.token) << "the token stays remembered";
}

}  // namespace
