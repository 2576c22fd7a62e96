// The authentication client against the stand-in: each answer of the
// service, the failures of the client (no secret, no answer in time, an
// oversized or malformed reply), the reply parser's refusals, and the
// heartbeat's new logon after a kick.
#include "app/AuthClient.h"

#include <httplib.h>

#include "app/BootWorker.h"
#include "app/Heartbeat.h"
#include "app/tests/AppTestSupport.h"
#include "platform/base/TextConvert.h"

namespace {

using Qn::App::AuthClient;
using Qn::App::AuthResult;
using Qn::App::AuthSession;

class AuthClientTest : public apptest::AppTest {
 protected:
  AuthClient Client(const std::string& secret = apptest::kSecret, int timeoutMs = 5000) const {
    return AuthClient(FromUtf8(Url("auth/")), FromUtf8(secret), timeoutMs);
  }
  // Sends a control command and expects 204, the status for success without a body. A failed
  // assertion here leaves only this helper, not the calling test.
  void Control(const std::string& target) const {
    httplib::Client control("127.0.0.1", server->Port());
    const auto reply = control.Post(target, "", "text/plain");
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 204);
  }
  // Sets the raw reply for the Logon path, so a test can send the client text the real service
  // logic would not produce. The query carries the status and, where wanted, a delay and a repeat
  // count.
  void Script(const std::string& query, const std::string& body) const {
    httplib::Client control("127.0.0.1", server->Port());
    ASSERT_EQ(control.Post("/_control/answer?path=/auth/Logon&" + query, body, "text/plain")->status, 204);
  }
};

TEST_F(AuthClientTest, LogonAnswersEachCase) {
  struct Row {
    const char* name;
    const char16_t* user;
    const char16_t* password;
    std::string secret;
    AuthResult result;
  };
  // The last two rows vary the client's secret while the server keeps kSecret: a different one is
  // refused as a bad signature, an empty one gives kNoSecret.
  const Row rows[] = {
      {"demo user", u"demo", u"demo", apptest::kSecret, AuthResult::kOk},
      {"wrong password", u"demo", u"demo1", apptest::kSecret, AuthResult::kWrongPassword},
      {"unknown user", u"nobody", u"demo", apptest::kSecret, AuthResult::kUnknownUser},
      {"expired account", u"expired", u"demo", apptest::kSecret, AuthResult::kExpired},
      {"other secret", u"demo", u"demo", "other", AuthResult::kBadSignature},
      {"no secret", u"demo", u"demo", "", AuthResult::kNoSecret},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AuthSession session;
    EXPECT_EQ(Client(row.secret).Logon(row.user, row.password, "", session), row.result);
    // A session must be filled in on success and stay empty on every refusal.
    EXPECT_EQ(session.session.empty(), row.result != AuthResult::kOk);
    // Each failure needs a text for the user; only kOk may have an empty one.
    EXPECT_FALSE(Qn::App::AuthMessage(row.result).IsEmpty() && row.result != AuthResult::kOk);
  }
  // Searches for "demo1" because the other password, "demo", is also the user name and could not
  // be told apart from it in a request.
  const auto requests = server->Requests();
  for (const auto& request : requests)
    EXPECT_EQ(request.body.find("demo1"), std::string::npos) << "the password never goes out";
}

TEST_F(AuthClientTest, BusyThenTheTokenStandsForThePassword) {
  // times=1 limits the fault to the first logon, so the second, with the same input, gets through
  // and yields the token used below.
  Control("/_control/auth?st=0&fault=busy&times=1");
  AuthSession session;
  EXPECT_EQ(Client().Logon(u"demo", u"demo", "", session), AuthResult::kBusy);
  ASSERT_EQ(Client().Logon(u"demo", u"demo", "", session), AuthResult::kOk);
  AuthSession again;
  // An empty password with the token from the earlier logon is accepted; the made-up token "FFFF"
  // on the next line is answered like a wrong password.
  EXPECT_EQ(Client().Logon(u"demo", u"", session.token, again), AuthResult::kOk);
  EXPECT_EQ(Client().Logon(u"demo", u"", "FFFF", again), AuthResult::kWrongPassword);
}

