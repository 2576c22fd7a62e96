// The toolkit's resources, drawn by our own code.
#include "widgets/draw/WidgetsResource.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/gui/Resource.h"
#include "platform/gui/gdi/GdiDraw.h"

namespace {

HBITMAP Checker() {
  std::array<uint32_t, 64> pixels{};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = (x + y) % 2 == 0 ? 0x00C0C0C0u : 0x00FFFFFFu;
  return CreateBitmap(8, 8, 1, 32, pixels.data());
}

template <bool kPlus>
HBITMAP BoxGlyph() {
  constexpr int kSide = 16;
  std::array<uint32_t, kSide * kSide> pixels{};
  pixels.fill(0x00FFFFFFu);
  const auto put = [&](int x, int y, uint32_t colour) { pixels[static_cast<size_t>(y * kSide + x)] = colour; };
  for (int i = 3; i <= 11; ++i) {
    put(i, 3, 0x00808080u);
    put(i, 11, 0x00808080u);
    put(3, i, 0x00808080u);
    put(11, i, 0x00808080u);
  }
  for (int i = 5; i <= 9; ++i) {
    put(i, 7, 0);
    if (kPlus) put(7, i, 0);
  }
  return CreateBitmap(kSide, kSide, 1, 32, pixels.data());
}

// The hand as rectangles: the raised index finger from the top-left corner,
// three folded fingers, the palm.
constexpr RECT kHandParts[] = {{0, 0, 6, 16}, {6, 8, 10, 16}, {10, 9, 14, 16}, {14, 10, 18, 16}, {0, 15, 18, 27}};

// The AND mask (black where the hand is) above the XOR image (white inside
// the hand, so its one-pixel outline shows black).
CursorImage Hand() {
  HBITMAP masks = CreateBitmap(32, 64, 1, 1, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, masks);
  const RECT andPart = {0, 0, 32, 32};
  const RECT xorPart = {0, 32, 32, 64};
  FillRect(dc, &andPart, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FillRect(dc, &xorPart, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  for (const RECT& part : kHandParts) {
    FillRect(dc, &part, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const RECT inside = {part.left + 1, part.top + 33, part.right - 1, part.bottom + 31};
    FillRect(dc, &inside, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  return {masks, POINT{0, 0}};
}

}  // namespace

HINSTANCE WidgetsResourceHandle() {
  static const HINSTANCE module = [] {
    HINSTANCE handle = RegisterResourceModule("Widgets");
    RegisterBitmapResource(handle, IDB_WIDGETS_CHECKER, Checker);
    RegisterBitmapResource(handle, IDB_WIDGETS_EXPAND, BoxGlyph<true>);
    RegisterBitmapResource(handle, IDB_WIDGETS_COLLAPSE, BoxGlyph<false>);
    RegisterCursorResource(handle, IDC_WIDGETS_HAND, Hand);
    return handle;
  }();
  return module;
}
