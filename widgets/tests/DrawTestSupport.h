#pragma once
// Pictures for the drawing tests: where ink lands on a memory bitmap.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/CString.h"

#include "platform/gui/Paint.h"
#include "platform/gui/tests/MemoryBitmap.h"
#include "platform/mfc/CDC.h"

namespace drawtest {

// The colour of the blank bitmaps the tests draw on.
constexpr COLORREF kPaper = RGB(255, 255, 255);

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

// The smallest rectangle within region holding every pixel that passes
// `ink` (empty when none does).
template <class Ink>
RECT InkBoxWhere(const MemoryBitmap& bmp, const RECT& region, Ink ink) {
  RECT box = {region.right, region.bottom, region.left, region.top};
  for (int y = region.top; y < region.bottom; ++y)
    for (int x = region.left; x < region.right; ++x)
      if (ink(bmp.At(x, y))) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box.left < box.right ? box : RECT{};
}

// The smallest rectangle holding every pixel that is not the paper colour
// (empty when there is none).
inline RECT InkBox(const MemoryBitmap& bmp, int width, int height, COLORREF paper) {
  return InkBoxWhere(bmp, RECT{0, 0, width, height}, [paper](COLORREF c) { return c != paper; });
}

// A pixel of a shown window after it painted itself again.
inline COLORREF PaintedPixel(HWND hwnd, int x, int y) {
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
  HDC dc = GetDC(hwnd);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return c;
}

inline CDC* Cdc(const MemoryBitmap& bmp) { return CDC::FromHandle(bmp); }

// A fresh folder for the files a test writes, removed with the object.
class TempFolder {
 public:
  explicit TempFolder(const char* name)
      : m_path(std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_path);
  }
  ~TempFolder() { std::filesystem::remove_all(m_path); }
  const std::filesystem::path& Path() const { return m_path; }
  CString File(const char* name) const { return CString((m_path / name).u16string()); }

 private:
  std::filesystem::path m_path;
};

}  // namespace drawtest
