#pragma once
// The stand-in's reading of the terminal's program settings ("AllUsers.INI",
// UTF-16LE with a byte-order mark), so that both sides take the shared
// secret of the authentication service from the same setting; and its
// setting of keys in such files that the terminal also writes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qn::Services {

inline constexpr const char* kAuthSection = "Authentication";
inline constexpr const char* kSignKeyName = "SignKey";

// The value (UTF-8, trimmed) of the key in the section, names in any case;
// none when the file cannot be read, is not UTF-16LE with its mark, or has no
// such key.
std::optional<std::string> ReadUnicodeIniValue(const std::string& file, const std::string& section,
                                               const std::string& key);
// The same of a file's bytes.
std::optional<std::string> UnicodeIniValue(std::string_view bytes, const std::string& section, const std::string& key);

struct IniValue {
  std::string section;
  std::string key;
  std::string value;  // UTF-8, one line
};

// The bytes of such a file with the values set: the first line of a key in
// its section (names in any case) is replaced, a missing key follows its
// section's head, a missing section comes at the end with its key; every
// other line stays. Bytes without the mark count as an empty file. Lines end
// in CR LF.
std::string WithUnicodeIniValues(std::string_view bytes, const std::vector<IniValue>& values);

}  // namespace Qn::Services
