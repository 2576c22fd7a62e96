// Graphics modes, world transforms and drawing through them.
#include "platform/gui/gdi/WorldTransform.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/gui/gdi/DcData.h"

namespace {

bool IsIdentity(const XFORM& x) {
  return x.eM11 == 1 && x.eM12 == 0 && x.eM21 == 0 && x.eM22 == 1 && x.eDx == 0 && x.eDy == 0;
}

// A 32-bit top-down section selected into a new memory DC; freed on every path.
struct ScratchDc {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;

  ScratchDc(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    if (bitmap) previous = SelectObject(dc, bitmap);
  }
  ~ScratchDc() {
    if (previous) SelectObject(dc, previous);
    DeleteDC(dc);
    if (bitmap) DeleteObject(bitmap);
  }
  ScratchDc(const ScratchDc&) = delete;
  ScratchDc& operator=(const ScratchDc&) = delete;
};

}  // namespace

int SetGraphicsMode(HDC hdc, int mode) {
  DcData* dc = FindDc(hdc);
  if (!dc || (mode != GM_COMPATIBLE && mode != GM_ADVANCED)) return 0;
  if (mode == GM_COMPATIBLE && !IsIdentity(dc->state.world)) return 0;
  return std::exchange(dc->state.graphicsMode, mode);
}

int GetGraphicsMode(HDC hdc) {
  const DcData* dc = FindDc(hdc);
  return dc ? dc->state.graphicsMode : 0;
}

BOOL SetWorldTransform(HDC hdc, const XFORM* transform) {
  DcData* dc = FindDc(hdc);
  if (!dc || !transform || dc->state.graphicsMode != GM_ADVANCED) return FALSE;
  if (transform->eM11 * transform->eM22 - transform->eM12 * transform->eM21 == 0) return FALSE;
  dc->state.world = *transform;
  return TRUE;
}

BOOL GetWorldTransform(HDC hdc, XFORM* transform) {
  const DcData* dc = FindDc(hdc);
  if (!dc || !transform) return FALSE;
  *transform = dc->state.world;
  return TRUE;
}

bool HasWorldTransform(HDC hdc) {
  const DcData* dc = FindDc(hdc);
  return dc && dc->state.graphicsMode == GM_ADVANCED && !IsIdentity(dc->state.world);
}

BOOL DrawThroughTransform(HDC hdc, const RECT& area, const std::function<BOOL(HDC)>& draw) {
  DcData* dc = FindDc(hdc);
  const DrawTarget t = ResolveDc(hdc);
  if (!dc) return FALSE;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (!t || width <= 0 || height <= 0) return TRUE;
  ScratchDc scratch(width, height);
  DcData* m = FindDc(scratch.dc);
  const BitmapData* b = FindBitmap(scratch.bitmap);
  if (!m || !b) return FALSE;
  DcState state = dc->state;
  state.bitmap = scratch.bitmap;
  state.graphicsMode = GM_COMPATIBLE;
  state.world = kIdentityTransform;
  state.viewportOrigin = {0, 0};
  state.windowOrigin = {area.left, area.top};
  state.clip.reset();
  m->state = state;
  ++m->clipVersion;

  // Where each scratch pixel's centre lands on the target's surface (-1: outside its clip).
  Surface& scratchPixels = *b->surface;
  Surface& out = *t.surface;
  const XFORM& x = dc->state.world;
  const POINT shift = {dc->state.viewportOrigin.x - dc->state.windowOrigin.x,
                       dc->state.viewportOrigin.y - dc->state.windowOrigin.y};
  std::vector<ptrdiff_t> place(static_cast<size_t>(width) * height, -1);
  for (int v = 0; v < height; ++v) {
    for (int u = 0; u < width; ++u) {
      const double wx = area.left + u + 0.5;
      const double wy = area.top + v + 0.5;
      const int dx = static_cast<int>(std::floor(wx * x.eM11 + wy * x.eM21 + x.eDx)) + shift.x;
      const int dy = static_cast<int>(std::floor(wx * x.eM12 + wy * x.eM22 + x.eDy)) + shift.y;
      if (!t.clip->Contains(dx, dy)) continue;
      const int sx = dx + t.origin.x;
      const int sy = dy + t.origin.y;
      if (sx < 0 || sy < 0 || sx >= out.width || sy >= out.height) continue;
      place[static_cast<size_t>(v) * width + u] = (out.Row(sy) - out.bits) + sx;
      scratchPixels.Row(v)[u] = out.Row(sy)[sx];
    }
  }
  const BOOL result = draw(scratch.dc);
  dc->state.position = m->state.position;
  for (int v = 0; v < height; ++v)
    for (int u = 0; u < width; ++u)
      if (const ptrdiff_t at = place[static_cast<size_t>(v) * width + u]; at >= 0)
        out.bits[at] = out.Quantize(scratchPixels.Row(v)[u]);
  return result;
}
