// Colour groups, their schemes and their INI storage.
#include "widgets/draw/ColorGroup.h"

#include "platform/base/PrivateProfile.h"
#include "widgets/draw/IniText.h"

// The bound is the colour list, not the role list, so a group loaded with roles but no scheme
// answers 0 for each of them. A negative index arrives as a huge UINT and fails the same test.
COLORREF ColorGroup::GetColor(UINT index) const { return index < m_colors.size() ? m_colors[index] : 0; }

COLORREF ColorGroup::GetColor(CString roleName) const {
  const auto found = m_roleIndex.find(roleName);
  return found == m_roleIndex.end() ? 0 : GetColor(found->second);
}

bool ColorGroup::GetSchemeColors(const CString& scheme, std::vector<COLORREF>& out) const {
  const auto found = m_schemes.find(scheme);
  if (found == m_schemes.end()) return false;
  // Written only after the lookup succeeds; UseScheme passes m_colors as out and relies on this to
  // keep its colours on a miss.
  out = found->second;
  return true;
}

bool ColorGroup::UseScheme(const CString& scheme) { return GetSchemeColors(scheme, m_colors); }

void ColorGroup::InitBuiltIn(const CString& name, const std::vector<std::pair<CString, COLORREF>>& roles) {
  m_name = name;
  m_roleNames.clear();
  m_roleIndex.clear();
  std::vector<COLORREF> colors;
  for (const auto& [role, color] : roles) {
    // The size before push_back is the position the name is about to take, so the first role gets
    // 0. For a repeated role emplace keeps the first index, while name and colour are still
    // appended, which keeps both lists aligned.
    m_roleIndex.emplace(role, static_cast<uint32_t>(m_roleNames.size()));
    m_roleNames.push_back(role);
    colors.push_back(color);
  }
  m_schemes.emplace(u"default", colors);
  UseScheme(u"default");
}

bool ColorGroup::SaveToIni(const CString& iniFile, const CString& prefix) const {
  CString def;
  def.Format(u"%s_color_def", prefix.GetString());
  WriteIniText(iniFile, def, u"group_name", m_name);
  WriteIniInt(iniFile, def, u"color_count", GetColorCount());
  for (int n = 1; n <= GetColorCount(); ++n)
    WriteIniText(iniFile, def, NumberedKey(u"color_name_%d", n), m_roleNames[n - 1]);
  WriteIniInt(iniFile, def, u"scheme_count", static_cast<int>(m_schemes.size()));
  int m = 0;
  // The map runs in name order, so a scheme's number follows the sorted names and can shift when
  // schemes are added; the name is therefore stored inside the section.
  for (const auto& [name, colors] : m_schemes) {
    CString section;
    section.Format(u"%s_scheme_%d", prefix.GetString(), ++m);
    WriteIniText(iniFile, section, u"scheme_name", name);
    for (size_t k = 0; k < colors.size(); ++k)
      WriteIniInt(iniFile, section, NumberedKey(u"color_%d", static_cast<int>(k + 1)), static_cast<int>(colors[k]));
  }
  return true;
}

void ColorGroup::LoadFromIni(const CString& iniFile, const CString& prefix) {
  CString def;
  def.Format(u"%s_color_def", prefix.GetString());
  // A group that was never stored keeps its roles and colours.
  if (!HasIniKey(iniFile, def, u"color_count")) return;
  m_roleNames.clear();
  m_roleIndex.clear();
  m_colors.clear();
  m_schemes.clear();
  m_name = ReadIniText(iniFile, def, u"group_name");
  const int count = ReadIniInt(iniFile, def, u"color_count", 0);
  for (int n = 1; n <= count; ++n) {
    const CString role = ReadIniText(iniFile, def, NumberedKey(u"color_name_%d", n));
    m_roleIndex.emplace(role, static_cast<uint32_t>(n - 1));
    m_roleNames.push_back(role);
  }
  const int schemes = ReadIniInt(iniFile, def, u"scheme_count", 0);
  for (int m = 1; m <= schemes; ++m) {
    CString section;
    section.Format(u"%s_scheme_%d", prefix.GetString(), m);
    std::vector<COLORREF> colors;
    // One colour is read per role whatever the section holds: a missing key gives 0, and the mask
    // drops the top byte, so a stored -1 becomes 0x00FFFFFF.
    for (int k = 1; k <= count; ++k)
      colors.push_back(static_cast<COLORREF>(ReadIniInt(iniFile, section, NumberedKey(u"color_%d", k), 0)) &
                       0x00FFFFFF);
    m_schemes.emplace(ReadIniText(iniFile, section, u"scheme_name"), std::move(colors));
  }
  // The first in name order, not section 1: with "b" in section 1 and "a" in section 2, "a" is
  // used.
  if (!m_schemes.empty()) m_colors = m_schemes.begin()->second;
}

// The list order fixes the numeric index: index 6 is the seventh entry, the grid line's RGB(128,
// 128, 128).
void GridColorGroup::Init() {
  InitBuiltIn(u"Grid", {{u"工作区背景", RGB(255, 255, 255)},
                        {u"固定区背景", RGB(237, 237, 237)},
                        {u"锁定区背景", RGB(237, 237, 237)},
                        {u"活动区背景", RGB(255, 255, 255)},
                        {u"选择区背景", RGB(169, 178, 202)},
                        {u"表格文字", RGB(0, 0, 0)},
                        {u"表格线", RGB(128, 128, 128)},
                        {u"锁定线", RGB(91, 91, 91)}});
}

void HQColorGroup::Init() {
  InitBuiltIn(u"HQ", {{u"背景", RGB(0, 0, 0)},
                      {u"涨", RGB(255, 85, 82)},
                      {u"跌", RGB(0, 252, 248)},
                      {u"平", RGB(255, 255, 255)},
                      {u"指标线1", RGB(255, 255, 0)},
                      {u"指标线2", RGB(0, 252, 248)},
                      {u"指标线3", RGB(255, 255, 255)},
                      {u"指标线4", RGB(146, 39, 143)},
                      {u"标题文字", RGB(255, 255, 0)},
                      {u"标签文字", RGB(255, 255, 255)}});
}
