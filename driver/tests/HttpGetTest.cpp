// GET exchanges against the stand-in server: statuses, bodies of every
// kind, broken answers, header text limits and the 401 resend.
#include <gtest/gtest.h>

#include "driver/http/CSyncDnload.h"
#include "driver/http/NetMissionManage.h"
#include "driver/tests/HttpTestSupport.h"
#include "platform/base/TextConvert.h"

namespace {

using Qn::Drive::Http::CSyncDnload;
using Qn::Drive::Http::NetMissionManage;

using HttpGetTest = HttpTest;

ScriptedAnswer Chunked(std::string body, size_t chunk) {
  ScriptedAnswer answer = Reply(200, std::move(body));
  answer.chunkSize = chunk;
  return answer;
}

// Takes any prepared answer by value, so it can be wrapped around Chunked as well as Reply.
ScriptedAnswer Cut(ScriptedAnswer answer, size_t at) {
  answer.truncateAt = at;
  return answer;
}

TEST_F(HttpGetTest, AnswersReachTheCallerOnlyWhenWhole) {
  ScriptedAnswer dropped;
  dropped.drop = true;
  ScriptedAnswer moved = Reply(302, "");
  moved.headers = {{"Location", "/moved-here"}};
  server.Answer("/moved-here", Reply(200, "arrived"));
  struct Case {
    const char* path;
    ScriptedAnswer answer;
    bool ok;
    unsigned long status;
    std::string body;
    std::u16string logged;  // empty: nothing to look for
  };
  const std::string bulk(100'000, 'b');
  // One byte more than the whole arena, so the pool can never supply a buffer for it, whatever
  // else is in use.
  const std::string beyondPool(kEngineArena + 1, 'p');
  const Case cases[] = {
      {"/whole", Reply(200, "hello"), true, 200, "hello", u""},
      {"/empty", Reply(200, ""), true, 200, "", u""},
      {"/bulk", Reply(200, bulk), true, 200, bulk, u""},
      {"/chunked", Chunked(std::string(3000, 'c'), 700), true, 200, std::string(3000, 'c'), u""},
      {"/moved", moved, true, 200, "arrived", u""},
      {"/missing", Reply(404, "not here"), false, 404, "", u"fail to get: " + Url("/missing").Str() + u".(404)"},
      // A body cut short is no answer: the status 200 read before it is not kept.
      {"/cut", Cut(Reply(200, std::string(1000, 'x')), 400), false, 0, "", u"recv 0 bytes, total = 600"},
      {"/cut-chunks", Cut(Chunked(std::string(3000, 'k'), 512), 1500), false, 0, "",
       u"fail to query content-length, err-code: 18:\r\n Content-Type"},
      {"/dropped", dropped, false, 0, "", u"InetException: Empty reply from server(52)."},
      {"/beyond-pool", Reply(200, beyondPool), false, 0, "", u"fail to alloc mem for http-body: 16777217."},
      {"/beyond-pool-chunked", Chunked(beyondPool, 65'536), false, 0, "", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    server.Answer(c.path, c.answer);
    CSyncDnload request;
    EXPECT_EQ(request.Open(Url(c.path), nullptr, 10'000), c.ok);
    // An answer that came whole but reports an error keeps its status, as with 404, though its
    // body is withheld. An answer that broke off, or that found no memory, leaves the status at 0.
    EXPECT_EQ(request.Rsp().StatusCode(), c.status);
    EXPECT_EQ(request.Rsp().IsSuccess(), c.ok);
    EXPECT_EQ(BodyOf(request.Rsp()), c.body);
    if (!c.logged.empty()) {
      // The log is counted over all rows so far. The second row beyond the pool therefore has no
      // text of its own: it repeats the message of the first, and both are counted after the loop.
      EXPECT_EQ(Logged(c.logged), 1) << ToUtf8(c.logged);
    }
  }
  EXPECT_EQ(Logged(u"fail to read http-header."), 0);
  EXPECT_EQ(Logged(u"fail to alloc mem for http-body: 16777217."), 2);
  EXPECT_EQ(Logged(u"fail to read http-body."), 4);  // two bodies cut short, two beyond the pool
  // The log line names the 200 that was read, even though the caller sees status 0.
  EXPECT_EQ(Logged(u"fail to get: " + Url("/cut").Str() + u".(200)"), 1);
}

TEST_F(HttpGetTest, TheHeaderTextMustFitItsBuffer) {
  // The header text of an answer with a one-character filler header.
  const auto answer = [](size_t filler) {
    ScriptedAnswer reply = Reply(200, "body");
    reply.headers = {{"X-Filler", std::string(filler, 'f')}};
    return reply;
  };
  server.Answer("/probe", answer(1));
  CSyncDnload probe;
  ASSERT_TRUE(probe.Open(Url("/probe")));
  // The probe's header text already contains one filler character. A wanted length therefore needs
  // length - base + 1 of them: with a base of 120, a text of 2047 takes 1928.
  const size_t base = std::u16string_view(probe.Rsp().Header()).size();
  ASSERT_EQ(std::u16string_view(probe.Rsp().Header()).substr(0, 15), u"HTTP/1.1 200 OK");

  struct Case {
    size_t length;
    bool ok;
  };
  // 2047 and 2048 mark the edge: the longest text that passes is one character short of 2048.
  // Beyond it the whole request fails, and neither header nor body reaches the caller.
  for (const Case c : {Case{1500, true}, Case{2047, true}, Case{2048, false}, Case{4000, false}}) {
    SCOPED_TRACE(c.length);
    const std::string path = "/header-" + std::to_string(c.length);
    server.Answer(path, answer(c.length - base + 1));
    CSyncDnload request;
    EXPECT_EQ(request.Open(Url(path)), c.ok);
    EXPECT_EQ(std::u16string_view(request.Rsp().Header()).size(), c.ok ? c.length : 0);
    EXPECT_EQ(BodyOf(request.Rsp()), c.ok ? "body" : "");
  }
  EXPECT_EQ(Logged(u"fail to read http-header."), 2);
}

TEST_F(HttpGetTest, A401IsSentOnceMoreWithoutOfferingTheProxyAccountToTheServer) {
  // An account without proxy address goes nowhere.
  NetMissionManage::GetInstance().Sessions().SetProxy(u"", u"ann", u"secret");
  ScriptedAnswer once = Reply(401, "who?");
  // Used up by the first request, so the resend meets the 200 scripted after it. The answer for
  // /private has no such limit and refuses the resend too.
  once.times = 1;
  server.Answer("/private", Reply(401, "who?"));
  server.Answer("/second-try", once);
  server.Answer("/second-try", Reply(200, "welcome"));

  CSyncDnload refused;
  EXPECT_FALSE(refused.Open(Url("/private")));
  EXPECT_EQ(refused.Rsp().StatusCode(), 401u);
  CSyncDnload admitted;
  EXPECT_TRUE(admitted.Open(Url("/second-try")));
  EXPECT_EQ(BodyOf(admitted.Rsp()), "welcome");

  // One line for each of the two downloads, not for each of the four requests: after the second
  // 401 the download gives up.
  EXPECT_EQ(Logged(u"CHttpGet::OnOpen need proxy HttpStatus 401"), 2);
  EXPECT_EQ(RequestsFor("/private").size(), 2u);
  EXPECT_EQ(RequestsFor("/second-try").size(), 2u);
  // Covers the resends as well, which is where an account would be offered if the 401 were taken
  // for a proxy's demand.
  for (const auto& request : server.Requests()) {
    EXPECT_FALSE(request.HasHeader("Authorization"));
    EXPECT_FALSE(request.HasHeader("Proxy-Authorization"));
    EXPECT_EQ(request.Header("User-Agent"), "QN");
  }
}

TEST_F(HttpGetTest, ExtraHeadersAreSplitAtEveryLineBreakAndTheFirstOfANameWins) {
  server.Answer("/headers", Reply(200, "ok"));
  CSyncDnload request;
  // Mixes the separators on purpose: CR LF, an empty line, a lone LF and a lone CR. The second
  // X-One must not replace the first, and X-Three has no space after its colon.
  ASSERT_TRUE(request.Open(Url("/headers"), u"X-One: 1\r\n\r\nX-Two: 2\nX-One: again\rX-Three:3"));
  const auto sent = RequestsFor("/headers");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Header("X-One"), "1");
  EXPECT_EQ(sent[0].Header("X-Two"), "2");
  EXPECT_EQ(sent[0].Header("X-Three"), "3");
  EXPECT_FALSE(sent[0].HasHeader("Expect"));
}

}  // namespace
