// The menu's web pages and the security page, reached the way the terminal
// reaches them: through the demo server list's settings on a running
// stand-in.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cstdio>

#include "services/DemoDayQuotes.h"
#include "services/DemoFundNavs.h"
#include "services/DemoServerList.h"
#include "services/FundWebPages.h"
#include "services/MenuWebPages.h"
#include "services/SecurityPages.h"
#include "services/StandInServer.h"
#include "services/WebPages.h"

namespace Qn::Services {
namespace {

// The value of the key in the section of an INI text; empty when missing.
std::string Setting(const std::string& ini, const std::string& section, const std::string& key) {
  // Finds the section by its complete header line, so a longer name that merely starts the same
  // does not match.
  size_t at = ini.find("[" + section + "]\r\n");
  if (at == std::string::npos)
    return std::string();
  // The next section's header bounds the search. In the last section nothing is found and end is
  // npos, which no position exceeds.
  const size_t end = ini.find("\r\n[", at);
  // Starting at the header lets the header's line end serve as the break before the first key. A
  // key found beyond end belongs to a later section and counts as missing.
  at = ini.find("\r\n" + key + "=", at);
  if (at == std::string::npos || at > end)
    return std::string();
  // Steps over the line break, the key and the equals sign: 6 characters for "Web".
  at += key.size() + 3;
  return ini.substr(at, ini.find("\r\n", at) - at);
}

// Formats a figure the way the page is expected to show it: 1.5 with 4 places gives "1.5000".
std::string Fixed(double value, int places) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", places, value);
  return text;
}

class MenuWebPagesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(server.Start(), 0); }

  // Usable only after SetUp has started the server, which is when the port is known.
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(server.Port()); }

  StandInServer server;
};

TEST_F(MenuWebPagesTest, EveryPageSettingLeadsToItsPageWithTheCommandLinks) {
  httplib::Client client("127.0.0.1", server.Port());
  const std::string list = DemoServerList(Address());
  for (const MenuWebPage& page : MenuWebPages()) {
    SCOPED_TRACE(page.key);
    const std::string url = Setting(list, page.section, page.key);
    // Searching backwards from position 0 tests for a prefix. An empty setting fails here, before
    // substr could be asked to cut an address that is not there.
    ASSERT_EQ(url.rfind(Address() + "/", 0), 0u) << url;
    const auto reply = client.Get(url.substr(Address().size()));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(reply->body.find(std::string("<title>") + page.title + "</title>"), std::string::npos);
    EXPECT_NE(reply->body.find(std::string("<h1>") + page.title + "</h1>"), std::string::npos);
    // Each page must link to all four commands. The closing "/x" and quote make the number match
    // in full.
    for (const int32_t command : {12019, 10354, 11603, 10401})
      EXPECT_NE(reply->body.find("href=\"http://qncommand.invalid/" + std::to_string(command) + "/x\""),
                std::string::npos)
          << command;
    EXPECT_NE(reply->body.find(SecurityPageAddress(2000001)), std::string::npos) << "the funds link to their pages";
  }
  // The fund web pages keep their address, and [Info] stays the list's last section.
  EXPECT_EQ(Setting(list, "Info", "Web"), Address() + kFundWebPrefix);
  EXPECT_EQ(list.find('[', list.find("[Info]") + 1), std::string::npos);
  EXPECT_EQ(client.Get("/pages/none.htm")->status, 404);
}

TEST_F(MenuWebPagesTest, TheSecurityPageShowsAFundsNavAndAnIndexsClose) {
  httplib::Client client("127.0.0.1", server.Port());
  // The server is not handed this universe. The expected figures agree with its pages only as long
  // as MakeDemoUniverse gives the same securities and values on each call.
  const DemoUniverse universe = MakeDemoUniverse();
  const std::vector<DemoFundNav> navs = DemoFundNavSeries(universe, 2000001);
  ASSERT_FALSE(navs.empty());
  // The index's close as the last day quote file has it.
  const auto quotes = DemoDayQuotes(universe).rbegin()->second;
  const auto index = std::find_if(quotes.begin(), quotes.end(),
                                  [](const DayQuote& quote) { return quote.securityId == kCompositeIndexId; });
  ASSERT_NE(index, quotes.end());
  // The kind decides which figure the page shows and how precisely: a fund its last net value with
  // 4 decimals, an index its close with 2.
  const struct {
    int32_t id;
    const char* kind;
    const char* figureName;
    std::string figure;
  } cases[] = {
      {2000001, "基金", "最新净值", Fixed(navs.back().nav, 4)},
      {kCompositeIndexId, "指数", "收盘价", Fixed(index->close, 2)},
  };
  // Takes the path from the server list rather than from the constant, so a wrong setting would
  // break the requests below.
  const std::string web = Setting(DemoServerList(Address()), "Info", "Web").substr(Address().size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const auto reply = client.Get(web + "/security.htm?id=" + std::to_string(c.id));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    // Looks up the expected code by id, since the page is asked for by id but displays the code.
    const auto security = std::find_if(universe.securities.begin(), universe.securities.end(),
                                       [&c](const DemoSecurity& s) { return s.id == c.id; });
    ASSERT_NE(security, universe.securities.end());
    EXPECT_NE(reply->body.find("<td id=\"code\">" + security->code + "</td>"), std::string::npos);
    EXPECT_NE(reply->body.find(std::string("<td id=\"kind\">") + c.kind + "</td>"), std::string::npos);
    EXPECT_NE(reply->body.find(std::string("<th>") + c.figureName + "</th><td id=\"figure\">" + c.figure + "</td>"),
              std::string::npos)
        << reply->body;
    EXPECT_NE(reply->body.find("href=\"http://qncommand.invalid/12019/x\""), std::string::npos);
    EXPECT_NE(reply->body.find("href=\"http://qncommand.invalid/10354/x\""), std::string::npos);
  }
}

TEST_F(MenuWebPagesTest, AnUnknownOrMalformedIdIsMissing) {
  httplib::Client client("127.0.0.1", server.Port());
  // The id must be a whole number that fits and is known. A valid id with a letter after it is
  // refused rather than cut short, and a missing query gets 404 just as an empty id does.
  for (const std::string query : {"?id=9999999", "?id=abc", "?id=", "", "?id=2000001x", "?id=99999999999"}) {
    SCOPED_TRACE(query);
    const auto reply = client.Get(std::string(kFundWebPrefix) + kSecurityPagePath + query);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 404);
  }
}

TEST(SecurityPageTest, TextIsEscaped) {
  // Fills in the texts but no figure, so one page covers both the escaping and the dash shown in
  // place of a missing figure.
  SecurityFacts facts;
  facts.code = "A&B";
  facts.name = "<b>\"x\"";
  facts.kind = "股票";
  facts.figureName = "收盘价";
  const std::string page = SecurityPageHtml(facts);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_NE(page.find("&lt;b&gt;&quot;x&quot;"), std::string::npos);
  EXPECT_NE(page.find("A&amp;B"), std::string::npos);
  EXPECT_NE(page.find("<td id=\"figure\">—</td>"), std::string::npos) << "no figure without bars";
}

}  // namespace
}  // namespace Qn::Services
