/*
 * Turns the map of token digests to users into lines of text and back, and reads or replaces the
 * file that holds them. Parsing is all or nothing: one bad line discards every token, and
 * ReadAuthTokens then returns an empty map. Each write rebuilds the file from the whole map.
 */
#include "services/AuthTokenFile.h"

#include <filesystem>
#include <system_error>

#include "services/FileStore.h"

namespace Qn::Services {

namespace {

constexpr std::string_view kHeader = "QnAuthTokens 1\n";
constexpr size_t kDigestSize = 64;
constexpr size_t kMaxUserSize = 64;

bool IsDigest(std::string_view text) {
  if (text.size() != kDigestSize)
    return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
      return false;
  return true;
}

bool IsUser(std::string_view text) {
  if (text.empty() || text.size() > kMaxUserSize)
    return false;
  for (const char c : text)
    if (c <= ' ' || c > '~')
      return false;
  return true;
}

std::filesystem::path FilePath(const std::string& dataFolder) {
  return std::filesystem::path(dataFolder) / kAuthTokenFile;
}

}  // namespace

std::string AuthTokenFileBytes(const AuthTokens& tokens) {
  std::string bytes(kHeader);
  for (const auto& [digest, user] : tokens)
    bytes += digest + ' ' + user + '\n';
  return bytes;
}

std::optional<AuthTokens> ParseAuthTokenFile(std::string_view bytes) {
  if (bytes.size() > kMaxAuthTokenFileBytes || !bytes.starts_with(kHeader))
    return std::nullopt;
  bytes.remove_prefix(kHeader.size());
  AuthTokens tokens;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    if (end == std::string_view::npos)
      return std::nullopt;  // a cut line
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    const size_t space = line.find(' ');
    if (space == std::string_view::npos)
      return std::nullopt;
    const std::string_view digest = line.substr(0, space);
    const std::string_view user = line.substr(space + 1);
    // The line was split at its first space, so a second space lands in the user and fails IsUser.
    // A repeated digest makes emplace report false and also refuses the file.
    if (!IsDigest(digest) || !IsUser(user) || !tokens.emplace(digest, user).second)
      return std::nullopt;
  }
  return tokens;
}

AuthTokens ReadAuthTokens(const std::string& dataFolder) {
  // One byte over the limit is requested so that an oversized file fails the parser's size test
  // instead of passing as a cut one.
  const auto bytes = ReadFileHead(FilePath(dataFolder), kMaxAuthTokenFileBytes + 1);
  if (!bytes)
    return {};
  return ParseAuthTokenFile(*bytes).value_or(AuthTokens());
}

bool WriteAuthTokens(const std::string& dataFolder, const AuthTokens& tokens) {
  if (tokens.empty()) {
    std::error_code error;
    // Removing a file that does not exist sets no error, so clearing twice still succeeds.
    std::filesystem::remove(FilePath(dataFolder), error);
    return !error;
  }
  return WriteWholeFile(FilePath(dataFolder), AuthTokenFileBytes(tokens));
}

}  // namespace Qn::Services
