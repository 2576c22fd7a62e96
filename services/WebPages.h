#pragma once
// The stand-in's static web pages, for the terminal's web views: under
// kWebPrefix pages with links to the command pseudo-host ("101", "101/",
// "10445/x" and "/x"), pop-up links with each combination of parameters and
// malformed ones, pages with 0, 1, 2 and 3 tables (the last with an
// <input>), the pop-up target page.htm, and the diagnosis page at
// kDiagnosisPagePath. The pseudo-hosts are the terminal's defaults
// (kCommandHost, kPopupHost). Pages are UTF-8 and reach nothing outside the
// stand-in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/ScriptedAnswer.h"

namespace Qn::Services {

inline constexpr char kWebPrefix[] = "/web/";
inline constexpr char kDiagnosisPagePath[] = "/newDiagnosis/newDiagnosis.aspx";
inline constexpr char kCommandHost[] = "qncommand.invalid";
inline constexpr char kPopupHost[] = "qnpopup.invalid";

// The address that makes the terminal run the command: "http://<kCommandHost>/<command>/x".
std::string CommandAddress(int32_t command);
// One link per command, its id "command-<command>", in a paragraph of id "commands".
struct CommandLink {
  int32_t command;
  std::string text;  // UTF-8 HTML
};
std::string CommandLinks(const std::vector<CommandLink>& links);

// A whole UTF-8 page of that title around the body.
std::string HtmlPage(const std::string& title, const std::string& body);
// The page as an answer (text/html, UTF-8); none without a page.
std::optional<ScriptedAnswer> HtmlAnswer(std::optional<std::string> page);

// The page's HTML; none for a path that is not one of the pages.
std::optional<std::string> WebPage(const std::string& path);
// The page as an answer (text/html, UTF-8); none for another path.
std::optional<ScriptedAnswer> WebPageAnswer(const std::string& path);

}  // namespace Qn::Services
