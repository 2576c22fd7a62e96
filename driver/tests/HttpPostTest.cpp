// POST exchanges: the body goes out as given, an empty body still as a
// POST, and a body that cannot be copied fails the call.
#include <gtest/gtest.h>

#include "driver/http/CAsyncUpload.h"
#include "driver/http/CSyncUpload.h"
#include "driver/tests/HttpTestSupport.h"
#include "driver/tests/LittleEndian.h"

namespace {

using Qn::Drive::Http::CAsyncUpload;
using Qn::Drive::Http::CSyncUpload;

using HttpPostTest = HttpTest;

TEST_F(HttpPostTest, TheBodyGoesOutAsGivenAndAnEmptyBodyStillAsAPost) {
  server.Answer("/form", Reply(200, "done"));
  struct Case {
    std::string body;
    const char16_t* headers;
    const char* contentType;  // as the server got it
  };
  std::string binary(5000, '\0');
  for (size_t i = 0; i < binary.size(); ++i)
    binary[i] = static_cast<char>(i * 7);
  const Case cases[] = {
      {"code=000001&days=30", nullptr, ""},
      {"", nullptr, ""},
      {binary, u"Content-Type: application/octet-stream", "application/octet-stream"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.size());
    server.Reset();
    server.Answer("/form", Reply(200, "done"));
    CSyncUpload upload;
    EXPECT_TRUE(upload.Post(Url("/form"), BytesOf(c.body), static_cast<unsigned>(c.body.size()), c.headers));
    EXPECT_EQ(BodyOf(upload.Rsp()), "done");
    const auto sent = RequestsFor("/form");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].body, c.body);
    EXPECT_EQ(sent[0].Header("Content-Length"), std::to_string(c.body.size()));
    EXPECT_EQ(sent[0].Header("Content-Type"), c.contentType);
    EXPECT_FALSE(sent[0].HasHeader("Expect"));
  }
}

TEST_F(HttpPostTest, ABodyThePoolCannotHoldFailsThePostBeforeAnythingIsSent) {
  server.Answer("/form", Reply(200, "first"));
  CSyncUpload upload;
  ASSERT_TRUE(upload.Post(Url("/form"), BytesOf("x"), 1));
  const std::string huge(kEngineArena + 1, 'h');
  EXPECT_FALSE(upload.Post(Url("/form"), BytesOf(huge), static_cast<unsigned>(huge.size())));
  EXPECT_EQ(BodyOf(upload.Rsp()), "first");  // refused before queuing: the last answer stays
  CAsyncUpload async;
  Answers answers;
  EXPECT_EQ(async.Post(Url("/form"), Answers::Callback, &answers, BytesOf(huge), static_cast<unsigned>(huge.size())),
            0);
  EXPECT_EQ(async.Post(Url("/form"), Answers::Callback, &answers, nullptr, 10), 0);
  EXPECT_EQ(Logged(u"fail to cpy body before upload: 16777217."), 2);
  EXPECT_EQ(Logged(u"fail to cpy body before upload: 10."), 1);
  EXPECT_EQ(RequestsFor("/form").size(), 1u);
}

TEST_F(HttpPostTest, ANon200AnswerIsFinal) {
  server.Answer("/nowhere", Reply(404, "no such form"));
  CSyncUpload upload;
  EXPECT_FALSE(upload.Post(Url("/nowhere"), BytesOf("a=1"), 3));
  EXPECT_EQ(upload.Rsp().StatusCode(), 404u);
  EXPECT_EQ(BodyOf(upload.Rsp()), "");
  EXPECT_EQ(Logged(u"fail to post: " + Url("/nowhere").Str() + u".(404)"), 1);
  EXPECT_EQ(RequestsFor("/nowhere").size(), 1u);
}

}  // namespace
