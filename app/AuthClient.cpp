#include "app/AuthClient.h"

#include <openssl/evp.h>

#include <array>
#include <charconv>

#include "app/HttpClient.h"
#include "app/common/INI4AllUsers.h"
#include "app/common/Logger.h"
#include "app/common/TransferStatistics.h"
#include "platform/base/Clock.h"
#include "platform/base/TextConvert.h"

namespace Qn::App {

namespace {

std::string UrlEncode(std::string_view text) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kDigits[byte >> 4];
      out += kDigits[byte & 15];
    }
  }
  return out;
}

// The text of the one element of that name; none when it is missing, repeated
// or holds anything but letters and digits, or is longer than `limit`.
std::optional<std::string_view> Element(std::string_view xml, std::string_view name, size_t limit) {
  const std::string open = "<" + std::string(name) + ">";
  const std::string close = "</" + std::string(name) + ">";
  const size_t start = xml.find(open);
  if (start == std::string_view::npos || xml.find(open, start + 1) != std::string_view::npos)
    return std::nullopt;
  const size_t from = start + open.size();
  const size_t end = xml.find(close, from);
  if (end == std::string_view::npos || end - from > limit)
    return std::nullopt;
  const std::string_view text = xml.substr(from, end - from);
  for (const char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
      return std::nullopt;
  return text;
}

std::optional<int32_t> ParsedNumber(std::optional<std::string_view> text) {
  int32_t value = 0;
  if (!text || text->empty())
    return std::nullopt;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size())
    return std::nullopt;
  return value;
}

std::string Now() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return ToUtf8(FormatString(u"%.4d%.2d%.2d%.2d%.2d%.2d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond)
                    .View());
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr) != 1)
    return {};
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned int i = 0; i < size; ++i) {
    text += kDigits[digest[i] >> 4];
    text += kDigits[digest[i] & 15];
  }
  return text;
}

std::optional<AuthReply> ParseAuthReply(std::string_view xml) {
  if (xml.size() > kMaxReplyBytes)
    return std::nullopt;
  const size_t start = xml.find("<AuthResult>");
  const size_t end = xml.rfind("</AuthResult>");
  if (start == std::string_view::npos || end == std::string_view::npos || end < start)
    return std::nullopt;
  const std::string_view body = xml.substr(start, end - start);
  AuthReply reply;
  const auto code = ParsedNumber(Element(body, "Code", 4));
  if (!code)
    return std::nullopt;
  reply.code = *code;
  if (reply.code != 0)
    return reply;
  // A logon's answer names the session; a heartbeat's and a logout's name nothing.
  if (body.find("<Session>") == std::string_view::npos)
    return reply;
  const auto session = Element(body, "Session", 64);
  const auto token = Element(body, "Token", 64);
  const auto netId = ParsedNumber(Element(body, "NetId", 9));
  const auto bankId = ParsedNumber(Element(body, "BankId", 9));
  if (!session || session->empty() || !netId || !bankId || *netId < 0 || *netId > 99)
    return std::nullopt;
  reply.session = *session;
  reply.token = token.value_or("");
  reply.netId = *netId;
  reply.bankId = *bankId;
  return reply;
}

CString AuthMessage(AuthResult result) {
  switch (result) {
    case AuthResult::kOk: return u"";
    case AuthResult::kWrongPassword: return u"密码错误，请重新输入。";
    case AuthResult::kUnknownUser: return u"用户名不存在。";
    case AuthResult::kExpired: return u"您的账户已过期，请联系客服。";
    case AuthResult::kBadSignature: return u"认证请求的签名无效，请检查认证设置。";
    case AuthResult::kLoggedOff: return u"您的账户已在别处登录或已被注销，请重新登录。";
    case AuthResult::kBusy: return u"认证服务器忙，请稍后再试。";
    case AuthResult::kBadRequest: return u"认证请求不完整。";
    case AuthResult::kNoSecret: return u"未设置认证密钥（AllUsers.INI 的 [Authentication] SignKey）。";
    case AuthResult::kNoAddress: return u"服务器列表中没有认证服务器的地址。";
    case AuthResult::kNetwork: return u"无法连接认证服务器，请检查网络设置。";
    case AuthResult::kBadReply: return u"认证服务器的应答无法识别。";
    case AuthResult::kProxyAccount:
      return FormatString(u"位于 %s 的代理服务器要求用户名和密码。\r\n请在“代理设置”选项卡中填写正确的用户名和密码。",
                          INI4AllUsers::GetInstance()->ReadLastUsedProxy().host.GetString());
  }
  return u"认证失败。";
}

