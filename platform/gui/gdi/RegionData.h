#pragma once
// The pixel set behind an HRGN, the update region of a window and the clip
// of a device context: a value type over a banded rectangle list.
#include <cairo.h>

#include "platform/gui/WinDef.h"

// Larger than any surface, small enough that its size fits in an int.
constexpr RECT kWholePlane = {-0x20000000, -0x20000000, 0x20000000, 0x20000000};

class RegionData {
 public:
  RegionData();
  explicit RegionData(const RECT& rect);
  RegionData(const RegionData& other);
  RegionData(RegionData&& other) noexcept;
  RegionData& operator=(const RegionData& other);
  RegionData& operator=(RegionData&& other) noexcept;
  ~RegionData();

  bool IsEmpty() const;
  RECT Box() const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Kind() const;
  int RectCount() const;
  RECT RectAt(int index) const;
  bool Contains(int x, int y) const;
  bool Touches(const RECT& rect) const;
  bool operator==(const RegionData& other) const;

  void Clear();
  void Union(const RegionData& other);
  void Union(const RECT& rect);
  void Intersect(const RegionData& other);
  void Intersect(const RECT& rect);
  void Subtract(const RegionData& other);
  void Subtract(const RECT& rect);
  void Xor(const RegionData& other);
  void Offset(int dx, int dy);

  // Calls f(RECT) for each rectangle of the region cut to bound.
  template <class F>
  void ForEachIn(const RECT& bound, F&& f) const {
    const int n = RectCount();
    for (int i = 0; i < n; ++i) {
      RECT r = RectAt(i);
      if (r.left < bound.left) r.left = bound.left;
      if (r.top < bound.top) r.top = bound.top;
      if (r.right > bound.right) r.right = bound.right;
      if (r.bottom > bound.bottom) r.bottom = bound.bottom;
      if (r.left < r.right && r.top < r.bottom) f(r);
    }
  }

 private:
  cairo_region_t* m_region;
};
