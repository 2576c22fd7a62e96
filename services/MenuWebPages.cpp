/*
 * Serves a small fixed set of HTML pages, and the settings text that points to them, from the one
 * table in MenuWebPages. The first page request makes Pages build the fund table once, wrap it for
 * each row with MenuPage and keep the results by path; later requests are look-ups that return
 * copies. MenuWebPageSettings reads the same table without building HTML, so a changed path
 * reaches both the setting and the page.
 */
#include "services/MenuWebPages.h"

#include <cstdio>
#include <map>

#include "services/DemoUniverse.h"
#include "services/SecurityPages.h"
#include "services/Text.h"
#include "services/WebPages.h"

namespace Qn::Services {

namespace {

constexpr size_t kListedFunds = 5;

// The first funds of the demo universe with their latest NAV, each linked to its security page.
std::string FundTable(const DemoUniverse& universe) {
  std::string html = "<table id=\"funds\" border=\"1\">\n<tr><th>代码</th><th>名称</th><th>最新净值</th></tr>\n";
  size_t listed = 0;
  for (const DemoSecurity& security : universe.securities) {
    if (listed == kListedFunds)
      break;
    if (!IsFund(security))
      continue;
    // A fund without facts or a figure is passed over before the count goes up, so it takes none
    // of the kListedFunds places.
    const std::optional<SecurityFacts> facts = DemoSecurityFacts(universe, security.id);
    if (!facts || !facts->figure)
      continue;
    char nav[32];
    std::snprintf(nav, sizeof nav, "%.4f", *facts->figure);
    html += "<tr><td>" + XmlEscaped(facts->code) + "</td><td><a href=\"" + XmlEscaped(SecurityPageAddress(facts->id)) +
            "\">" + XmlEscaped(facts->name) + "</a></td><td>" + nav + "</td></tr>\n";
    ++listed;
  }
  return html + "</table>\n";
}

std::string MenuPage(const MenuWebPage& page, const std::string& funds) {
  return HtmlPage(
      page.title,
      std::string("<h1>") + page.title + "</h1>\n" + funds +
          CommandLinks({{12019, "基金净值图"}, {10354, "基金筛选"}, {11603, "持仓汇总"}, {10401, "证券网页"}}));
}

// Built on the first call, while any other calling thread waits for the static's initialization,
// and never freed, so the reference holds until the program ends. The NAVs shown stay those of
// that first call.
const std::map<std::string, std::string>& Pages() {
  static const auto* pages = [] {
    auto* made = new std::map<std::string, std::string>;
    const std::string funds = FundTable(MakeDemoUniverse());
    for (const MenuWebPage& page : MenuWebPages())
      made->emplace(page.path, MenuPage(page, funds));
    return made;
  }();
  return *pages;
}

}  // namespace

const std::vector<MenuWebPage>& MenuWebPages() {
  static const auto* pages = new std::vector<MenuWebPage>{
      {kCommentRow, "Info", "Comment", "/pages/comment.htm", "基金点评"},
      {kReportRow, "Info", "Report", "/pages/report.htm", "研究报告"},
      {kLatestNewsRow, "Info", "LatestNews", "/pages/news.htm", "最新资讯"},
      {kHomePageRow, "File", "HomePage", "/pages/home.htm", "首页"},
      {kWebZhzdRow, "Info", "WebZHZD", "/pages/zhzd.htm", "综合诊断"},
      {kWebFxphRow, "Info", "WebFXPH", "/pages/fxph.htm", "风险偏好"},
  };
  return *pages;
}

// The section must match exactly; one that no row has gives an empty string. "File" with server S
// gives the single line HomePage=S/pages/home.htm.
std::string MenuWebPageSettings(const std::string& server, const std::string& section) {
  std::string lines;
  for (const MenuWebPage& page : MenuWebPages())
    if (section == page.section)
      lines += std::string(page.key) + "=" + server + page.path + "\r\n";
  return lines;
}

std::optional<std::string> MenuWebPageHtml(const std::string& path) {
  const auto it = Pages().find(path);
  return it == Pages().end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<ScriptedAnswer> MenuWebPageAnswer(const std::string& path) { return HtmlAnswer(MenuWebPageHtml(path)); }

}  // namespace Qn::Services
