#include "portfolio/windows/PortfolioBitmaps.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/gui/Resource.h"
#include "platform/gui/gdi/GdiDraw.h"

namespace Qn::AM::UI {

namespace portfoliobitmaps {

constexpr int kWidth = 3 * kTreeImageSide;
constexpr uint32_t kMask = 0x00FF00FFu;
constexpr uint32_t kOutline = 0x00806020u;
constexpr uint32_t kFolder = 0x00F0C850u;
constexpr uint32_t kFolderOpen = 0x00F8E090u;
constexpr uint32_t kPaper = 0x00FFFFFFu;
constexpr uint32_t kLines = 0x004060A0u;

using Strip = std::array<uint32_t, static_cast<size_t>(kWidth * kTreeImageSide)>;

// A filled rectangle with a one-pixel outline, in image `image` of the strip.
void Box(Strip& pixels, int image, int left, int top, int right, int bottom, uint32_t fill) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const bool edge = x == left || x == right || y == top || y == bottom;
      pixels[static_cast<size_t>(y * kWidth + image * kTreeImageSide + x)] = edge ? kOutline : fill;
    }
}

HBITMAP TreeImages() {
  Strip pixels;
  pixels.fill(kMask);
  // 0: an open folder, its front leaf tilted down.
  Box(pixels, 0, 1, 3, 6, 5, kFolder);
  Box(pixels, 0, 1, 5, 13, 13, kFolder);
  Box(pixels, 0, 3, 8, 15, 13, kFolderOpen);
  // 1: a closed folder.
  Box(pixels, 1, 1, 3, 6, 5, kFolder);
  Box(pixels, 1, 1, 5, 14, 13, kFolder);
  // 2: a sheet with lines of text.
  Box(pixels, 2, 3, 1, 12, 14, kPaper);
  for (int y = 4; y <= 11; y += 2)
    for (int x = 5; x <= 10; ++x) pixels[static_cast<size_t>(y * kWidth + 2 * kTreeImageSide + x)] = kLines;
  return CreateBitmap(kWidth, kTreeImageSide, 1, 32, pixels.data());
}

}  // namespace portfoliobitmaps

void RegisterPortfolioBitmaps(HINSTANCE module) {
  RegisterBitmapResource(module, IDB_AM_TREE, portfoliobitmaps::TreeImages);
}

}  // namespace Qn::AM::UI
