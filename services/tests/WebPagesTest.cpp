// The stand-in's web pages: served by path as HTML, with the links and
// tables the web view tests rely on.
#include <gtest/gtest.h>
#include <httplib.h>

#include "services/StandInServer.h"
#include "services/WebPages.h"

namespace Qn::Services {
namespace {

// Counts overlapping matches too, since the search resumes one character after the last hit: "aa"
// in "aaa" gives 2.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(WebPagesTest, TheServerAnswersThePagesAsHtmlAndOtherWebPathsAreMissing) {
  StandInServer server;
  ASSERT_NE(server.Start(), 0);
  httplib::Client client("127.0.0.1", server.Port());
  for (const std::string path : {"/web/tables2.htm", "/web/commands.htm", kDiagnosisPagePath}) {
    SCOPED_TRACE(path);
    const auto reply = client.Get(path);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // The body must equal the page that WebPage gives for the same path, byte for byte, so the
    // server may neither add to it nor cut it.
    EXPECT_EQ(reply->body, *WebPage(path));
  }
  const auto missing = client.Get("/web/none.htm");
  // A 404 is still an answer. The result is false only when no reply came at all, and reading the
  // status would then be invalid.
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
}

TEST(WebPagesTest, TablePagesHoldTheirTablesAndTheLastAnInput) {
  const struct {
    const char* path;
    size_t tables;
    bool input;
  } pages[] = {{"/web/tables0.htm", 0, false}, {"/web/tables1.htm", 1, false}, {"/web/tables2.htm", 2, false},
               {"/web/tables3.htm", 3, true}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.path);
    const std::string html = *WebPage(page.path);
    EXPECT_EQ(Count(html, "<table"), page.tables);
    EXPECT_EQ(Count(html, "<input") == 1, page.input);
  }
}

TEST(WebPagesTest, CommandLinksGoToTheCommandHost) {
  const std::string html = *WebPage("/web/commands.htm");
  // Each part ends in the quote that closes the link, so 101" and 101/" are counted as separate
  // links and neither matches inside the other.
  for (const std::string command : {"101\"", "101/\"", "10445/x\"", "/x\""})
    EXPECT_EQ(Count(html, std::string("http://") + kCommandHost + "/" + command), 1u) << command;
}

}  // namespace
}  // namespace Qn::Services
