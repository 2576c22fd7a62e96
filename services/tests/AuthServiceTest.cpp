// The stand-in's authentication service through the server: signed logons
// of the demo users and each refusal, the session a heartbeat and a logout
// need, the token of remember-me, and the kick and busy switches.
#include <httplib.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "services/StandInServer.h"

namespace {

using Qn::Services::AuthCode;
using Qn::Services::Md5Hex;

// SetUp gives this secret to the server and Post signs with it by default, so a test gets
// kBadSignature by signing with any other text.
constexpr const char* kSecret = "shared-secret";

// Each test gets a server and a client of its own, so sessions, kicks and busy counts left by one
// test cannot change the answers in another.
class AuthServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<Qn::Services::StandInServer>();
    // The secret has to be in place before the first request, since a service without one refuses
    // even a correct logon.
    server->Auth().SetSecret(kSecret);
    // Start returns 0 when it cannot listen; the fatal check in SetUp then keeps the test body
    // from running against a missing server.
    ASSERT_NE(server->Start(), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
  }

  // Posts the fields signed with the secret; the reply's body.
  std::string Post(const std::string& action, const std::string& fields, const std::string& secret = kSecret) {
    // The signature covers the fields exactly as sent, escapes included, followed directly by the
    // secret: for the fields "A=1" the digest is taken over "A=1shared-secret".
    const std::string body = fields + "&Sign=" + Md5Hex(fields + secret);
    const auto reply = client->Post(std::string("/auth/") + action, body, "application/x-www-form-urlencoded");
    // A failed connection becomes a text without elements, so the code comparisons fail with a
    // message and no null reply is dereferenced.
    return reply ? reply->body : std::string("no reply");
  }
  // Returns the text between the first opening and the first closing tag of that name. An absent
  // element and an empty one both give an empty string, and entities are left as they stand.
  static std::string Element(const std::string& xml, const std::string& name) {
    const size_t start = xml.find("<" + name + ">");
    const size_t end = xml.find("</" + name + ">");
    if (start == std::string::npos || end == std::string::npos)
      return {};
    // The 2 stands for the angle brackets of the opening tag. In "<Code>0</Code>" start is 0 and
    // end is 7, so one character is taken from position 6.
    return xml.substr(start + name.size() + 2, end - start - name.size() - 2);
  }
  // Replies carry the enumerator's number as decimal text, so the expected code is turned into the
  // same form.
  static std::string Code(AuthCode code) { return std::to_string(static_cast<int>(code)); }
  std::string Logon(const std::string& user, const std::string& password) {
    return Post("Logon", "UserName=" + user + "&PasswordHash=" + Md5Hex(password) + "&Time=20260101093000");
  }

  std::unique_ptr<Qn::Services::StandInServer> server;
  std::unique_ptr<httplib::Client> client;
};

// Runs one logon per row. A refused logon must also come without a session, so a client cannot go
// on with one by mistake.
TEST_F(AuthServiceTest, LogonAnswersEachCase) {
  struct Row {
    const char* name;
    std::string fields;
    std::string secret;
    AuthCode code;
  };
  // Kept apart from the other fields so that the "no time" row can leave it out and still be
  // signed correctly.
  const std::string time = "&Time=20260101093000";
  // The lower-case hash is the digest of "demo", which Md5Hex writes in upper case, so the case of
  // the digits must not matter. The "bad escape" row is signed over its raw text with the right
  // secret and is still answered as a bad signature.
  const Row rows[] = {
      {"demo user", "UserName=demo&PasswordHash=" + Md5Hex("demo") + time, kSecret, AuthCode::kOk},
      {"hash in lower case", "UserName=demo&PasswordHash=fe9d483299598c8a8a7727714d57daa4" + time, kSecret,
       AuthCode::kOk},
      {"wrong password", "UserName=demo&PasswordHash=" + Md5Hex("demo2") + time, kSecret, AuthCode::kWrongPassword},
      {"unknown user", "UserName=nobody&PasswordHash=" + Md5Hex("demo") + time, kSecret, AuthCode::kUnknownUser},
      {"expired account", "UserName=expired&PasswordHash=" + Md5Hex("demo") + time, kSecret, AuthCode::kExpired},
      {"other secret", "UserName=demo&PasswordHash=" + Md5Hex("demo") + time, "other", AuthCode::kBadSignature},
      {"no time", "UserName=demo&PasswordHash=" + Md5Hex("demo"), kSecret, AuthCode::kBadRequest},
      {"a stranger's token", "UserName=demo&Token=0123" + time, kSecret, AuthCode::kWrongPassword},
      {"bad escape", "UserName=de%4&PasswordHash=" + Md5Hex("demo") + time, kSecret, AuthCode::kBadSignature},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string reply = Post("Logon", row.fields, row.secret);
    EXPECT_EQ(Element(reply, "Code"), Code(row.code)) << reply;
    EXPECT_EQ(Element(reply, "Session").empty(), row.code != AuthCode::kOk);
  }
}

