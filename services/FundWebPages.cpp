#include "services/FundWebPages.h"

#include <httplib.h>

namespace Qn::Services {

namespace {

std::string EscapeHtml(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& FundWebPagePaths() {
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
  if (path.compare(0, prefix.size(), prefix) != 0)
    return std::nullopt;
  const std::string page = path.substr(prefix.size());
  for (const auto& [pagePath, title] : FundWebPagePaths()) {
    if (pagePath != page)
      continue;
    httplib::Params parameters;
    httplib::detail::parse_query_text(query, parameters);
    std::string items;
    for (const auto& [name, value] : parameters)
      items += "<li>" + EscapeHtml(name) + "=" + EscapeHtml(value) + "</li>\n";
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head>\n<body>\n<h1>" + title + "</h1>\n<p id=\"path\">" + EscapeHtml(path) +
           "</p>\n<p id=\"query\">" + EscapeHtml(query) + "</p>\n<ul id=\"parameters\">\n" + items +
           "</ul>\n</body></html>\n";
  }
  return std::nullopt;
}

std::optional<ScriptedAnswer> FundWebPageAnswer(const std::string& path, const std::string& query) {
  auto page = FundWebPage(path, query);
  if (!page)
    return std::nullopt;
  ScriptedAnswer answer;
  answer.headers = {{"Content-Type", "text/html; charset=utf-8"}};
  answer.body = std::move(*page);
  return answer;
}

}  // namespace Qn::Services
