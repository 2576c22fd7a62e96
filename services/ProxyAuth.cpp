#include "services/ProxyAuth.h"

#include <cstdint>
#include <string_view>

#include "services/Base64.h"
#include "services/Text.h"

namespace Qn::Services {

namespace {

constexpr std::string_view kSignature{"NTLMSSP\0", 8};
constexpr uint32_t kNegotiateUnicode = 0x00000001;
constexpr uint32_t kNegotiateNtlm = 0x00000200;
constexpr uint32_t kNegotiateAlwaysSign = 0x00008000;

uint32_t Read32(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i)
    value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return value;
}

void Append32(std::string& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes += static_cast<char>(value >> (8 * i) & 0xFF);
}

// The message type of a decoded NTLM message, 0 when it is none.
uint32_t MessageType(std::string_view message) {
  return message.size() >= 12 && message.substr(0, 8) == kSignature ? Read32(message, 8) : 0;
}

// The challenge: signature, type 2, an empty target name, flags, a fixed
// server challenge and an empty context.
std::string ChallengeMessage() {
  std::string message(kSignature);
  Append32(message, 2);
  Append32(message, 0);   // target name: length and capacity
  Append32(message, 40);  // its offset, the end of the message
  Append32(message, kNegotiateUnicode | kNegotiateNtlm | kNegotiateAlwaysSign);
  message += std::string_view("\x01\x23\x45\x67\x89\xAB\xCD\xEF", 8);
  message += std::string(8, '\0');
  return message;
}

// A text field of an authenticate message (its length, capacity and offset
// at `at`), in 8-bit form; nothing when it lies outside the message.
std::optional<std::string> MessageField(std::string_view message, size_t at, bool unicode) {
  const size_t length = Read32(message, at) & 0xFFFF;
  const size_t offset = Read32(message, at + 4);
  if (offset > message.size() || length > message.size() - offset)
    return std::nullopt;
  const std::string_view raw = message.substr(offset, length);
  if (!unicode)
    return std::string(raw);
  std::string text;
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    if (raw[i + 1] != 0)
      return std::nullopt;  // the accounts of the tests are ASCII
    text += raw[i];
  }
  return text;
}

// Whether an authenticate message (type 3) names the account.
bool NamesAccount(std::string_view message, const std::string& account) {
  if (message.size() < 64)
    return false;
  const bool unicode = Read32(message, 60) & kNegotiateUnicode;
  const auto domain = MessageField(message, 28, unicode);
  const auto user = MessageField(message, 36, unicode);
  if (!domain || !user)
    return false;
  const size_t slash = account.find('\\');
  const std::string expectedDomain = slash == std::string::npos ? "" : account.substr(0, slash);
  const std::string expectedUser = slash == std::string::npos ? account : account.substr(slash + 1);
  return SameNoCase(*domain, expectedDomain) && SameNoCase(*user, expectedUser);
}

std::optional<std::string> NtlmChallenge(const ProxyAccount& account, const std::string& authorization) {
  constexpr std::string_view kScheme = "NTLM ";
  if (authorization.rfind(kScheme, 0) != 0)
    return "NTLM";
  const auto message = Base64Decode(std::string_view(authorization).substr(kScheme.size()));
  if (!message)
    return "NTLM";
  switch (MessageType(*message)) {
    case 1:
      return "NTLM " + Base64Encode(ChallengeMessage());
    case 3:
      if (NamesAccount(*message, account.user))
        return std::nullopt;
      return "NTLM";
    default:
      return "NTLM";
  }
}

}  // namespace

std::optional<std::string> ProxyChallenge(const ProxyAccount& account, const std::string& authorization) {
  switch (account.scheme) {
    case ProxyAuth::kNone:
      return std::nullopt;
    case ProxyAuth::kBasic:
      if (authorization == "Basic " + Base64Encode(account.user + ":" + account.password))
        return std::nullopt;
      return "Basic realm=\"qn\"";
    case ProxyAuth::kNtlm:
      return NtlmChallenge(account, authorization);
  }
  return std::nullopt;
}

}  // namespace Qn::Services