TEST_F(AuthServiceTest, AChangedFieldBreaksTheSignature) {
  const std::string fields = "UserName=demo&PasswordHash=" + Md5Hex("demo") + "&Time=20260101093000";
  // The digest is taken before the "X" is added, so the server sees a time ending in "X" under a
  // signature made for the time without it.
  const std::string body = fields + "X&Sign=" + Md5Hex(fields + kSecret);
  const auto reply = client->Post("/auth/Logon", body, "application/x-www-form-urlencoded");
  ASSERT_TRUE(reply);
  EXPECT_EQ(Element(reply->body, "Code"), Code(AuthCode::kBadSignature));
}

// Follows one user through the ways a session ends: a kick, a newer logon and a logout. Each
// leaves the heartbeat with kLoggedOff, the same code as for a session that was never issued.
TEST_F(AuthServiceTest, TheSessionCarriesHeartbeatsUntilLogoutOrKick) {
  const std::string first = Logon("demo", "demo");
  const std::string session = Element(first, "Session");
  ASSERT_FALSE(session.empty());
  const std::string fields = "UserName=demo&Session=" + session + "&Time=20260101093030";
  EXPECT_EQ(Element(Post("Heartbeat", fields), "Code"), Code(AuthCode::kOk));
  EXPECT_EQ(Element(Post("Heartbeat", "UserName=demo&Session=abc&Time=1"), "Code"), Code(AuthCode::kLoggedOff));

  // The control path takes plain requests without a signature and answers 204 with no body.
  httplib::Client control("127.0.0.1", server->Port());
  ASSERT_EQ(control.Post("/_control/auth?kick=demo", "", "text/plain")->status, 204);
  // These are the very fields that gave kOk above, so the kick alone accounts for the changed
  // code.
  EXPECT_EQ(Element(Post("Heartbeat", fields), "Code"), Code(AuthCode::kLoggedOff)) << "kicked";

  // Despite its name, this is the older of the two sessions: the logon on the next line replaces
  // it.
  const std::string again = Element(Logon("demo", "demo"), "Session");
  const std::string second = Element(Logon("demo", "demo"), "Session");
  EXPECT_EQ(Element(Post("Heartbeat", "UserName=demo&Session=" + again + "&Time=1"), "Code"),
            Code(AuthCode::kLoggedOff))
      << "a newer logon replaces the session";
  EXPECT_EQ(Element(Post("Logout", "UserName=demo&Session=" + second + "&Time=1"), "Code"), Code(AuthCode::kOk));
  // The list holds "demo" once, so neither the kick nor the replaced session counted as a logout.
  EXPECT_EQ(server->Auth().LoggedOut(), std::vector<std::string>{"demo"});
  EXPECT_EQ(Element(Post("Heartbeat", "UserName=demo&Session=" + second + "&Time=1"), "Code"),
            Code(AuthCode::kLoggedOff));
}

TEST_F(AuthServiceTest, TheTokenOfALogonStandsForThePassword) {
  const std::string token = Element(Logon("demo", "demo"), "Token");
  ASSERT_EQ(token.size(), 32u);
  const std::string reply = Post("Logon", "UserName=demo&Token=" + token + "&Time=1");
  EXPECT_EQ(Element(reply, "Code"), Code(AuthCode::kOk));
  // A logon by token hands back the same token, so a client may keep the one it has stored.
  EXPECT_EQ(Element(reply, "Token"), token);
  EXPECT_EQ(Element(Post("Logon", "UserName=guest&Token=" + token + "&Time=1"), "Code"),
            Code(AuthCode::kWrongPassword))
      << "a token is its user's only";
}

// With times=1 the first logon is turned away although its password is right, and the second,
// which is identical, is served.
TEST_F(AuthServiceTest, BusyAnswersForItsCountThenServes) {
  httplib::Client control("127.0.0.1", server->Port());
  ASSERT_EQ(control.Post("/_control/auth?st=0&fault=busy&times=1", "", "text/plain")->status, 204);
  EXPECT_EQ(Element(Logon("demo", "demo"), "Code"), Code(AuthCode::kBusy));
  EXPECT_EQ(Element(Logon("demo", "demo"), "Code"), Code(AuthCode::kOk));
  EXPECT_EQ(control.Post("/_control/auth?fault=busy", "", "text/plain")->status, 400) << "a fault needs its st";
}

TEST(AuthServiceSecretTest, WithoutASecretEveryRequestIsRefused) {
  // This service is asked directly, with no server and no secret set.
  Qn::Services::AuthService service;
  const std::string fields = "UserName=demo&PasswordHash=" + Md5Hex("demo") + "&Time=1";
  // Signed over the fields alone, as if the secret were an empty text; a missing secret must not
  // be taken for an empty one that matches.
  const auto answer = service.Answer("/auth/Logon", fields + "&Sign=" + Md5Hex(fields));
  ASSERT_TRUE(answer);
  EXPECT_NE(answer->body.find("<Code>4</Code>"), std::string::npos);
  // A path outside /auth/ gets no answer at all, which leaves it to others, while an unknown
  // action below /auth/ is answered with 404.
  EXPECT_FALSE(service.Answer("/other/Logon", fields));
  EXPECT_EQ(service.Answer("/auth/Register", fields)->status, 404);
}

// The digits must be upper case, as the comparison is exact.
TEST(Md5HexTest, KnownDigests) {
  // RFC 1321, appendix A.5.
  EXPECT_EQ(Md5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(Md5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

}  // namespace
