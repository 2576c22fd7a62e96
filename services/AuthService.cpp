/*
 * Answers signed logon, logout and heartbeat posts and keeps the sessions and remember-me tokens
 * behind them. Answer checks the path, then the signature, then a scripted busy fault, and only
 * then hands the decoded form to Logon or Session, whose code AuthReply turns into XML. Logon
 * fills the session and token maps; Session and Kick work on the sessions, and Clear empties both.
 * These maps are shared under one mutex, and a change to the tokens is also written to the data
 * folder when there is one. ControlAuth turns control queries into faults, kicks and clears on the
 * same service.
 */
#include "services/AuthService.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdio>

namespace Qn::Services {

namespace {

struct DemoUser {
  const char* name;
  const char* password;
  bool expired;
};
constexpr DemoUser kDemoUsers[] = {{"demo", "demo", false}, {"guest", "demo", false}, {"expired", "demo", true}};

// Names match exactly, case included. The pointer is into the constant table, so it stays valid.
const DemoUser* FindUser(const std::string& name) {
  for (const DemoUser& user : kDemoUsers)
    if (name == user.name)
      return &user;
  return nullptr;
}

std::string Hex(const unsigned char* bytes, size_t count) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

// Sixteen random bytes become 32 digits. The text is empty when the generator fails, and Logon
// tests for that before it stores anything.
std::string RandomHex() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    return {};
  return Hex(bytes.data(), bytes.size());
}

int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

std::optional<std::string> UrlDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%') {
      // An escape needs two characters after the percent sign: "%41" gives 4 * 16 + 1 = 65, "A",
      // while "a%4" fails because i + 2 is 3, the size of the text.
      if (i + 2 >= text.size())
        return std::nullopt;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0)
        return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A missing field and an empty one look alike to the callers, so their empty() tests cover both.
std::string FormField(const Query& form, std::string_view name) {
  const std::string* value = Param(form, name);
  return value ? *value : std::string();
}

std::string DigestHex(std::string_view bytes, const EVP_MD* kind) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, kind, nullptr) != 1)
    return {};
  return Hex(digest.data(), size);
}

}  // namespace

std::string Md5Hex(std::string_view bytes) { return DigestHex(bytes, EVP_md5()); }

std::string Sha256Hex(std::string_view bytes) { return DigestHex(bytes, EVP_sha256()); }

// Splits before decoding, so an escaped "&" or "=" inside a value stays data. An empty body gives
// an empty form and one trailing "&" is accepted, but "a=1&&b=2" is refused because its middle
// piece has no "=".
std::optional<Query> ParseForm(std::string_view body) {
  Query form;
  while (!body.empty()) {
    const size_t end = body.find('&');
    const std::string_view pair = body.substr(0, end);
    const size_t equals = pair.find('=');
    if (equals == std::string_view::npos)
      return std::nullopt;
    auto name = UrlDecode(pair.substr(0, equals));
    // Only the first "=" separates: "a=b=c" gives the value "b=c".
    auto value = UrlDecode(pair.substr(equals + 1));
    if (!name || !value)
      return std::nullopt;
    form.emplace(std::move(*name), std::move(*value));
    body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
  }
  return form;
}

std::string AuthReply(AuthCode code, const std::string& session, const std::string& token) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<AuthResult><Code>" +
                    std::to_string(static_cast<int>(code)) + "</Code>";
  if (!session.empty())
    xml += "<Session>" + session + "</Session>";
  if (!token.empty())
    xml += "<Token>" + token + "</Token>";
  // These two elements go with every success, heartbeat and logout included, not just with a
  // logon.
  if (code == AuthCode::kOk)
    xml += "<NetId>0</NetId><BankId>0</BankId>";
  return xml + "</AuthResult>";
}

AuthService::AuthService(std::string secret, std::string dataFolder)
    : m_secret(std::move(secret)), m_dataFolder(std::move(dataFolder)) {
  if (!m_dataFolder.empty())
    m_tokens = ReadAuthTokens(m_dataFolder);
}

void AuthService::SetSecret(std::string secret) {
  const std::lock_guard guard(m_lock);
  m_secret = std::move(secret);
}

std::optional<ScriptedAnswer> AuthService::Answer(const std::string& path, const std::string& body) {
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  if (path.rfind(kAuthPath, 0) != 0)
    return std::nullopt;
  const std::string action = path.substr(std::string_view(kAuthPath).size());
  if (action != "Logon" && action != "Logout" && action != "Heartbeat")
    return StatusOnly(404);
  ScriptedAnswer answer;
  answer.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
  // The last "&Sign=" splits the raw body: in "UserName=demo&Time=1&Sign=AB" it is at 20, so the
  // first 20 characters plus the secret are hashed and the text from 26, "AB", is compared. Sign
  // must therefore be the last field, and it is compared undecoded.
  const size_t sign = body.rfind("&Sign=");
  const auto form = ParseForm(body);
  std::string secret;
  {
    // The secret is copied so that the lock is released before Logon or Session takes it again;
    // the mutex is not recursive.
    const std::lock_guard guard(m_lock);
    secret = m_secret;
  }
  if (!form || sign == std::string::npos || secret.empty() ||
      !SameNoCase(Md5Hex(body.substr(0, sign) + secret), body.substr(sign + 6))) {
    answer.body = AuthReply(AuthCode::kBadSignature);
    return answer;
  }
  // Taken only after the signature check, so a badly signed post never reaches the fault switches.
  if (m_faults.Take(0) == AuthFault::kBusy) {
    answer.body = AuthReply(AuthCode::kBusy);
    return answer;
  }
  if (action == "Logon") {
    std::string session, token;
    const AuthCode code = Logon(*form, session, token);
    answer.body = AuthReply(code, session, token);
  } else {
    answer.body = AuthReply(Session(*form, action == "Logout"));
  }
  return answer;
}

