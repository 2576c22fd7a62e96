// The fund web pages under the demo server list's [Info] Web address: each
// echoes the path and the query it was asked for; and the demo menu's fund
// chart command.
#include <gtest/gtest.h>
#include <httplib.h>

#include "services/DemoMenu.h"
#include "services/DemoServerList.h"
#include "services/FundWebPages.h"
#include "services/StandInServer.h"

namespace Qn::Services {
namespace {

// One running server and one client serve all the cases, and the port comes from the started
// server, so Start must succeed before the client is made.
TEST(FundWebPagesTest, EveryPageEchoesItsPathAndQuery) {
  StandInServer server;
  ASSERT_NE(server.Start(), 0);
  httplib::Client client("127.0.0.1", server.Port());
  const struct {
    const char* page;
    const char* query;
    const char* parameter;  // decoded
  } cases[] = {
      {"/fundmessage/fundco.aspx", "TransObjId=2000001", "TransObjId=2000001"},
      {"/fundmessage/FundManger.aspx", "TransObjId=2000002", "TransObjId=2000002"},
      {"/fundmessage/FundPerformance.aspx", "TransObjId=2000003", "TransObjId=2000003"},
      {"/fundmessage/StockHolding.aspx", "FundID=2000001", "FundID=2000001"},
      {"/QnWebReview/Fund_Manger_Report.html", "FundID=2000001", "FundID=2000001"},
      {"/FundInteractiveSystem/information.htm", "postid=202&userid=%E5%BC%A0%20%26", "userid=张 &amp;"},
  };
  // Ties the table to the page list: a page added to FundWebPagePaths without a row here fails at
  // once instead of going untested.
  ASSERT_EQ(FundWebPagePaths().size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    const std::string path = kFundWebPrefix + std::string(c.page);
    const auto reply = client.Get(path + "?" + c.query);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(reply->body.find("<p id=\"path\">" + path + "</p>"), std::string::npos) << reply->body;
    std::string query = c.query;
    // Builds the expected escaped query. The search resumes one past the ampersand just written,
    // since "&amp;" itself begins with one and searching from the same place would never end.
    // "postid=202&userid=..." becomes "postid=202&amp;userid=...".
    for (size_t at = query.find('&'); at != std::string::npos; at = query.find('&', at + 1))
      query.replace(at, 1, "&amp;");
    // The query is echoed as it was sent, with its percent sequences still encoded and just the
    // HTML escaping applied.
    EXPECT_NE(reply->body.find("<p id=\"query\">" + query + "</p>"), std::string::npos) << reply->body;
    // The list items carry decoded parameters: %20 turns into a space, and %26 turns into an
    // ampersand which is then escaped for HTML. Decoding has to come before escaping for the last
    // row to match.
    EXPECT_NE(reply->body.find(std::string("<li>") + c.parameter + "</li>"), std::string::npos) << reply->body;
  }
  // Without a query, the query echo is empty.
  const auto bare = client.Get(std::string(kFundWebPrefix) + "/fundmessage/fundco.aspx");
  ASSERT_TRUE(bare);
  EXPECT_NE(bare->body.find("<p id=\"query\"></p>"), std::string::npos);
}

TEST(FundWebPagesTest, EchoedTextIsEscapedAndOtherPathsAreMissing) {
  // Calls the page function directly, without HTTP, so the raw angle brackets and the quote reach
  // it exactly as written.
  const auto page = FundWebPage(std::string(kFundWebPrefix) + "/fundmessage/fundco.aspx", "x=<b>\"");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->find("<b>"), std::string::npos);
  EXPECT_NE(page->find("x=&lt;b&gt;&quot;"), std::string::npos);
  // A path must match whole and in its exact case: a differently cased name, the bare prefix, a
  // page without the prefix and a page with a further segment all give no page.
  for (const std::string path : {"/fundweb/fundmessage/FUNDCO.aspx", "/fundweb/", "/fundmessage/fundco.aspx",
                                 "/fundweb/fundmessage/fundco.aspx/x"})
    EXPECT_FALSE(FundWebPage(path, "")) << path;
}

TEST(FundWebPagesTest, TheServerListPointsInfoWebAtThePages) {
  const std::string list = DemoServerList("http://127.0.0.1:8080");
  const size_t info = list.find("[Info]\r\n");
  ASSERT_NE(info, std::string::npos);
  // The search starts at the section header, whose own line end can serve as the leading line
  // break, so Web may be the first key. The breaks on both sides make the whole line match.
  const size_t web = list.find("\r\nWeb=http://127.0.0.1:8080/fundweb\r\n", info);
  ASSERT_NE(web, std::string::npos);
  EXPECT_EQ(list.find('[', info + 1), std::string::npos) << "the key stays in [Info]";
}

TEST(DemoMenuTest, TheFundMenuOpensTheFundChartAndTheSecurityPage) {
  const std::vector<DemoMenuItem> menu = DemoMenu();
  ASSERT_FALSE(menu.empty());
  ASSERT_EQ(menu[0].text, u"基金");
  std::vector<std::pair<uint32_t, std::u16string>> items;
  // Reduces each item to its id and text; the vector comparison below then checks the order and
  // the number of items too.
  for (const DemoMenuItem& item : menu[0].children)
    items.push_back({item.id, item.text});
  const std::vector<std::pair<uint32_t, std::u16string>> expected = {
      {10353, u"基金导出"}, {10354, u"基金筛选"}, {12019, u"基金净值图"}, {10401, u"证券网页"}};
  EXPECT_EQ(items, expected);
}

}  // namespace
}  // namespace Qn::Services
