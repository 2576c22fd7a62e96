// Regions of shapes other than rectangles, built row by row: a pixel belongs
// to the shape when its centre does, as the filled shapes are painted.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gui/gdi/Region.h"

namespace {

// One row's spans, given as rectangles one pixel high.
HRGN RegionOfRows(const std::vector<RECT>& rows) {
  std::vector<char> bytes(sizeof(RGNDATAHEADER) + rows.size() * sizeof(RECT));
  RGNDATAHEADER header{sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(rows.size()),
                       static_cast<DWORD>(rows.size() * sizeof(RECT)), {}};
  std::copy_n(reinterpret_cast<const char*>(&header), sizeof(header), bytes.data());
  if (!rows.empty())
    std::copy_n(reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(RECT),
                bytes.data() + sizeof(RGNDATAHEADER));
  return ExtCreateRegion(nullptr, static_cast<DWORD>(bytes.size()), reinterpret_cast<const RGNDATA*>(bytes.data()));
}

// The first pixel whose centre lies at or right of x.
int FirstPixelFrom(double x) { return static_cast<int>(std::ceil(x - 0.5)); }

}  // namespace

HRGN CreatePolygonRgn(const POINT* points, int count, int mode) {
  if (!points || count < 3) return nullptr;
  const auto [low, high] = std::minmax_element(points, points + count, [](const POINT& a, const POINT& b) {
    return a.y < b.y;
  });
  std::vector<RECT> rows;
  struct Crossing {
    double x;
    int direction;
  };
  std::vector<Crossing> crossings;
  for (int y = low->y; y < high->y; ++y) {
    const double centre = y + 0.5;
    crossings.clear();
    for (int i = 0; i < count; ++i) {
      const POINT& a = points[i];
      const POINT& b = points[(i + 1) % count];
      if ((a.y <= centre) == (b.y <= centre)) continue;
      const double x = a.x + (centre - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
      crossings.push_back({x, b.y > a.y ? 1 : -1});
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].direction;
      const bool inside = mode == WINDING ? winding != 0 : i % 2 == 0;
      if (!inside) continue;
      const int left = FirstPixelFrom(crossings[i].x);
      const int right = FirstPixelFrom(crossings[i + 1].x);
      if (left < right) rows.push_back({left, y, right, y + 1});
    }
  }
  return RegionOfRows(rows);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const double rx = std::min(std::abs(width), right - left) / 2.0;
  const double ry = std::min(std::abs(height), bottom - top) / 2.0;
  if (rx <= 0 || ry <= 0) return CreateRectRgn(left, top, right, bottom);
  std::vector<RECT> rows;
  for (int y = top; y < bottom; ++y) {
    // How far the row's centre lies inside a corner's ellipse band.
    const double centre = y + 0.5;
    const double dy = std::max({top + ry - centre, centre - (bottom - ry), 0.0});
    const double half = dy >= ry ? 0.0 : rx * std::sqrt(1.0 - (dy / ry) * (dy / ry));
    const int l = FirstPixelFrom(left + rx - half);
    const int r = FirstPixelFrom(right - rx + half);
    if (l < r) rows.push_back({l, y, r, y + 1});
  }
  return RegionOfRows(rows);
}
