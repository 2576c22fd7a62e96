#pragma once
// The account a stand-in proxy asks for, by Basic or NTLM authentication.
// The NTLM stand-in runs the three messages of the handshake and checks the
// domain and user of the last one; it has no password hashes to check.
#include <optional>
#include <string>

namespace Qn::Services {

enum class ProxyAuth { kNone, kBasic, kNtlm };

struct ProxyAccount {
  ProxyAuth scheme = ProxyAuth::kNone;
  std::string user;  // "domain\user" names an NTLM domain
  std::string password;
};

// Nothing when the Proxy-Authorization value carries the account; otherwise
// the Proxy-Authenticate value of the 407 answer.
std::optional<std::string> ProxyChallenge(const ProxyAccount& account, const std::string& authorization);

}  // namespace Qn::Services
