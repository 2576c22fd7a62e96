#pragma once
// The stand-in's authentication service: signed form posts to
// kAuthPath + "Logon", "Logout" and "Heartbeat", each answered with an XML
// reply (AuthReply). A form is "Name=value&...&Sign=HEX": Sign is the MD5 of
// the text before "&Sign=" followed by the shared secret, in hexadecimal.
// Logon takes UserName, PasswordHash (hexadecimal MD5 of the UTF-8
// password) or Token (issued by an earlier logon), and Time; Logout and
// Heartbeat take UserName, Session and Time. A logon issues a new session
// (the user's earlier one then answers logged off) and a remember-me token.
// Sessions live in memory; with a data folder the tokens are kept in its
// token file (AuthTokenFile.h), so that a restarted service still takes them.
//
// Demo users: "demo" and "guest" (password "demo"), "expired" (password
// "demo", its account expired). Control (POST /_control/auth): kick=USER
// ends the user's session; st=0&fault=busy&times=N answers busy; clear=1
// ends every session and token (and removes the token file).
// Thread-safe.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/AuthTokenFile.h"
#include "services/FaultSwitches.h"
#include "services/QueryAnswer.h"

namespace Qn::Services {

inline constexpr const char* kAuthPath = "/auth/";

// The reply codes.
enum class AuthCode {
  kOk = 0,
  kWrongPassword = 1,
  kUnknownUser = 2,
  kExpired = 3,
  kBadSignature = 4,
  kLoggedOff = 5,  // the session ended: kicked, or replaced by a newer logon
  kBusy = 6,
  kBadRequest = 7,  // a field is missing
};

enum class AuthFault { kNone, kBusy };

// The uppercase hexadecimal MD5 of the bytes.
std::string Md5Hex(std::string_view bytes);
// The uppercase hexadecimal SHA-256 of the bytes.
std::string Sha256Hex(std::string_view bytes);

class AuthService {
 public:
  // An empty secret makes every request a bad signature. With a data
  // folder the tokens of its token file are taken (none from a damaged one).
  explicit AuthService(std::string secret = {}, std::string dataFolder = {});

  void SetSecret(std::string secret);
  // The answer to a POST on a path under kAuthPath; none for another path.
  std::optional<ScriptedAnswer> Answer(const std::string& path, const std::string& body);
  // Ends the user's session: its next heartbeat answers logged off.
  void Kick(const std::string& user);
  void SetFault(AuthFault fault, int times = 0);
  // Ends every session and token and clears the faults.
  void Clear();
  // The users whose logout the service took, in order.
  std::vector<std::string> LoggedOut() const;

 private:
  friend bool ControlAuth(const Query&, AuthService&, std::string&);

  AuthCode Logon(const Query& form, std::string& session, std::string& token);
  AuthCode Session(const Query& form, bool logout);
  // Writes the tokens to the data folder's file; under m_lock.
  void KeepTokens() const;

  mutable std::mutex m_lock;  // guards everything below
  std::string m_secret;
  const std::string m_dataFolder;
  std::map<std::string, std::string> m_sessions;  // user -> session
  AuthTokens m_tokens;                            // Sha256Hex(token) -> user
  std::vector<std::string> m_loggedOut;
  FaultSwitches<AuthFault> m_faults;
};

// The reply document: the code, and for a logon the session and token.
std::string AuthReply(AuthCode code, const std::string& session = {}, const std::string& token = {});
// The form's fields (URL-decoded); none when the text is not a form.
std::optional<Query> ParseForm(std::string_view body);

bool ControlAuth(const Query& query, AuthService& service, std::string& error);

}  // namespace Qn::Services