AuthClient::AuthClient(const CString& address, const CString& secret, int timeoutMs)
    : m_address(ToUtf8(address.View())), m_secret(ToUtf8(secret.View())), m_timeoutMs(timeoutMs) {
  if (!m_address.empty() && m_address.back() != '/')
    m_address += '/';
}

std::string AuthClient::SignedForm(std::initializer_list<std::pair<const char*, std::string>> fields) const {
  std::string form;
  for (const auto& [name, value] : fields)
    form += (form.empty() ? "" : "&") + std::string(name) + "=" + UrlEncode(value);
  return form + "&Sign=" + Md5Hex(form + m_secret);
}

AuthResult AuthClient::Post(const char* action, const std::string& form, AuthReply& reply) {
  if (m_secret.empty())
    return AuthResult::kNoSecret;
  if (m_address.empty())
    return AuthResult::kNoAddress;
  HttpReply answer;
  if (!HttpExchange(m_address + action, &form, m_timeoutMs, kMaxReplyBytes, answer)) {
    Logger::GetInstance()->Error(u"认证请求 %s 失败：%s", FromUtf8(action).GetString(),
                                 FromUtf8(answer.error).GetString());
    if (answer.status == 407)
      return AuthResult::kProxyAccount;
    return answer.status == 0 && answer.error.find("larger") == std::string::npos ? AuthResult::kNetwork
                                                                                    : AuthResult::kBadReply;
  }
  if (std::string_view(action) == "Logon")
    LogTransferStatistics(u"用户身份认证", static_cast<uint32_t>(answer.bytesSent), static_cast<uint32_t>(answer.sendingMs),
                          static_cast<uint32_t>(answer.bytesReceived), static_cast<uint32_t>(answer.receivingMs));
  const auto parsed = ParseAuthReply(answer.body);
  if (!parsed || parsed->code < 0 || parsed->code > static_cast<int>(AuthResult::kBadRequest)) {
    Logger::GetInstance()->Error(u"认证请求 %s 的应答无法识别", FromUtf8(action).GetString());
    return AuthResult::kBadReply;
  }
  reply = *parsed;
  return static_cast<AuthResult>(reply.code);
}

AuthResult AuthClient::Logon(const CString& user, const CString& password, const std::string& token,
                             AuthSession& session) {
  const std::string name = ToUtf8(user.View());
  const std::string form =
      password.IsEmpty()
          ? SignedForm({{"UserName", name}, {"Token", token}, {"Time", Now()}})
          : SignedForm({{"UserName", name}, {"PasswordHash", Md5Hex(ToUtf8(password.View()))}, {"Time", Now()}});
  AuthReply reply;
  const AuthResult result = Post("Logon", form, reply);
  if (result != AuthResult::kOk)
    return result;
  if (reply.session.empty()) {
    Logger::GetInstance()->Error(u"登录应答没有会话");
    return AuthResult::kBadReply;
  }
  session = {user, reply.session, reply.token, reply.netId, reply.bankId};
  return result;
}

AuthResult AuthClient::SessionPost(const char* action, const AuthSession& session) {
  AuthReply reply;
  return Post(action,
              SignedForm({{"UserName", ToUtf8(session.user.View())}, {"Session", session.session}, {"Time", Now()}}),
              reply);
}

AuthResult AuthClient::Heartbeat(const AuthSession& session) { return SessionPost("Heartbeat", session); }

AuthResult AuthClient::Logout(const AuthSession& session) { return SessionPost("Logout", session); }

}  // namespace Qn::App
