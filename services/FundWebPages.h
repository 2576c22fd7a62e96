#pragma once
// The fund web pages the fund chart opens, under kFundWebPrefix, which the
// demo server list gives as its [Info] Web address: the five pages of the
// chart toolbar's links and the information post page. Each page echoes what
// was asked, so that a test can read it back: the path in <p id="path">, the
// query as it came (still percent-encoded) in <p id="query">, and each
// parameter decoded, by name, as an <li> "name=value". Echoed text is
// HTML-escaped. Pages are UTF-8.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/ScriptedAnswer.h"

namespace Qn::Services {

inline constexpr char kFundWebPrefix[] = "/fundweb";

// The pages' paths under the prefix, with their titles.
const std::vector<std::pair<std::string, std::string>>& FundWebPagePaths();

// The page's HTML for the path (with the prefix) and the raw query (without
// the "?"); none for a path that is not one of the pages.
std::optional<std::string> FundWebPage(const std::string& path, const std::string& query);
// The page as an answer (text/html, UTF-8); none for another path.
std::optional<ScriptedAnswer> FundWebPageAnswer(const std::string& path, const std::string& query);

}  // namespace Qn::Services
