#pragma once
// The registry of colour groups by name, with "Grid" and "HQ" built in, and
// its INI storage (section "QnColors", then each group under its name).
#include <map>

#include "widgets/draw/ColorGroup.h"

class QnColors {
 public:
  // Built on first use; destroyed at process exit.
  static QnColors* GetInstance();
  // The group of that name (case counts), or an empty group.
  static ColorGroup* GetColorGroup(const CString& name);
  static ColorGroup* GridColors() { return GetColorGroup(u"Grid"); }
  static ColorGroup* HQColors() { return GetColorGroup(u"HQ"); }

  // Groups stored in the file replace those of their names; groups it does
  // not hold, or a file that holds no registry, leave what is here.
  void LoadFromIni(const CString& iniFile);
  bool SaveToIni(const CString& iniFile) const;

  QnColors();

 private:
  std::map<CString, ColorGroup> m_groups;
  ColorGroup m_empty;
};
