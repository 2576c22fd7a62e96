/*
 * Draws simple filled shapes into a pixel array in memory and encodes it as a 24-bit uncompressed
 * BMP. The shapes reach the array through Put, which drops points outside the canvas, so callers
 * may draw partly or wholly off it. Rows are stored top first and are turned over only when
 * encoded.
 */
#include "services/BmpPicture.h"

#include <algorithm>
#include <cstdlib>

#include "services/LittleEndian.h"

namespace Qn::Services {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr int32_t kPixelsPerMetre = 3780;  // 96 pixels an inch

// Twice the signed area of the triangle (a, b, p): which side of a-b p lies on.
int64_t Side(int ax, int ay, int bx, int by, int px, int py) {
  // The first factor of each product is widened so that the multiplication is done in 64 bits.
  return static_cast<int64_t>(bx - ax) * (py - ay) - static_cast<int64_t>(by - ay) * (px - ax);
}

}  // namespace

// A size below 1 becomes 1, so there is at least one pixel. The array is sized from m_width and
// m_height, which must therefore be declared before m_pixels.
BmpCanvas::BmpCanvas(int width, int height, BmpColour background)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_pixels(static_cast<size_t>(m_width) * m_height, background) {}

void BmpCanvas::Put(int x, int y, BmpColour colour) {
  if (x >= 0 && y >= 0 && x < m_width && y < m_height)
    m_pixels[static_cast<size_t>(y) * m_width + x] = colour;
}

// Right and bottom are exclusive, and a reversed rectangle paints nothing. Clipping the loop
// bounds avoids walking over points that Put would drop.
void BmpCanvas::FillRect(int left, int top, int right, int bottom, BmpColour colour) {
  for (int y = std::max(top, 0); y < std::min(bottom, m_height); ++y)
    for (int x = std::max(left, 0); x < std::min(right, m_width); ++x)
      Put(x, y, colour);
}

// The four strips lie inside the rectangle and overlap at the corners.
void BmpCanvas::Frame(int left, int top, int right, int bottom, int thickness, BmpColour colour) {
  FillRect(left, top, right, top + thickness, colour);
  FillRect(left, bottom - thickness, right, bottom, colour);
  FillRect(left, top, left + thickness, bottom, colour);
  FillRect(right - thickness, top, right, bottom, colour);
}

void BmpCanvas::FillEllipse(int left, int top, int right, int bottom, BmpColour colour) {
  const double cx = (left + right) / 2.0;
  const double cy = (top + bottom) / 2.0;
  const double rx = (right - left) / 2.0;
  const double ry = (bottom - top) / 2.0;
  // An empty or reversed box would otherwise divide by zero or paint from negative radii.
  if (rx <= 0 || ry <= 0)
    return;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      // Tests the pixel's centre. In a 4 by 4 box at 0, pixel (0, 0) gives 0.75² + 0.75² = 1.125
      // and stays out, while (1, 0) gives 0.0625 + 0.5625 = 0.625 and is painted.
      const double dx = (x + 0.5 - cx) / rx;
      const double dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0)
        Put(x, y, colour);
    }
}

void BmpCanvas::FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, BmpColour colour) {
  const int left = std::min({x1, x2, x3});
  const int right = std::max({x1, x2, x3});
  const int top = std::min({y1, y2, y3});
  const int bottom = std::max({y1, y2, y3});
  // Unlike in FillRect the last row and column are included, so the corner points themselves are
  // painted.
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const int64_t a = Side(x1, y1, x2, y2, x, y);
      const int64_t b = Side(x2, y2, x3, y3, x, y);
      const int64_t c = Side(x3, y3, x1, y1, x, y);
      // Accepting either sign lets the corners come in either turning direction; a zero means the
      // point is on an edge line.
      if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0))
        Put(x, y, colour);
    }
}

void BmpCanvas::Line(int x1, int y1, int x2, int y2, int thickness, BmpColour colour) {
  // One step per pixel of the longer axis leaves no gaps, and the minimum of 1 keeps a line of a
  // single point from dividing by zero.
  const int steps = std::max({std::abs(x2 - x1), std::abs(y2 - y1), 1});
  const int half = thickness / 2;
  for (int i = 0; i <= steps; ++i) {
    const int x = x1 + (x2 - x1) * i / steps;
    const int y = y1 + (y2 - y1) * i / steps;
    // Stamps a square around the point: thickness 3 covers x - 1 to x + 1, thickness 2 covers x -
    // 1 and x.
    FillRect(x - half, y - half, x - half + thickness, y - half + thickness, colour);
  }
}

std::string BmpCanvas::EncodeBmp() const {
  // Each row is rounded up to a multiple of 4 bytes, as BMP requires: 5 pixels take 15 bytes, and
  // (15 + 3) / 4 * 4 = 16.
  const uint32_t rowSize = (static_cast<uint32_t>(m_width) * 3 + 3) / 4 * 4;
  const uint32_t pixelBytes = rowSize * static_cast<uint32_t>(m_height);
  std::string bmp = "BM";
  AppendLittleEndian(bmp, kFileHeaderSize + kInfoHeaderSize + pixelBytes);
  AppendLittleEndian(bmp, uint32_t{0});  // two reserved words
  // The offset of the pixels, 54, since they follow the two headers directly.
  AppendLittleEndian(bmp, kFileHeaderSize + kInfoHeaderSize);
  AppendLittleEndian(bmp, kInfoHeaderSize);
  AppendLittleEndian(bmp, static_cast<int32_t>(m_width));
  AppendLittleEndian(bmp, static_cast<int32_t>(m_height));  // positive: bottom-up rows
  AppendLittleEndian(bmp, uint16_t{1});                     // planes
  AppendLittleEndian(bmp, uint16_t{24});
  AppendLittleEndian(bmp, uint32_t{0});  // BI_RGB
  AppendLittleEndian(bmp, pixelBytes);
  AppendLittleEndian(bmp, kPixelsPerMetre);
  AppendLittleEndian(bmp, kPixelsPerMetre);
  AppendLittleEndian(bmp, uint32_t{0});  // colours used
  AppendLittleEndian(bmp, uint32_t{0});  // important colours
  bmp.reserve(bmp.size() + pixelBytes);
  // The last row goes first, to agree with the positive height in the header.
  for (int y = m_height - 1; y >= 0; --y) {
    for (int x = 0; x < m_width; ++x) {
      const BmpColour c = At(x, y);
      bmp += static_cast<char>(c.blue);
      bmp += static_cast<char>(c.green);
      bmp += static_cast<char>(c.red);
    }
    // Fills the row up to rowSize; nothing is added when the width is a multiple of 4.
    bmp.append(rowSize - static_cast<uint32_t>(m_width) * 3, '\0');
  }
  return bmp;
}

}  // namespace Qn::Services
