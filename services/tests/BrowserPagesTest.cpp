// The stand-in's pages for the web browser control, through the server:
// their statuses and charsets, the same text in GBK and UTF-8, the large
// page's size and end, and the external page alike from either loopback
// host name.
#include <gtest/gtest.h>
#include <httplib.h>

#include "services/BrowserPages.h"
#include "services/DataFileRecords.h"
#include "services/StandInServer.h"

namespace Qn::Services {
namespace {

// The server is new for each test, so its request log starts empty and can be checked by position.
class BrowserPagesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(server.Start(), 0); }

  httplib::Result Get(const std::string& path, const std::string& host = "127.0.0.1") {
    httplib::Client client("127.0.0.1", server.Port());
    return client.Get(path, {{"Host", host + ":" + std::to_string(server.Port())}});
  }

  StandInServer server;
};

TEST_F(BrowserPagesTest, PagesAnswerTheirStatusAndCharset) {
  // Each row names a text that tells its page from the others, so a right status with the wrong
  // page still fails. The error pages have bodies and a charset too.
  const struct {
    const char* path;
    int status;
    const char* type;
    const char* part;  // a text the page holds
  } pages[] = {
      {kPlainPagePath, 200, "text/html; charset=utf-8", "普通页面"},
      {kExternalPagePath, 200, "text/html; charset=utf-8", "QN_SetString(\"PageOut\", \"页面写入\")"},
      {kNewWindowPagePath, 200, "text/html; charset=utf-8", "target=\"_blank\""},
      {kFrame404PagePath, 200, "text/html; charset=utf-8", "<iframe id=\"frame\" src=\"/web/frame-missing.htm\""},
      {kMissingFramePath, 404, "text/html; charset=utf-8", "missing"},
      {kStatus404PagePath, 404, "text/html; charset=utf-8", "missing"},
      {kStatus500PagePath, 500, "text/html; charset=utf-8", "failed"},
      {kUtf8PagePath, 200, "text/html; charset=utf-8", kCharsetText},
      {kGbkPagePath, 200, "text/html; charset=GBK", "<p id=\"text\">"},
      {kSelectionPagePath, 200, "text/html; charset=utf-8", "addRange"},
      {kKeysPagePath, 200, "text/html; charset=utf-8", "<input id=\"field\""},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.path);
    const auto reply = Get(page.path);
    // Without a reply there is nothing to dereference below, so the test ends here.
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, page.status);
    EXPECT_EQ(reply->get_header_value("Content-Type"), page.type);
    EXPECT_NE(reply->body.find(page.part), std::string::npos);
  }
}

TEST_F(BrowserPagesTest, TheCharsetPagesHoldTheSameTextAndOnlyTheHeaderNamesTheCharset) {
  const auto gbk = Get(kGbkPagePath);
  const auto utf8 = Get(kUtf8PagePath);
  ASSERT_TRUE(gbk && utf8);
  const std::string gbkText = ToCp936(kCharsetText);
  // If the conversion left the bytes unchanged, the searches below could not tell the two
  // encodings apart.
  ASSERT_NE(gbkText, kCharsetText);
  EXPECT_NE(gbk->body.find(gbkText), std::string::npos);
  // The UTF-8 bytes must be absent as well, or the page would be mixing both encodings.
  EXPECT_EQ(gbk->body.find(kCharsetText), std::string::npos);
  EXPECT_NE(utf8->body.find(kCharsetText), std::string::npos);
  // With no such word in either body, a browser has just the Content-Type header to decode by.
  for (const auto* body : {&gbk->body, &utf8->body}) EXPECT_EQ(body->find("charset"), std::string::npos);
}

TEST_F(BrowserPagesTest, TheLargePageEndsPastTheOldCut) {
  const auto reply = Get(kLargePagePath);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->body.size(), kLargePageSize);
  // 6,815,744 is 6.5 times 1024 times 1024.
  EXPECT_GT(kLargePageSize, 6'815'744u) << "over 6.5 MB";
  const size_t end = reply->body.find(kLargePageEnd);
  ASSERT_NE(end, std::string::npos);
  // 6,553,600 bytes are 6400 KB. The end mark lies past that point, so a reader that stops there
  // never sees it.
  EXPECT_GT(end, 6'553'600u);
  // The last 8 bytes are the closing tag and its newline, which shows that the reply arrived
  // whole.
  EXPECT_EQ(reply->body.substr(reply->body.size() - 8), "</html>\n");
}

TEST_F(BrowserPagesTest, TheExternalPageIsTheSameFromEitherLoopbackName) {
  const auto listed = Get(kExternalPagePath);
  // This is the second request, which the check of the log below relies on.
  const auto other = Get(kExternalPagePath, kOtherLoopbackHost);
  ASSERT_TRUE(listed && other);
  EXPECT_EQ(other->status, 200);
  EXPECT_EQ(other->body, listed->body);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // The log keeps the Host header as sent, port included, which proves that the two requests did
  // differ.
  EXPECT_EQ(requests[1].Header("Host"), std::string(kOtherLoopbackHost) + ":" + std::to_string(server.Port()));
}

}  // namespace
}  // namespace Qn::Services
