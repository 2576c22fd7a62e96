/*
 * Extends POINT with comparison and arithmetic by coordinate, adding no data of its own. The
 * in-place operators go through Offset; the others leave the object alone and build a new point.
 */
#pragma once
// CPoint: a POINT with arithmetic.
#include "platform/gui/WinDef.h"

class CSize;

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x0, int y0) : POINT{x0, y0} {}
  // Not explicit, so a plain POINT converts wherever a CPoint is expected.
  CPoint(POINT p) : POINT(p) {}
  // A point packed in a message parameter (x low, y high, signed).
  explicit CPoint(LPARAM packed) : POINT{GET_X_LPARAM(packed), GET_Y_LPARAM(packed)} {}

  void Offset(int dx, int dy) {
    x += dx;
    y += dy;
  }
  bool operator==(const POINT& p) const { return x == p.x && y == p.y; }
  bool operator!=(const POINT& p) const { return !(*this == p); }
  CPoint operator+(const POINT& p) const { return CPoint(x + p.x, y + p.y); }
  CPoint operator-(const POINT& p) const { return CPoint(x - p.x, y - p.y); }
  CPoint operator-() const { return CPoint(-x, -y); }
  CPoint& operator+=(const POINT& p) {
    Offset(p.x, p.y);
    return *this;
  }
  CPoint& operator-=(const POINT& p) {
    // Subtracts by offsetting the other way: (10, 5) less (3, 7) gives (7, -2).
    Offset(-p.x, -p.y);
    return *this;
  }
};
