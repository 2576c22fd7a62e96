/*
 * Builds HTML pages as strings and hands them out by path. The fixed pages are put together once,
 * at the first lookup, from small helpers for links and tables, each page wrapped by HtmlPage. A
 * request goes through WebPage, which copies the page out of the map, and HtmlAnswer, which adds
 * the content type; an unknown path stays an empty optional all the way. CommandLinks gives only a
 * fragment, to be placed in a page's body.
 */
#include "services/WebPages.h"

#include <map>

namespace Qn::Services {

namespace {

std::string Command(const std::string& text) { return std::string("http://") + kCommandHost + "/" + text; }
std::string Popup(const std::string& parameters) { return std::string("http://") + kPopupHost + "/" + parameters; }

// Nothing is escaped here: the id, the address and the text must already be fit for HTML.
std::string Link(const std::string& id, const std::string& href, const std::string& text) {
  return "<a id=\"" + id + "\" href=\"" + href + "\">" + text + "</a><br>\n";
}

// Table("T2", 2) has the data rows T2-1 with 1.25 and T2-2 with 2.25; with 0 rows only the heading
// row is left.
std::string Table(const std::string& name, int rows) {
  std::string html = "<table border=\"1\"><tr><th>" + name + "</th><th>净值</th></tr>\n";
  for (int r = 1; r <= rows; ++r)
    html += "<tr><td>" + name + "-" + std::to_string(r) + "</td><td>" + std::to_string(r) + ".25</td></tr>\n";
  return html + "</table>\n";
}

// Table t has t data rows, so the tables of a page can be told apart by name and by length: a
// count of 3 gives T1, T2 and T3 with 1, 2 and 3 rows.
std::string Tables(int count, bool input) {
  std::string body;
  for (int t = 1; t <= count; ++t) body += Table("T" + std::to_string(t), t);
  if (input) body += "<form><input name=\"code\" value=\"000001\"></form>\n<p>after the input</p>\n";
  return HtmlPage(std::to_string(count) + " tables", body);
}

// The export link is a large block at the page's top, so that a test can click it.
std::string CommandsPage() {
  return HtmlPage("commands",
              "<a id=\"export\" href=\"" + Command("101") +
                  "\" style=\"display:block;width:400px;height:120px;background:#3060c0;color:white\">export</a>\n" +
                  Link("export-slash", Command("101/"), "export with a slash") +
                  Link("user", Command("10445/x"), "user command 10445") +
                  Link("slash", Command("/x"), "the text /x") + Link("plain", "/web/page.htm", "an ordinary page") +
                  Table("T1", 2));
}

std::string PopupsPage() {
  // Begins and ends with "!", so that more parameters can follow it directly. Where it follows
  // others, as in the link "both", two "!" stand side by side. %41%42 is "AB" in percent-encoding.
  const std::string sized = "!url=page.htm!title=%41%42!width=300!height=200!";
  // In the link "escapes", %zz and %4 are not valid escapes, %00 is a null byte and %E5%9F%BA is
  // one character in UTF-8.
  return HtmlPage("pop-ups", Link("modal", Popup(sized), "modal 300 x 200, titled AB") +
                             Link("modeless", Popup(sized + "modeless!"), "modeless") +
                             Link("resizable", Popup(sized + "resizable!"), "resizable") +
                             Link("both", Popup("!modeless!resizable!" + sized), "modeless and resizable") +
                             Link("untitled", Popup("!url=page.htm!title=no end"), "a title without its end") +
                             Link("empty-width", Popup("!url=page.htm!width=!height=200!"), "an empty width") +
                             Link("absolute", Popup("!url=http://127.0.0.1/web/page.htm!modeless!"), "absolute") +
                             Link("huge", Popup("!url=page.htm!width=99999!height=99999!modeless!"), "too large") +
                             Link("escapes", Popup("!url=page.htm!title=%zz%4%00%E5%9F%BA!modeless!"), "escapes") +
                             Link("no-url", Popup("!title=x!"), "no address") +
                             Link("unended-url", Popup("!url=page.htm"), "an address without its end") +
                             Link("script", Popup("!url=javascript:alert(1)!"), "a script address") +
                             Link("file", Popup("!url=file:///etc/passwd!"), "a file address"));
}

const std::map<std::string, std::string>& Pages() {
  // Made once, even when several threads come first together, and never deleted, so that it stays
  // usable while other static objects are destroyed at exit.
  static const auto* pages = new std::map<std::string, std::string>{
      {"/web/commands.htm", CommandsPage()},
      {"/web/popups.htm", PopupsPage()},
      {"/web/page.htm", HtmlPage("page", "<p>the pop-up's page</p>\n")},
      {"/web/tables0.htm", Tables(0, false)},
      {"/web/tables1.htm", Tables(1, false)},
      {"/web/tables2.htm", Tables(2, false)},
      {"/web/tables3.htm", Tables(3, true)},
      {kDiagnosisPagePath, HtmlPage("组合诊断", "<h1>组合诊断</h1>\n" + Table("D", 3))},
  };
  return *pages;
}

}  // namespace

std::string CommandAddress(int32_t command) { return Command(std::to_string(command) + "/x"); }

std::string CommandLinks(const std::vector<CommandLink>& links) {
  std::string html = "<p id=\"commands\">\n";
  // The element id comes from the command number alone, so the commands of a list must differ for
  // the ids to be unique.
  for (const CommandLink& link : links)
    html += Link("command-" + std::to_string(link.command), CommandAddress(link.command), link.text);
  return html + "</p>\n";
}

std::string HtmlPage(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head>\n<body>\n" + body +
         "</body></html>\n";
}

std::optional<ScriptedAnswer> HtmlAnswer(std::optional<std::string> page) {
  if (!page) return std::nullopt;
  ScriptedAnswer answer;
  answer.headers = {{"Content-Type", "text/html; charset=utf-8"}};
  // The page was passed by value, so its text can be moved without touching the caller's.
  answer.body = std::move(*page);
  return answer;
}

std::optional<std::string> WebPage(const std::string& path) {
  // The whole path must match, in the same case; there is no search by prefix.
  const auto it = Pages().find(path);
  return it == Pages().end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<ScriptedAnswer> WebPageAnswer(const std::string& path) { return HtmlAnswer(WebPage(path)); }

}  // namespace Qn::Services
