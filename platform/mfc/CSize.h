/*
 * Extends SIZE with comparison and arithmetic by component, adding no data of its own.
 */
#pragma once
// CSize: a SIZE with arithmetic.
#include "platform/gui/WinDef.h"

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int cx0, int cy0) : SIZE{cx0, cy0} {}
  CSize(SIZE s) : SIZE(s) {}

  bool operator==(const SIZE& s) const { return cx == s.cx && cy == s.cy; }
  bool operator!=(const SIZE& s) const { return !(*this == s); }
  CSize operator+(const SIZE& s) const { return CSize(cx + s.cx, cy + s.cy); }
  // Nothing is clamped: (3, 4) less (5, 1) gives (-2, 3).
  CSize operator-(const SIZE& s) const { return CSize(cx - s.cx, cy - s.cy); }
};
