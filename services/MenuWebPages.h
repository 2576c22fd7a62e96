#pragma once
// The web pages the terminal's information menu opens: each is named by a
// setting of the server list (its row among the terminal's 27 settings, the
// menu item's number) and served by the stand-in under "/pages/". A
// page is UTF-8, titled and headed by its name, shows the latest NAV of a
// few demo funds (each linked to its security page) and links back to the
// terminal's commands: the fund chart, the screening, the holdings and the
// security page.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/ScriptedAnswer.h"

namespace Qn::Services {

// The rows of the page settings.
inline constexpr int32_t kCommentRow = 17;
inline constexpr int32_t kReportRow = 18;
inline constexpr int32_t kLatestNewsRow = 19;
inline constexpr int32_t kHomePageRow = 20;
inline constexpr int32_t kWebZhzdRow = 24;
inline constexpr int32_t kWebFxphRow = 25;

struct MenuWebPage {
  int32_t row;
  const char* section;  // of the server list
  const char* key;
  const char* path;   // on the stand-in
  const char* title;  // UTF-8
};

// In row order.
const std::vector<MenuWebPage>& MenuWebPages();

// "Key=<server><path>" CR LF for each page whose setting is in the section;
// `server` is the stand-in's address without a trailing "/".
std::string MenuWebPageSettings(const std::string& server, const std::string& section);

// The page's HTML; none for a path that is not one of the pages.
std::optional<std::string> MenuWebPageHtml(const std::string& path);
// The page as an answer (text/html, UTF-8); none for another path.
std::optional<ScriptedAnswer> MenuWebPageAnswer(const std::string& path);

}  // namespace Qn::Services
