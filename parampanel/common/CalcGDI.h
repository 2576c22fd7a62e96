#pragma once
// The one font ("宋体", height -12) in which every calculation window draws
// and which it hands to its child controls; made on first use, deleted at
// process exit.
#include "platform/mfc/CGdiObject.h"

// The background of the calculation windows' panels.
inline constexpr COLORREF kCalcPanelColor = RGB(212, 208, 200);

class CalcGDI {
 public:
  // The shared font; callers never delete it.
  static CFont* Font();

  CalcGDI(const CalcGDI&) = delete;
  // Shares the font pointer, makes no new font.
  CalcGDI& operator=(const CalcGDI& other) = default;
  ~CalcGDI();

 protected:
  static CalcGDI* _GetInstance();

 private:
  CalcGDI();

  CFont* m_font;
};
