#pragma once
// The quote displays' colours: up to 10 schemes of 17 fixed colours, a
// built-in black-background scheme, and the scheme in use; stored in the
// INI section "HQColor".
#include <vector>

#include "platform/base/CString.h"
#include "platform/gui/WinDef.h"

struct HQColorScheme {
  CString name = u"黑背景";
  COLORREF BK = RGB(0, 0, 0);
  COLORREF Border = RGB(160, 0, 0);
  COLORREF Axis = RGB(100, 0, 0);
  COLORREF Up = RGB(255, 85, 82);
  COLORREF Down = RGB(0, 252, 248);
  COLORREF Equal = RGB(255, 255, 255);
  COLORREF Text1 = RGB(255, 255, 255);
  COLORREF Text2 = RGB(255, 255, 0);
  COLORREF Text3 = RGB(0, 252, 248);
  COLORREF Text4 = RGB(255, 153, 51);
  COLORREF Serial1 = RGB(255, 255, 255);
  COLORREF Serial2 = RGB(1, 254, 254);
  COLORREF Serial3 = RGB(255, 255, 0);
  COLORREF Serial4 = RGB(0, 255, 0);
  COLORREF Serial5 = RGB(255, 0, 0);
  COLORREF Serial6 = RGB(255, 0, 255);
  COLORREF Serial7 = RGB(204, 204, 204);
};

class HQColor {
 public:
  static constexpr int kMaxSchemes = 10;

  // Built on first use with the built-in scheme in use.
  static HQColor* GetInstance();

  // False, changing nothing, unless "SchemeCount" is 1 to 10; a missing
  // colour keeps the built-in value; "Cur" is clamped.
  bool Load(const CString& iniFile);
  bool Save(const CString& iniFile) const;
  // Clamps the index; writes "Cur" at once when a file is named (even when
  // unchanged). Answers whether the index changed; false without schemes.
  bool SetCur(int index, const CString& iniFile);
  int GetCur() const { return m_current; }
  int GetSchemeCount() const { return static_cast<int>(m_schemes.size()); }

  COLORREF BK() const { return Cur().BK; }
  COLORREF Border() const { return Cur().Border; }
  COLORREF Axis() const { return Cur().Axis; }
  COLORREF Up() const { return Cur().Up; }
  COLORREF Down() const { return Cur().Down; }
  COLORREF Equal() const { return Cur().Equal; }
  COLORREF Text1() const { return Cur().Text1; }
  COLORREF Text2() const { return Cur().Text2; }
  COLORREF Text3() const { return Cur().Text3; }
  COLORREF Text4() const { return Cur().Text4; }
  COLORREF Serial1() const { return Cur().Serial1; }
  COLORREF Serial2() const { return Cur().Serial2; }
  COLORREF Serial3() const { return Cur().Serial3; }
  COLORREF Serial4() const { return Cur().Serial4; }
  COLORREF Serial5() const { return Cur().Serial5; }
  COLORREF Serial6() const { return Cur().Serial6; }
  COLORREF Serial7() const { return Cur().Serial7; }

  HQColor() = default;

 private:
  const HQColorScheme& Cur() const { return m_schemes[static_cast<size_t>(m_current)]; }

  std::vector<HQColorScheme> m_schemes{HQColorScheme()};
  int32_t m_current = 0;
};
