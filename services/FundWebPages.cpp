/*
 * Looks a request path up in a fixed table of pages and builds a small HTML page that shows the
 * path, the raw query and the decoded parameters. FundWebPageAnswer passes the result on to
 * HtmlAnswer.
 */
#include "services/FundWebPages.h"

#include <httplib.h>

#include "services/Text.h"
#include "services/WebPages.h"

namespace Qn::Services {

const std::vector<std::pair<std::string, std::string>>& FundWebPagePaths() {
  // Built on the first call and never deleted, so the returned reference stays valid until the
  // process ends, even during static destruction.
  static const auto* paths = new std::vector<std::pair<std::string, std::string>>{
      {"/fundmessage/fundco.aspx", "基金公司"},
      {"/fundmessage/FundManger.aspx", "基金经理"},
      {"/fundmessage/FundPerformance.aspx", "基金业绩"},
      {"/fundmessage/StockHolding.aspx", "重仓股"},
      {"/QnWebReview/Fund_Manger_Report.html", "基金经理报告"},
      {"/FundInteractiveSystem/information.htm", "信息"},
  };
  return *paths;
}

std::optional<std::string> FundWebPage(const std::string& path, const std::string& query) {
  const std::string prefix = kFundWebPrefix;
  // A path shorter than the prefix also compares unequal, so substr below never starts past the
  // end.
  if (path.compare(0, prefix.size(), prefix) != 0)
    return std::nullopt;
  const std::string page = path.substr(prefix.size());
  for (const auto& [pagePath, title] : FundWebPagePaths()) {
    // The match is exact and case-sensitive: "/fundweb/fundmessage/fundco.aspx" is found, with
    // "FundCo.aspx" it is not.
    if (pagePath != page)
      continue;
    httplib::Params parameters;
    httplib::detail::parse_query_text(query, parameters);
    std::string items;
    // Params is a multimap: the items come out sorted by name, not in query order, and a name
    // given with two different values yields two items.
    for (const auto& [name, value] : parameters)
      items += "<li>" + XmlEscaped(name) + "=" + XmlEscaped(value) + "</li>\n";
    return HtmlPage(title, "<h1>" + title + "</h1>\n<p id=\"path\">" + XmlEscaped(path) + "</p>\n<p id=\"query\">" +
                               XmlEscaped(query) + "</p>\n<ul id=\"parameters\">\n" + items + "</ul>\n");
  }
  return std::nullopt;
}

std::optional<ScriptedAnswer> FundWebPageAnswer(const std::string& path, const std::string& query) {
  return HtmlAnswer(FundWebPage(path, query));
}

}  // namespace Qn::Services