TEST_F(AuthClientTest, UnreadableRepliesFailTheLogon) {
  struct Row {
    const char* name;
    std::string query;
    std::string body;
    AuthResult result;
  };
  // Each row spoils one thing. The oversized body starts with a well-formed refusal, so its 70000
  // spaces are what makes it unacceptable. The late one would also parse, but it is delayed beyond
  // the client's time-out and so counts as a network failure.
  const Row rows[] = {
      {"not XML", "status=200", "hello", AuthResult::kBadReply},
      {"unknown code", "status=200", "<AuthResult><Code>42</Code></AuthResult>", AuthResult::kBadReply},
      {"ok without a session", "status=200", "<AuthResult><Code>0</Code><NetId>0</NetId><BankId>0</BankId></AuthResult>",
       AuthResult::kBadReply},
      {"oversized", "status=200", "<AuthResult><Code>1</Code></AuthResult>" + std::string(70000, ' '),
       AuthResult::kBadReply},
      {"server error", "status=500", "", AuthResult::kBadReply},
      {"too late", "status=200&delay=3000", "<AuthResult><Code>1</Code></AuthResult>", AuthResult::kNetwork},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // times=1 lets each scripted reply serve one logon, so it does not spill over into the next
    // row.
    Script(row.query + "&times=1", row.body);
    AuthSession session;
    // The time-out is cut from the default 5000 ms to 1000 ms, below the delay of 3000 in the last
    // row, which also keeps the test short.
    EXPECT_EQ(Client(apptest::kSecret, 1000).Logon(u"demo", u"demo", "", session), row.result);
  }
}

TEST(AuthReplyTest, ParsesOnlyWellFormedReplies) {
  struct Row {
    const char* name;
    std::string xml;
    bool parsed;
  };
  // The fields of a complete logon answer, shared by the rows so that in "two codes" the repeated
  // code is the only thing wrong.
  const std::string ok = "<Session>AB12</Session><Token>CD34</Token><NetId>0</NetId><BankId>3</BankId>";
  // Code 0 alone counts as well formed because a heartbeat's answer has no session. A refusal
  // needs nothing but its code, and a net id of 100 is already out of range.
  const Row rows[] = {
      {"complete", "<?xml?><AuthResult><Code>0</Code>" + ok + "</AuthResult>", true},
      {"refusal", "<AuthResult><Code>1</Code></AuthResult>", true},
      {"two codes", "<AuthResult><Code>0</Code><Code>1</Code>" + ok + "</AuthResult>", false},
      {"code not a number", "<AuthResult><Code>x</Code></AuthResult>", false},
      {"markup in the session", "<AuthResult><Code>0</Code><Session>a<b</Session></AuthResult>", false},
      {"heartbeat answer", "<AuthResult><Code>0</Code></AuthResult>", true},
      {"no root", "<Code>0</Code>", false},
      {"net id out of range", "<AuthResult><Code>0</Code><Session>A</Session><NetId>100</NetId><BankId>0</BankId></AuthResult>",
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Qn::App::ParseAuthReply(row.xml).has_value(), row.parsed);
  }
  // The table checks only whether a reply parses; this part checks that the values land in the
  // right fields.
  const auto reply = Qn::App::ParseAuthReply("<AuthResult><Code>0</Code>" + ok + "</AuthResult>");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->session, "AB12");
  EXPECT_EQ(reply->token, "CD34");
  EXPECT_EQ(reply->bankId, 3);
}

TEST_F(AuthClientTest, AfterAKickTheHeartbeatLogsOnAgainAndTheLogoutReachesTheService) {
  AuthSession session;
  ASSERT_EQ(Client().Logon(u"demo", u"demo", "", session), AuthResult::kOk);
  Qn::App::Heartbeat* heartbeat = Qn::App::Heartbeat::GetInstance();
  // The heartbeat takes ownership of its client and receives the session of the logon above. Beat
  // is then called directly, so the test need not wait for a timer.
  heartbeat->Start(std::make_unique<AuthClient>(Client()), session);
  EXPECT_EQ(heartbeat->Beat(), AuthResult::kOk);
  // The kick ends the session on the server. The next Beat must still answer kOk, having logged on
  // again by itself, and the one after it shows that the new session holds.
  Control("/_control/auth?kick=demo");
  EXPECT_EQ(heartbeat->Beat(), AuthResult::kOk) << "a new logon with the token";
  EXPECT_EQ(heartbeat->Beat(), AuthResult::kOk);
  EXPECT_EQ(heartbeat->Logout(), AuthResult::kOk);
  EXPECT_EQ(server->Auth().LoggedOut(), std::vector<std::string>{"demo"});
  // kOk alone would not prove that the heartbeat is idle, so the count below checks that the
  // server has still seen just one logout.
  EXPECT_EQ(heartbeat->Beat(), AuthResult::kOk) << "nothing runs after the logout";
  EXPECT_EQ(server->Auth().LoggedOut().size(), 1u);
}

}  // namespace
