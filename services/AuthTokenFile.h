#pragma once
// The file that keeps the authentication service's remember-me tokens over
// a restart: kAuthTokenFile in the data folder, hidden so that it is no
// start-up file. The data folder is served, so the file holds a digest of
// each token (Sha256Hex), never the token. It is text:
//
//   QnAuthTokens 1\n
//   <digest> <user>\n   (one line per token, digests in ascending order)
//
// A digest is 64 uppercase hexadecimal digits; a user 1 to 64 printable
// ASCII characters without a space. No expiry: a token lasts until the
// service's tokens are cleared.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Qn::Services {

inline constexpr char kAuthTokenFile[] = ".auth-tokens";
inline constexpr size_t kMaxAuthTokenFileBytes = 1 << 20;

using AuthTokens = std::map<std::string, std::string>;  // token digest -> user

std::string AuthTokenFileBytes(const AuthTokens& tokens);
// The file's tokens; none for anything else (a damaged or foreign file,
// one over kMaxAuthTokenFileBytes).
std::optional<AuthTokens> ParseAuthTokenFile(std::string_view bytes);

// The tokens kept in the folder; none when the file is missing or unreadable.
AuthTokens ReadAuthTokens(const std::string& dataFolder);
// Replaces the file at once (no reader sees half of it); without tokens it
// is removed. False when it cannot.
bool WriteAuthTokens(const std::string& dataFolder, const AuthTokens& tokens);

}  // namespace Qn::Services