// Locks m_lock itself, so the caller must not hold it. The session and token are set only once the
// user has been accepted.
AuthCode AuthService::Logon(const Query& form, std::string& session, std::string& token) {
  const std::string name = FormField(form, "UserName");
  const std::string hash = FormField(form, "PasswordHash");
  const std::string given = FormField(form, "Token");
  if (name.empty() || FormField(form, "Time").empty() || (hash.empty() && given.empty()))
    return AuthCode::kBadRequest;
  const DemoUser* user = FindUser(name);
  if (!user)
    return AuthCode::kUnknownUser;
  const std::lock_guard guard(m_lock);
  // The map holds digests, not tokens, so the given token is hashed for the lookup.
  const auto issued = given.empty() ? m_tokens.end() : m_tokens.find(Sha256Hex(given));
  // A token counts only for the user it was issued to. One that fails is no refusal by itself: the
  // password hash sent with it is still compared.
  const bool byToken = issued != m_tokens.end() && issued->second == name;
  if (!byToken && !SameNoCase(hash, Md5Hex(user->password)))
    return AuthCode::kWrongPassword;
  // Tested after the credentials, so a wrong password for an expired account answers
  // kWrongPassword.
  if (user->expired)
    return AuthCode::kExpired;
  session = RandomHex();
  // A logon by token gets the same token back and leaves the token map alone. A logon by password
  // adds a new token beside the user's earlier ones, which stay valid.
  token = byToken ? given : RandomHex();
  if (session.empty() || token.empty())
    return AuthCode::kBusy;
  m_sessions[name] = session;
  if (!byToken) {
    m_tokens[Sha256Hex(token)] = name;
    KeepTokens();
  }
  return AuthCode::kOk;
}

void AuthService::KeepTokens() const {
  // A token the file missed still serves until the service restarts.
  if (!m_dataFolder.empty())
    WriteAuthTokens(m_dataFolder, m_tokens);
}

AuthCode AuthService::Session(const Query& form, bool logout) {
  const std::string name = FormField(form, "UserName");
  const std::string session = FormField(form, "Session");
  if (name.empty() || session.empty() || FormField(form, "Time").empty())
    return AuthCode::kBadRequest;
  const std::lock_guard guard(m_lock);
  const auto found = m_sessions.find(name);
  // No session, a kicked one and one replaced by a newer logon all end here with the same code.
  if (found == m_sessions.end() || found->second != session)
    return AuthCode::kLoggedOff;
  if (logout) {
    // With the session gone, a repeated logout answers kLoggedOff and is not recorded twice.
    m_sessions.erase(found);
    m_loggedOut.push_back(name);
  }
  return AuthCode::kOk;
}

// Leaves the tokens alone, so a kicked user can log on again with a remembered one.
void AuthService::Kick(const std::string& user) {
  const std::lock_guard guard(m_lock);
  m_sessions.erase(user);
}

void AuthService::SetFault(AuthFault fault, int times) { m_faults.Set(0, fault, times); }

void AuthService::Clear() {
  m_faults.Clear();
  const std::lock_guard guard(m_lock);
  m_sessions.clear();
  m_tokens.clear();
  // Must follow the clearing of m_tokens: the empty map makes WriteAuthTokens remove the file.
  KeepTokens();
  m_loggedOut.clear();
}

std::vector<std::string> AuthService::LoggedOut() const {
  const std::lock_guard guard(m_lock);
  return m_loggedOut;
}

bool ControlAuth(const Query& query, AuthService& service, std::string& error) {
  static const std::pair<const char*, AuthFault> kNames[] = {{"none", AuthFault::kNone}, {"busy", AuthFault::kBusy}};
  return ControlFaults<AuthFault>(
      query, kNames, 0, service.m_faults, [&service] { service.Clear(); },
      [&service](const std::string& name, const std::string& value, Changes& changes) {
        if (name != "kick" || value.empty())
          return false;
        // The kick is queued rather than done here. The lambda copies the value, as the reference
        // may not outlive this call, but it refers to the service, which must still exist when it
        // runs.
        changes.push_back([&service, value] { service.Kick(value); });
        return true;
      },
      error);
}

}  // namespace Qn::Services
