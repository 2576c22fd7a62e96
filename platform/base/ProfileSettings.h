#pragma once
// The values of one private-profile file by section and key, for reads that
// should not walk the file's lines. Built once from the parsed file.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/base/ProfileText.h"

class ProfileSettings {
 public:
  explicit ProfileSettings(const ProfileText& text);

  // The value of the key, or null when the section or key is missing. Names
  // match ignoring case and blanks around them; the first section of a name
  // and the first key of a name in it count, as when the file is edited.
  const std::u16string* Value(std::u16string_view section, std::u16string_view key) const;

 private:
  using Keys = std::unordered_map<std::u16string, std::u16string>;
  std::unordered_map<std::u16string, Keys> m_sections;  // by lower-case name
};
