#include "widgets/layout/SplitCursors.h"

#include <array>
#include <cstdint>

#include "platform/gui/Resource.h"
#include "platform/gui/gdi/Gdi.h"
#include "widgets/draw/WidgetsResource.h"

namespace Qn::UI {

namespace {

constexpr int kSize = 32;
using Grid = std::array<std::array<bool, kSize>, kSize>;

// Two bars across the drag with a double-headed arrow through them, drawn
// for a left-right drag; the stacked cursor is its mirror over the diagonal.
Grid SideBySideShape() {
  Grid g{};
  for (int y = 8; y < 24; ++y) g[y][13] = g[y][14] = g[y][17] = g[y][18] = true;
  for (int x = 4; x < 28; ++x) g[15][x] = g[16][x] = true;
  for (int k = 1; k < 5; ++k) {
    for (int y = 15 - k; y <= 16 + k; ++y) g[y][4 + k] = g[y][27 - k] = true;
  }
  return g;
}

// Black shape with a white outline: the AND mask clears both, the XOR image
// sets the outline. Rows are 4 bytes, most significant bit first.
CursorImage Draw(bool transposed) {
  const Grid shape = SideBySideShape();
  const auto at = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= kSize || y >= kSize) return false;
    return transposed ? shape[x][y] : shape[y][x];
  };
  std::array<uint8_t, kSize * 2 * 4> bits{};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      bool outline = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) outline = outline || at(x + dx, y + dy);
      const bool body = at(x, y);
      outline = outline && !body;
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
      if (!body && !outline) bits[y * 4 + x / 8] |= bit;  // transparent
      if (outline) bits[(kSize + y) * 4 + x / 8] |= bit;  // white
    }
  }
  return {::CreateBitmap(kSize, kSize * 2, 1, 1, bits.data()), POINT{15, 15}};
}

CursorImage SideBySide() { return Draw(false); }
CursorImage Stacked() { return Draw(true); }

}  // namespace

HINSTANCE LayoutResourceHandle() {
  static const HINSTANCE module = [] {
    HINSTANCE handle = WidgetsResourceHandle();
    RegisterCursorResource(handle, kCursorSideBySide, SideBySide);
    RegisterCursorResource(handle, kCursorStacked, Stacked);
    return handle;
  }();
  return module;
}

}  // namespace Qn::UI
