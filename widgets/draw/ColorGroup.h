#pragma once
// Named colour sets. A group lists colour roles ("表格线", ...) with the
// current colour of each and named schemes giving one colour per role;
// switching scheme replaces every current colour at once. "Grid" and "HQ"
// are built in, each with the scheme "default". Absent roles and schemes
// answer colour 0 or false.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gui/WinDef.h"

class ColorGroup {
 public:
  ColorGroup() = default;
  explicit ColorGroup(const CString& name) : m_name(name) {}

  const CString& GetName() const { return m_name; }
  int GetColorCount() const { return static_cast<int>(m_roleNames.size()); }
  // 0 for an index or name that is not a role.
  COLORREF GetColor(UINT index) const;
  COLORREF GetColor(CString roleName) const;
  bool GetSchemeColors(const CString& scheme, std::vector<COLORREF>& out) const;
  // False, keeping the colours, when there is no such scheme.
  bool UseScheme(const CString& scheme);

  // Sections "<prefix>_color_def" and "<prefix>_scheme_<M>" through the
  // private-profile functions; the current colours are not stored.
  bool SaveToIni(const CString& iniFile, const CString& prefix) const;
  // Replaces roles and schemes with the stored ones; the current colours
  // become the first scheme's (by name). A file or group that is not stored
  // leaves the group as it is.
  void LoadFromIni(const CString& iniFile, const CString& prefix);

 protected:
  // Roles and the "default" scheme of a built-in group, then that scheme in use.
  void InitBuiltIn(const CString& name, const std::vector<std::pair<CString, COLORREF>>& roles);

 private:
  CString m_name;
  std::vector<CString> m_roleNames;
  std::vector<COLORREF> m_colors;
  std::map<CString, uint32_t> m_roleIndex;
  std::map<CString, std::vector<COLORREF>> m_schemes;
};

// The grid window's eight colours: work, fixed, locked, active and
// selection backgrounds, text, grid line, locked line.
class GridColorGroup : public ColorGroup {
 public:
  GridColorGroup() { Init(); }

 protected:
  explicit GridColorGroup(const CString&) { Init(); }
  void Init();
};

// Ten quote-chart colours: background, rising, falling, unchanged, four
// indicator lines, title and label text.
class HQColorGroup : public ColorGroup {
 public:
  HQColorGroup() { Init(); }

 protected:
  explicit HQColorGroup(const CString&) { Init(); }
  void Init();
};
