/*
 * Copies a parsed profile into nested hash maps under folded names; a lookup folds its arguments
 * the same way, so it costs two hash finds.
 */
#include "platform/base/ProfileSettings.h"

ProfileSettings::ProfileSettings(const ProfileText& text) {
  for (const ProfileText::Section& section : text.Sections()) {
    // A repeated header is skipped whole, so its keys are not merged into the first section.
    const auto [keys, first] = m_sections.try_emplace(ProfileText::MatchName(section.name));
    if (!first)
      continue;
    for (const auto& [key, value] : section.settings)
      keys->second.try_emplace(ProfileText::MatchName(key), value);
  }
}

const std::u16string* ProfileSettings::Value(std::u16string_view section, std::u16string_view key) const {
  const auto keys = m_sections.find(ProfileText::MatchName(section));
  if (keys == m_sections.end())
    return nullptr;
  const auto value = keys->second.find(ProfileText::MatchName(key));
  return value == keys->second.end() ? nullptr : &value->second;
}
