// Requests through a proxy (a second stand-in server) that asks for an
// account by Basic or NTLM authentication: the account goes to the proxy
// when it asks, and never on to the server.
#include <gtest/gtest.h>

#include "driver/http/CSyncDnload.h"
#include "driver/http/CSyncUpload.h"
#include "driver/http/NetMissionManage.h"
#include "driver/tests/HttpTestSupport.h"
#include "platform/base/TextConvert.h"

namespace {

using Qn::Drive::Http::CSyncDnload;
using Qn::Drive::Http::CSyncUpload;
using Qn::Drive::Http::NetMissionManage;
using Qn::Services::ProxyAccount;
using Qn::Services::ProxyAuth;
using Qn::Services::RecordedRequest;
using Qn::Services::ServerConfig;
using Qn::Services::StandInServer;

using HttpProxyTest = HttpTest;

// A proxy that asks for the account by the scheme, set as the user's proxy.
class Proxy {
 public:
  Proxy(ProxyAuth scheme, const char16_t* account, const char16_t* password)
      : m_server(ServerConfig{"", true, ProxyAccount{scheme, "corp\\ann", "s3cret"}}) {
    m_server.Start();
    Use(account, password);
  }
  // Makes it the user's proxy with that account.
  void Use(const char16_t* account, const char16_t* password) {
    NetMissionManage::GetInstance().Sessions().SetProxy(FromUtf8("127.0.0.1:" + std::to_string(m_server.Port())),
                                                        account, password);
  }
  std::vector<RecordedRequest> Requests() const { return m_server.Requests(); }

 private:
  StandInServer m_server;
};

bool CarriesAnAccount(const RecordedRequest& request) {
  return request.HasHeader("Authorization") || request.HasHeader("Proxy-Authorization");
}

TEST_F(HttpProxyTest, TheAccountGoesToTheProxyWhenItAsksAndNeverToTheServer) {
  struct Case {
    ProxyAuth scheme;
    const char* credentials;  // the start of the accepted Proxy-Authorization
  };
  for (const Case c : {Case{ProxyAuth::kBasic, "Basic Y29ycFxhbm46czNjcmV0"}, Case{ProxyAuth::kNtlm, "NTLM "}}) {
    SCOPED_TRACE(c.credentials);
    server.Reset();
    server.Answer("/data", Reply(200, "payload"));
    server.Answer("/private", Reply(401, "who?"));
    Proxy proxy(c.scheme, u"corp\\ann", u"s3cret");

    CSyncDnload get;
    EXPECT_TRUE(get.Open(Url("/data")));
    EXPECT_EQ(BodyOf(get.Rsp()), "payload");
    CSyncUpload post;
    EXPECT_TRUE(post.Post(Url("/data"), reinterpret_cast<const uint8_t*>("q=1"), 3));
    EXPECT_EQ(BodyOf(post.Rsp()), "payload");
    CSyncDnload refused;
    EXPECT_FALSE(refused.Open(Url("/private")));
    EXPECT_EQ(refused.Rsp().StatusCode(), 401u);

    const auto atProxy = proxy.Requests();
    ASSERT_FALSE(atProxy.empty());
    EXPECT_FALSE(atProxy[0].HasHeader("Proxy-Authorization"));  // offered only when asked
    EXPECT_EQ(atProxy[0].target, ToUtf8(Url("/data").Str()));
    bool accepted = false;
    for (const RecordedRequest& request : atProxy) {
      EXPECT_FALSE(request.HasHeader("Authorization"));
      accepted = accepted || request.Header("Proxy-Authorization").starts_with(c.credentials);
    }
    EXPECT_TRUE(accepted);
    EXPECT_EQ(server.Requests().size(), 4u);  // GET, POST, and /private twice
    for (const RecordedRequest& request : server.Requests())
      EXPECT_FALSE(CarriesAnAccount(request));
  }
}

TEST_F(HttpProxyTest, AProxyThatRefusesTheAccountEndsTheRequestWith407) {
  server.Answer("/data", Reply(200, "payload"));
  Proxy proxy(ProxyAuth::kBasic, u"corp\\ann", u"wrong");
  CSyncDnload request;
  EXPECT_FALSE(request.Open(Url("/data")));
  EXPECT_EQ(request.Rsp().StatusCode(), 407u);
  EXPECT_EQ(Logged(u"CHttpGet::OnOpen need proxy HttpStatus 407"), 1);
  EXPECT_TRUE(server.Requests().empty());
  for (const std::u16string& message : LogMessages())
    EXPECT_EQ(message.find(u"wrong"), std::u16string::npos);
}

// Connections outlive their sessions: an account, or a proxy, must not
// carry over to the missions after it changes.
TEST_F(HttpProxyTest, AKeptConnectionCarriesNoAccountOverToTheNextSettings) {
  for (const ProxyAuth scheme : {ProxyAuth::kBasic, ProxyAuth::kNtlm}) {
    SCOPED_TRACE(scheme == ProxyAuth::kBasic ? "Basic" : "NTLM");
    server.Reset();
    server.Answer("/data", Reply(200, "payload"));
    Proxy proxy(scheme, u"corp\\ann", u"s3cret");
    CSyncDnload accepted;
    EXPECT_TRUE(accepted.Open(Url("/data")));

    proxy.Use(u"corp\\bob", u"s3cret");  // the NTLM stand-in checks the user, not the password
    CSyncDnload refused;
    EXPECT_FALSE(refused.Open(Url("/data")));
    EXPECT_EQ(refused.Rsp().StatusCode(), 407u);
    proxy.Use(u"", u"");
    CSyncDnload anonymous;
    EXPECT_FALSE(anonymous.Open(Url("/data")));
    EXPECT_EQ(anonymous.Rsp().StatusCode(), 407u);

    const size_t atProxy = proxy.Requests().size();
    NetMissionManage::GetInstance().Sessions().SetProxy(u"", u"", u"");
    CSyncDnload direct;
    EXPECT_TRUE(direct.Open(Url("/data")));
    EXPECT_EQ(proxy.Requests().size(), atProxy);
    EXPECT_EQ(server.Requests().size(), 2u);  // through the proxy once, then directly
    for (const RecordedRequest& request : server.Requests())
      EXPECT_FALSE(CarriesAnAccount(request));
  }
}

TEST(NetSessionManageTest, AProxyTextOf64CharactersOrMoreLeavesItsFieldEmpty) {
  Qn::Drive::Http::NetSessionManage sessions;
  const std::u16string longest(63, u'a');
  const std::u16string tooLong(64, u'b');
  sessions.SetProxy(longest.c_str(), tooLong.c_str(), u"s3cret");
  const auto proxy = sessions.GetProxy();
  EXPECT_EQ(proxy.address, longest.c_str());
  EXPECT_TRUE(proxy.account.IsEmpty());
  EXPECT_EQ(proxy.password, u"s3cret");
}

}  // namespace
