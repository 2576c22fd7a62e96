/*
 * Builds the HTML answers for trying a browser control, one for each fixed path. BrowserPageAnswer
 * compares the path with the header's constants in turn, takes the HTML from a page function or an
 * inline body, and has BrowserAnswer wrap it with a status and a Content-Type. The same constants
 * also go into the pages as link and frame targets, script keys, texts and the field's position,
 * so a changed constant changes both sides together. The large page is the only thing kept between
 * calls.
 */
#include "services/BrowserPages.h"

#include "services/DataFileRecords.h"
#include "services/WebPages.h"

namespace Qn::Services {

namespace {

// The body goes out byte for byte as given; the charset is only named in the header, so the caller
// must have encoded the body in it already.
ScriptedAnswer BrowserAnswer(int status, const std::string& charset, std::string body) {
  ScriptedAnswer answer;
  answer.status = status;
  answer.headers = {{"Content-Type", "text/html; charset=" + charset}};
  answer.body = std::move(body);
  return answer;
}

// Without a <meta> charset: the Content-Type alone names it.
std::string BarePage(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html>\n<html><head><title>" + title + "</title></head>\n<body>\n" + body + "</body></html>\n";
}

// qnShow looks a member up before calling it and catches what the call throws, so one failing
// member does not stop the lines after it. The keys and the value land unescaped inside JavaScript
// string literals, so these constants must hold no quote, backslash or line break. The set line
// shows "done" whenever the call returns, whatever it gave back.
std::string ExternalPage() {
  return HtmlPage(
      "window.external",
      "<p>host: <span id=\"host\"></span></p>\n"
      "<p>QN_Test: <span id=\"test\"></span></p>\n"
      "<p>QN_GetString: <span id=\"get\"></span></p>\n"
      "<p>QN_SetString: <span id=\"set\"></span></p>\n"
      "<script>\n"
      "function qnShow(id, member, call) {\n"
      "  var external = window.external;\n"
      "  var text = \"none\";\n"
      "  if (external && typeof external[member] !== \"undefined\") {\n"
      "    try { text = String(call(external)); } catch (e) { text = \"error: \" + e.message; }\n"
      "  }\n"
      "  document.getElementById(id).textContent = text;\n"
      "}\n"
      "document.getElementById(\"host\").textContent = location.hostname;\n"
      "qnShow(\"test\", \"QN_Test\", function (x) { return x.QN_Test(\"page\"); });\n"
      "qnShow(\"get\", \"QN_GetString\", function (x) { return x.QN_GetString(\"" +
          std::string(kExternalReadKey) +
          "\"); });\n"
          "qnShow(\"set\", \"QN_SetString\", function (x) { x.QN_SetString(\"" +
          kExternalWriteKey + "\", \"" + kExternalWriteValue +
          "\"); return \"done\"; });\n"
          "</script>\n");
}

// A large block, so that a test can click it.
std::string NewWindowPage() {
  // The href is a path without a host, so the new window asks the same host and port that served
  // this page.
  return HtmlPage("new window", std::string("<a id=\"open\" href=\"") + kPlainPagePath +
                                    "\" target=\"_blank\" style=\"display:block;width:400px;height:120px;"
                                    "background:#3060c0;color:white\">open in a new window</a>\n");
}

// This page itself is answered with 200; only the iframe's own request for kMissingFramePath gets
// the 404.
std::string Frame404Page() {
  return HtmlPage("inner frame 404", std::string("<p>the frame below answers 404</p>\n<iframe id=\"frame\" src=\"") +
                                         kMissingFramePath + "\" width=\"400\" height=\"200\"></iframe>\n");
}

// Old ranges are removed first because a browser may ignore addRange while another range is
// selected.
std::string SelectionPage() {
  return HtmlPage("selection", std::string("<p>before <span id=\"chosen\">") + kSelectedText +
                                   "</span> after</p>\n"
                                   "<script>\n"
                                   "window.addEventListener(\"load\", function () {\n"
                                   "  var range = document.createRange();\n"
                                   "  range.selectNodeContents(document.getElementById(\"chosen\"));\n"
                                   "  var selection = window.getSelection();\n"
                                   "  selection.removeAllRanges();\n"
                                   "  selection.addRange(range);\n"
                                   "});\n"
                                   "</script>\n");
}

// #state tells whether the field has the page's focus, #typed shows its value as it changes, and each key pressed
// with the control key that reaches the page adds its letter to #keys.
std::string KeysPage() {
  // Absolute positioning takes the field out of the text flow. With its top at 10 and a height of
  // 30 it ends near 40, which the first paragraph's 60 pixel margin clears; a field moved further
  // down needs a larger margin.
  const std::string place = "position:absolute;left:" + std::to_string(kKeysFieldLeft) +
                            "px;top:" + std::to_string(kKeysFieldTop) + "px;width:300px;height:30px";
  // Testing for a one-character key leaves out the control key's own event, whose key is
  // "Control", and named keys such as "Enter".
  return HtmlPage("keys", "<input id=\"field\" style=\"" + place + "\">\n" + R"(
<p style="margin-top:60px">field: <span id="state">blurred</span></p>
<p>typed: <span id="typed"></span></p>
<p>control keys: <span id="keys"></span></p>
<script>
var field = document.getElementById("field");
function show(id, text) { document.getElementById(id).textContent = text; }
field.addEventListener("focus", function () { show("state", "focused"); });
field.addEventListener("blur", function () { show("state", "blurred"); });
field.addEventListener("input", function () { show("typed", field.value); });
document.addEventListener("keydown", function (e) {
  if (e.ctrlKey && e.key.length === 1) show("keys", document.getElementById("keys").textContent + e.key);
});
</script>
)");
}

// Numbered rows of Chinese text up to the size, the end marker last.
std::string LargePage() {
  const std::string head = HtmlPage("large", "");
  // Cutting the empty page before its closing tags leaves an open body to append rows to; close
  // supplies the marker and the tags again.
  const std::string open = head.substr(0, head.find("</body>"));
  const std::string close = std::string(kLargePageEnd) + "\n</body></html>\n";
  std::string page = open;
  page.reserve(kLargePageSize);
  for (int row = 1;; ++row) {
    const std::string line = "<p>第" + std::to_string(row) + "行：基金净值与累计净值</p>\n";
    // Counting close here leaves room for the ending. This is the loop's only exit, taken at the
    // first row that no longer fits.
    if (page.size() + line.size() + close.size() > kLargePageSize) break;
    page += line;
  }
  // Blanks fill the gap, shorter than one row, so that the page is exactly kLargePageSize bytes.
  // The loop's test keeps the unsigned subtraction from wrapping.
  page.append(kLargePageSize - page.size() - close.size(), ' ');
  return page + close;
}

}  // namespace

// Paths must match exactly, so a path with a query string attached gets no answer.
std::optional<ScriptedAnswer> BrowserPageAnswer(const std::string& path) {
  if (path == kPlainPagePath)
    return BrowserAnswer(200, "utf-8", HtmlPage("plain", "<h1>普通页面</h1>\n<p>a plain page</p>\n"));
  if (path == kExternalPagePath) return BrowserAnswer(200, "utf-8", ExternalPage());
  if (path == kNewWindowPagePath) return BrowserAnswer(200, "utf-8", NewWindowPage());
  if (path == kFrame404PagePath) return BrowserAnswer(200, "utf-8", Frame404Page());
  if (path == kMissingFramePath)
    return BrowserAnswer(404, "utf-8", HtmlPage("404", "<p>the inner frame is missing</p>\n"));
  if (path == kStatus404PagePath) return BrowserAnswer(404, "utf-8", HtmlPage("404", "<p>the page is missing</p>\n"));
  if (path == kStatus500PagePath) return BrowserAnswer(500, "utf-8", HtmlPage("500", "<p>the server failed</p>\n"));
  // The text is converted to code page 936 so that its bytes agree with the GBK named in the
  // header.
  if (path == kGbkPagePath)
    return BrowserAnswer(200, "GBK", ToCp936(BarePage("GBK", "<p id=\"text\">" + std::string(kCharsetText) + "</p>\n")));
  if (path == kUtf8PagePath)
    return BrowserAnswer(200, "utf-8", BarePage("UTF-8", "<p id=\"text\">" + std::string(kCharsetText) + "</p>\n"));
  if (path == kLargePagePath) {
    // Made once: it is large, and the same every time.
    static const std::string large = LargePage();
    // The body parameter is taken by value, so each answer gets its own copy and the kept page
    // stays unchanged.
    return BrowserAnswer(200, "utf-8", large);
  }
  if (path == kSelectionPagePath) return BrowserAnswer(200, "utf-8", SelectionPage());
  if (path == kKeysPagePath) return BrowserAnswer(200, "utf-8", KeysPage());
  return std::nullopt;
}

}  // namespace Qn::Services
