#pragma once
// Pictures the stand-in draws itself and hands out as BMP files: a canvas of
// RGB pixels with a few filled shapes, encoded as an uncompressed 24-bit
// BMP (the 14-byte file header, a 40-byte info header, bottom-up rows
// padded to four bytes; little-endian).
#include <cstdint>
#include <string>
#include <vector>

namespace Qn::Services {

struct BmpColour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
};

class BmpCanvas {
 public:
  // Every pixel starts in the background colour.
  BmpCanvas(int width, int height, BmpColour background);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // Points outside the canvas are left out of every shape.
  void FillRect(int left, int top, int right, int bottom, BmpColour colour);
  // A border `thickness` pixels wide just inside the rectangle.
  void Frame(int left, int top, int right, int bottom, int thickness, BmpColour colour);
  // The ellipse inside the rectangle.
  void FillEllipse(int left, int top, int right, int bottom, BmpColour colour);
  // The triangle of the three points, edges included.
  void FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, BmpColour colour);
  // A line `thickness` pixels wide from one point to the other.
  void Line(int x1, int y1, int x2, int y2, int thickness, BmpColour colour);
  BmpColour At(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }

  // The 24-bit BMP file of the canvas.
  std::string EncodeBmp() const;

 private:
  void Put(int x, int y, BmpColour colour);

  int m_width;
  int m_height;
  std::vector<BmpColour> m_pixels;  // top-down rows
};

}  // namespace Qn::Services
