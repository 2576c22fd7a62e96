/*
 * Gives RECT value-style methods, some working on the edges directly and others handing the object
 * to the free function of the same name. Edges are stored as given: swapped ones make Width or
 * Height negative until NormalizeRect is called. The set operations write their result into this
 * object.
 */
#pragma once
// CRect: a RECT with the rectangle arithmetic of Rect.h.
#include <utility>

#include "platform/gui/Rect.h"
#include "platform/mfc/CPoint.h"
#include "platform/mfc/CSize.h"

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division truncates towards zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  bool IsRectEmpty() const { return ::IsRectEmpty(this) != 0; }
  // Stricter than IsRectEmpty: 5, 5, 5, 5 is empty but not null.
  bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  bool PtInRect(POINT p) const { return ::PtInRect(this, p) != 0; }
  bool EqualRect(const RECT* r) const { return ::EqualRect(this, r) != 0; }

  void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
  void SetRectEmpty() { *this = CRect(); }
  void CopyRect(const RECT* r) { *this = *r; }
  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  void OffsetRect(POINT p) { ::OffsetRect(this, p.x, p.y); }
  void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
  void InflateRect(int l, int t, int r, int b) {
    // Each argument pushes its own edge outwards: 10, 10, 20, 20 inflated by 1, 2, 3, 4 becomes 9,
    // 8, 23, 24.
    left -= l;
    top -= t;
    right += r;
    bottom += b;
  }
  void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  // Shifts by the distance from the present corner, so the size is kept.
  void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
  bool IntersectRect(const RECT* a, const RECT* b) { return ::IntersectRect(this, a, b) != 0; }
  bool UnionRect(const RECT* a, const RECT* b) { return ::UnionRect(this, a, b) != 0; }
  bool SubtractRect(const RECT* a, const RECT* b) { return ::SubtractRect(this, a, b) != 0; }

  // The pointer is to the object itself, so a callee writes straight into this rectangle.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
  bool operator==(const RECT& r) const { return ::EqualRect(this, &r) != 0; }
  bool operator!=(const RECT& r) const { return !(*this == r); }
  // The object is both operand and destination, which relies on the free function accepting the
  // same rectangle for both.
  CRect& operator&=(const RECT& r) {
    ::IntersectRect(this, this, &r);
    return *this;
  }
  CRect& operator|=(const RECT& r) {
    ::UnionRect(this, this, &r);
    return *this;
  }
};
