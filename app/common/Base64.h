#pragma once
// Base64 (RFC 4648, with padding) of the program's settings and replies.
#include <optional>
#include <string>
#include <string_view>

namespace Qn::App {

std::string EncodeBase64(std::string_view bytes);
// Blanks and line ends are skipped; nullopt for any other stray character,
// a character after the padding, or a cut-off last group.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace Qn::App
