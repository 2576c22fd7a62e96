#pragma once
// Base64 (RFC 4648, with padding) for the authentication headers.
#include <optional>
#include <string>
#include <string_view>

namespace Qn::Services {

std::string Base64Encode(std::string_view bytes);
// Nothing for text that is not Base64.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace Qn::Services
