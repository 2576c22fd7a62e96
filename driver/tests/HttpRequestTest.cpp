// What the request classes refuse before a mission is queued, and what
// they log of it: never a header value.
#include <gtest/gtest.h>

#include <functional>

#include "driver/http/CAsyncDnload.h"
#include "driver/http/CAsyncUpload.h"
#include "driver/http/CSyncDnload.h"
#include "driver/http/CSyncUpload.h"
#include "driver/tests/HttpTestSupport.h"
#include "platform/base/TextConvert.h"

namespace {

using Qn::Drive::Http::CAsyncDnload;
using Qn::Drive::Http::CAsyncUpload;
using Qn::Drive::Http::CSyncDnload;
using Qn::Drive::Http::CSyncUpload;

using HttpRequestTest = HttpTest;

TEST_F(HttpRequestTest, AnythingButAUrlAndHeadersOf128CharactersAreRefused) {
  const std::u16string longHeaders = u"X-Token: " + std::u16string(119, u't');  // 128 characters
  const std::u16string longestHeaders = longHeaders.substr(1);
  const uint8_t body[] = {1, 2, 3};
  Answers answers;
  using Request = std::function<int(const char16_t* url, const char16_t* headers)>;
  struct Case {
    const char* name;
    Request request;
    const char16_t* direction;  // of the log lines
  };
  const Case cases[] = {
      {"sync GET", [](auto url, auto headers) { return CSyncDnload().Open(url, headers); }, u"before Dnload"},
      {"async GET",
       [&](auto url, auto headers) { return CAsyncDnload().Open(url, Answers::Callback, &answers, headers); },
       u"before Dnload"},
      {"sync POST", [&](auto url, auto headers) { return CSyncUpload().Post(url, body, 3, headers); },
       u"before upload"},
      {"async POST",
       [&](auto url, auto headers) { return CAsyncUpload().Post(url, Answers::Callback, &answers, body, 3, headers); },
       u"before upload"},
  };
  server.Answer("/ok", Reply(200, "ok"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string badUrl = u"fail to format url " + std::u16string(c.direction) + u": QnExFile\\5\\1.dat.";
    const std::u16string badHeaders = u"fail to cpy header " + std::u16string(c.direction) + u": X-Token.";
    const int urlsBefore = Logged(badUrl);
    const int headersBefore = Logged(badHeaders);
    EXPECT_EQ(c.request(u"QnExFile\\5\\1.dat", nullptr), 0);
    EXPECT_EQ(Logged(badUrl), urlsBefore + 1);
    EXPECT_EQ(c.request(Url("/ok"), longHeaders.c_str()), 0);
    EXPECT_EQ(Logged(badHeaders), headersBefore + 1);
    EXPECT_EQ(c.request(Url("/ok"), longestHeaders.c_str()), 1);
  }
  ASSERT_TRUE(answers.WaitFor(2));
  EXPECT_EQ(RequestsFor("/ok").size(), 4u);
  for (const std::u16string& message : LogMessages())
    EXPECT_EQ(message.find(u"ttt"), std::u16string::npos) << ToUtf8(message);
}

TEST_F(HttpRequestTest, ASyncRequestKeepsTheAnswerOfItsLastQueuedMission) {
  server.Answer("/ok", Reply(200, "ok"));
  server.Answer("/gone", Reply(404, "gone"));
  CSyncDnload request;
  ASSERT_TRUE(request.Open(Url("/ok")));
  const CSyncDnload copy = request;
  EXPECT_FALSE(request.Open(u"not a url"));
  EXPECT_EQ(BodyOf(request.Rsp()), "ok");
  EXPECT_FALSE(request.Open(Url("/gone")));
  EXPECT_EQ(request.Rsp().StatusCode(), 404u);
  EXPECT_EQ(BodyOf(request.Rsp()), "");
  EXPECT_EQ(BodyOf(copy.Rsp()), "ok");
  request.Close();
  EXPECT_EQ(request.Rsp().StatusCode(), 0u);
}

}  // namespace
