#pragma once
// Pictures for the drawing tests: where ink lands on a memory bitmap.
#include <string>
#include <vector>

#include "platform/gui/tests/MemoryBitmap.h"
#include "platform/mfc/CDC.h"

namespace drawtest {

// The rows of a picture: '#' where the pixel is not the paper colour.
inline std::vector<std::string> Picture(const MemoryBitmap& bmp, int width, int height, COLORREF paper) {
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) row += bmp.At(x, y) == paper ? '.' : '#';
    rows.push_back(row);
  }
  return rows;
}

// The smallest rectangle holding every pixel that is not the paper colour
// (empty when there is none).
inline RECT InkBox(const MemoryBitmap& bmp, int width, int height, COLORREF paper) {
  RECT box = {width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (bmp.At(x, y) != paper) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box.left < box.right ? box : RECT{};
}

inline CDC* Cdc(const MemoryBitmap& bmp) { return CDC::FromHandle(bmp); }

}  // namespace drawtest
