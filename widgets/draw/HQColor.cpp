/*
 * Keeps a process-wide list of colour schemes for the quote displays and moves it to and from one
 * INI section. Load and Save walk the same table of key names and member pointers, so a colour
 * added there is both read and written. The list starts with one scheme and Load accepts only a
 * count of at least 1, so the index in use has a scheme to point at; Load and SetCur both clamp
 * it.
 */
#include "widgets/draw/HQColor.h"

#include <algorithm>
#include <utility>

#include "widgets/draw/IniText.h"

namespace {

constexpr const char16_t* kSection = u"HQColor";

// The stored colours in key order.
constexpr std::pair<const char16_t*, COLORREF HQColorScheme::*> kColors[] = {
    {u"BK", &HQColorScheme::BK},           {u"Border", &HQColorScheme::Border},   {u"Axis", &HQColorScheme::Axis},
    {u"Up", &HQColorScheme::Up},           {u"Down", &HQColorScheme::Down},       {u"Equal", &HQColorScheme::Equal},
    {u"Text1", &HQColorScheme::Text1},     {u"Text2", &HQColorScheme::Text2},     {u"Text3", &HQColorScheme::Text3},
    {u"Text4", &HQColorScheme::Text4},     {u"Serial1", &HQColorScheme::Serial1}, {u"Serial2", &HQColorScheme::Serial2},
    {u"Serial3", &HQColorScheme::Serial3}, {u"Serial4", &HQColorScheme::Serial4}, {u"Serial5", &HQColorScheme::Serial5},
    {u"Serial6", &HQColorScheme::Serial6}, {u"Serial7", &HQColorScheme::Serial7},
};

// Scheme 2's "Up" is stored as "U2_Up"; indices start at 0.
CString SchemeKey(int index, const char16_t* name) {
  CString key;
  key.Format(u"U%d_%s", index, name);
  return key;
}

}  // namespace

HQColor* HQColor::GetInstance() {
  static HQColor instance;
  return &instance;
}

bool HQColor::Load(const CString& iniFile) {
  // The default 999 lies above kMaxSchemes, so a missing count fails the same test as a bad one,
  // before the old schemes are cleared.
  const int count = ReadIniInt(iniFile, kSection, u"SchemeCount", 999);
  if (count <= 0 || count > kMaxSchemes) return false;
  m_schemes.clear();
  for (int i = 0; i < count; ++i) {
    // Starts from the built-in values, which then serve as the defaults of the reads below.
    HQColorScheme scheme;
    const CString name = ReadIniText(iniFile, kSection, SchemeKey(i, u"SchemeName"), 200);
    if (!name.IsEmpty()) scheme.name = name;
    for (const auto& [key, member] : kColors)
      scheme.*member = static_cast<COLORREF>(
          ReadIniInt(iniFile, kSection, SchemeKey(i, key), static_cast<int>(scheme.*member)));
    m_schemes.push_back(scheme);
  }
  m_current = std::clamp(ReadIniInt(iniFile, kSection, u"Cur", 0), 0, count - 1);
  return true;
}

bool HQColor::Save(const CString& iniFile) const {
  if (!WriteIniInt(iniFile, kSection, u"SchemeCount", GetSchemeCount())) return false;
  WriteIniInt(iniFile, kSection, u"Cur", m_current);
  for (int i = 0; i < GetSchemeCount(); ++i) {
    const HQColorScheme& scheme = m_schemes[static_cast<size_t>(i)];
    WriteIniText(iniFile, kSection, SchemeKey(i, u"SchemeName"), scheme.name);
    for (const auto& [key, member] : kColors)
      WriteIniInt(iniFile, kSection, SchemeKey(i, key), static_cast<int>(scheme.*member));
  }
  return true;
}

bool HQColor::SetCur(int index, const CString& iniFile) {
  if (m_schemes.empty()) return false;
  const int clamped = std::clamp(index, 0, GetSchemeCount() - 1);
  // Compares the clamped index: with 3 schemes and 2 in use, asking for 9 answers false.
  const bool changed = clamped != m_current;
  m_current = clamped;
  if (!iniFile.IsEmpty()) WriteIniInt(iniFile, kSection, u"Cur", m_current);
  return changed;
}
