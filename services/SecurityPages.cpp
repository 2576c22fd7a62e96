/*
 * Serves an HTML page about one security of the demo universe. A request passes from the path
 * check to the id, then to a lookup that collects the facts, and last to the rendering, which
 * needs nothing but those facts. The universe is made by the first request that reaches the lookup
 * and is kept for later ones under the service's mutex. A request on the right path without a
 * usable id ends in the 404 page, while another path gets no answer at all.
 */
#include "services/SecurityPages.h"

#include <algorithm>
#include <cstdio>

#include "services/DemoBaseInfo.h"
#include "services/DemoFundNavs.h"
#include "services/DemoMarket.h"
#include "services/FundWebPages.h"
#include "services/Text.h"
#include "services/WebPages.h"

namespace Qn::Services {

namespace {

// The index label is the fallback for whatever passes none of the three tests.
const char* KindOf(const DemoSecurity& security) {
  if (IsStock(security))
    return "股票";
  if (IsFund(security))
    return "基金";
  if (IsBond(security))
    return "债券";
  return "指数";
}

std::string Decimal(double value, int places) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", places, value);
  return text;
}

std::string DateText(int32_t date) {
  char text[16];
  // 20250103 gives 2025, then 202501 % 100 = 1, then 3, printed as "2025-01-03".
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
  return text;
}

// Inserts its arguments as they are, so text that may hold markup must be escaped by the caller.
std::string Row(const std::string& id, const std::string& name, const std::string& value) {
  return "<tr><th>" + name + "</th><td id=\"" + id + "\">" + value + "</td></tr>\n";
}

ScriptedAnswer NotFound() {
  ScriptedAnswer answer;
  answer.status = 404;
  answer.headers = {{"Content-Type", "text/html; charset=utf-8"}};
  answer.body = HtmlPage("未找到", "<h1>未找到该证券</h1>\n");
  return answer;
}

}  // namespace

std::optional<SecurityFacts> DemoSecurityFacts(const DemoUniverse& universe, int32_t securityId) {
  const auto security = std::find_if(universe.securities.begin(), universe.securities.end(),
                                     [securityId](const DemoSecurity& s) { return s.id == securityId; });
  if (security == universe.securities.end())
    return std::nullopt;
  SecurityFacts facts;
  facts.id = security->id;
  facts.code = security->code;
  facts.kind = KindOf(*security);
  // The first record with the id supplies the name; without one the name stays empty and the page
  // is still made.
  for (const BaseInfoRecord& record : DemoBaseInfo(universe))
    if (record.id == securityId) {
      facts.name = record.name;
      break;
    }
  if (IsFund(*security)) {
    facts.figureName = "最新净值";
    const std::vector<DemoFundNav> series = DemoFundNavSeries(universe, securityId);
    // The last entry is taken as the latest, which relies on the series running in ascending date
    // order. An empty series leaves the figure unset and the date 0.
    if (!series.empty()) {
      facts.figure = series.back().nav;
      facts.date = series.back().date;
    }
  } else {
    facts.figureName = "收盘价";
    const std::vector<KLineBar> bars = DemoSecurityBars(universe, *security);
    if (!bars.empty()) {
      facts.figure = bars.back().close;
      facts.date = bars.back().date;
    }
  }
  return facts;
}

std::string SecurityPageAddress(int32_t securityId) {
  return std::string(kFundWebPrefix) + kSecurityPagePath + "?id=" + std::to_string(securityId);
}

std::string SecurityPageHtml(const SecurityFacts& facts) {
  const std::string name = XmlEscaped(facts.name);
  // A fund's figure gets four decimals and others two, such as 1.2345 and 12.30. The choice
  // compares the label text from KindOf, so the two must change together.
  const std::string figure = facts.figure ? Decimal(*facts.figure, facts.kind == "基金" ? 4 : 2) : "—";
  // Tied to the figure because the date is 0 without one and would print as "0000-00-00".
  const std::string date = facts.figure ? DateText(facts.date) : "—";
  return HtmlPage(name + " " + XmlEscaped(facts.code),
                  "<h1>" + name + "（" + XmlEscaped(facts.code) + "）</h1>\n<table border=\"1\">\n" +
                      Row("code", "代码", XmlEscaped(facts.code)) + Row("name", "名称", name) +
                      Row("kind", "类别", facts.kind) + Row("figure", facts.figureName, figure) +
                      Row("date", "日期", date) + "</table>\n" +
                      CommandLinks({{12019, "基金净值图"}, {10354, "基金筛选"}}));
}

std::optional<ScriptedAnswer> SecurityPageService::Answer(const std::string& path, const Query& query) {
  if (path != std::string(kFundWebPrefix) + kSecurityPagePath)
    return std::nullopt;
  int32_t securityId = 0;
  if (!ReadParam<int32_t>(query, "id", securityId, std::nullopt))
    return NotFound();
  std::optional<SecurityFacts> facts;
  {
    // Held over both creation and lookup, so simultaneous first requests make one universe. The
    // facts own their texts, which lets the page be rendered after the release.
    const std::lock_guard<std::mutex> guard(m_lock);
    if (!m_universe)
      m_universe = MakeDemoUniverse(m_size);
    facts = DemoSecurityFacts(*m_universe, securityId);
  }
  if (!facts)
    return NotFound();
  return HtmlAnswer(SecurityPageHtml(*facts));
}

}  // namespace Qn::Services
