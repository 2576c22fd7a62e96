/*
 * Keeps named colour groups in a sorted map and moves them to and from an INI file. Saving writes
 * the count, the numbered names and then the groups; loading follows the same numbering from 1 and
 * merges the result into the map at the end.
 */
#include "widgets/draw/QnColors.h"

#include "widgets/draw/IniText.h"

QnColors::QnColors() {
  m_groups.emplace(u"Grid", GridColorGroup());
  m_groups.emplace(u"HQ", HQColorGroup());
}

QnColors* QnColors::GetInstance() {
  static QnColors instance;
  return &instance;
}

ColorGroup* QnColors::GetColorGroup(const CString& name) {
  QnColors* colors = GetInstance();
  const auto found = colors->m_groups.find(name);
  // Unknown names all share the one m_empty, so a change made through that pointer shows up for
  // each of them.
  return found == colors->m_groups.end() ? &colors->m_empty : &found->second;
}

bool QnColors::SaveToIni(const CString& iniFile) const {
  WriteIniInt(iniFile, u"QnColors", u"group_count", static_cast<int>(m_groups.size()));
  int n = 0;
  for (const auto& [name, group] : m_groups)
    WriteIniText(iniFile, u"QnColors", NumberedKey(u"group_name_%d", ++n), name);
  for (const auto& [name, group] : m_groups) group.SaveToIni(iniFile, name);
  return true;
}

void QnColors::LoadFromIni(const CString& iniFile) {
  if (!HasIniKey(iniFile, u"QnColors", u"group_count")) return;
  const int count = ReadIniInt(iniFile, u"QnColors", u"group_count", 0);
  std::map<CString, ColorGroup> loaded;
  for (int n = 1; n <= count; ++n) {
    const CString name = ReadIniText(iniFile, u"QnColors", NumberedKey(u"group_name_%d", n));
    // If the file lists a name twice, the first entry counts.
    if (loaded.contains(name)) continue;
    // A listed group without sections keeps the one held.
    const auto held = m_groups.find(name);
    ColorGroup group = held == m_groups.end() ? ColorGroup() : held->second;
    group.LoadFromIni(iniFile, name);
    loaded.emplace(name, std::move(group));
  }
  // Assigning to an existing entry keeps its map node, so pointers handed out by GetColorGroup
  // stay valid and see the new colours.
  for (auto& [name, group] : loaded) m_groups.insert_or_assign(name, std::move(group));
}
