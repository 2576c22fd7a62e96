#pragma once
// The stand-in's reading of the terminal's program settings ("AllUsers.INI",
// UTF-16LE with a byte-order mark), so that both sides take the shared
// secret of the authentication service from the same setting.
#include <optional>
#include <string>

namespace Qn::Services {

inline constexpr const char* kAuthSection = "Authentication";
inline constexpr const char* kSignKeyName = "SignKey";

// The value (UTF-8, trimmed) of the key in the section, names in any case;
// none when the file cannot be read, is not UTF-16LE with its mark, or has no
// such key.
std::optional<std::string> ReadUnicodeIniValue(const std::string& file, const std::string& section,
                                               const std::string& key);

}  // namespace Qn::Services
