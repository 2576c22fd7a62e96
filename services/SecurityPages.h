#pragma once
// The security page the terminal opens for a security (the security page
// command and the type commands): under the fund web pages' prefix,
// kSecurityPagePath with "id=<security id>" shows the security's code,
// name, kind and latest figure (a fund's unit NAV, another security's
// close) from the demo universe, with links back to the fund chart and the
// screening. Text is HTML-escaped; the page is UTF-8.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "services/DemoUniverse.h"
#include "services/QueryAnswer.h"
#include "services/ScriptedAnswer.h"

namespace Qn::Services {

inline constexpr char kSecurityPagePath[] = "/security.htm";  // after kFundWebPrefix

// What the page shows of one security; texts are UTF-8.
struct SecurityFacts {
  int32_t id = 0;
  std::string code;
  std::string name;
  std::string kind;              // 基金, 股票, 债券 or 指数
  std::string figureName;        // 最新净值 or 收盘价
  std::optional<double> figure;  // none for a security without NAVs or bars
  int32_t date = 0;              // of the figure, yyyymmdd
};

// None for an id the universe lacks.
std::optional<SecurityFacts> DemoSecurityFacts(const DemoUniverse& universe, int32_t securityId);
// The page's address on the stand-in: the prefix, the path and the query.
std::string SecurityPageAddress(int32_t securityId);
std::string SecurityPageHtml(const SecurityFacts& facts);

// Answers the security page from a universe made on the first request.
class SecurityPageService {
 public:
  explicit SecurityPageService(DemoUniverseSize universe = {}) : m_size(universe) {}

  // The page for its path; 404 for a missing, malformed or unknown id;
  // none for another path.
  std::optional<ScriptedAnswer> Answer(const std::string& path, const Query& query);

 private:
  std::mutex m_lock;  // guards the universe
  DemoUniverseSize m_size;
  std::optional<DemoUniverse> m_universe;
};

}  // namespace Qn::Services
