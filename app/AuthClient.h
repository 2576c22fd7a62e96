#pragma once
// The client of the authentication service at the server list's [Update]
// "Auth" address. Each request is a form post to Auth + "Logon", "Logout" or
// "Heartbeat": URL-encoded UTF-8 fields, then "Sign", the uppercase
// hexadecimal MD5 of the form text before "&Sign=" followed by the shared
// secret ([Authentication] SignKey). A logon sends the MD5 of the password
// (never the password) or the token of an earlier logon; the reply names the
// session that heartbeats and the logout carry, and a token that stands for
// the password at the next logon. Replies are untrusted: at most
// kMaxReplyBytes, and every field checked, or the request fails as kBadReply.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/CString.h"

namespace Qn::App {

// The service's codes 0 to 7, then the failures of the client.
enum class AuthResult {
  kOk = 0,
  kWrongPassword = 1,
  kUnknownUser = 2,
  kExpired = 3,
  kBadSignature = 4,
  kLoggedOff = 5,
  kBusy = 6,
  kBadRequest = 7,
  kNoSecret = 100,   // no SignKey: nothing was sent
  kNoAddress = 101,  // no "Auth" address in the server list
  kNetwork = 102,    // no answer (logged)
  kBadReply = 103,   // malformed, oversized or an unknown code
  kProxyAccount = 104,  // the proxy wants an account it was not given
};

struct AuthReply {
  int32_t code = -1;
  std::string session;  // hexadecimal, at most 64 characters
  std::string token;
  int32_t netId = 0;
  int32_t bankId = 0;
};

struct AuthSession {
  CString user;
  std::string session;
  std::string token;
  int32_t netId = 0;
  int32_t bankId = 0;
};

inline constexpr size_t kMaxReplyBytes = 64 * 1024;

// The reply document's fields; none for anything malformed.
std::optional<AuthReply> ParseAuthReply(std::string_view xml);
// The uppercase hexadecimal MD5 of the bytes.
std::string Md5Hex(std::string_view bytes);
// The user's message for a result other than kOk.
CString AuthMessage(AuthResult result);

class AuthClient {
 public:
  // `address` ends with "/" or the request names are appended with one.
  AuthClient(const CString& address, const CString& secret, int timeoutMs);

  // With an empty password the token is sent instead.
  AuthResult Logon(const CString& user, const CString& password, const std::string& token, AuthSession& session);
  AuthResult Heartbeat(const AuthSession& session);
  AuthResult Logout(const AuthSession& session);

  // The signed form of the fields (name, value pairs, in order).
  std::string SignedForm(std::initializer_list<std::pair<const char*, std::string>> fields) const;

 private:
  AuthResult Post(const char* action, const std::string& form, AuthReply& reply);
  // A request that names the user's session.
  AuthResult SessionPost(const char* action, const AuthSession& session);

  std::string m_address;
  std::string m_secret;
  int m_timeoutMs;
};

}  // namespace Qn::App
