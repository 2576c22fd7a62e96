// HRGN objects over RegionData.
#include "platform/gui/gdi/Region.h"

#include <cstring>

#include "platform/gui/gdi/GdiData.h"
#include "platform/gui/Rect.h"

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto o = std::make_unique<GdiObject>();
  o->type = OBJ_REGION;
  RECT r = {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  o->region = RegionData(r);
  return static_cast<HRGN>(AddObject(std::move(o)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
  RegionData* region = FindRegion(rgn);
  if (!region) return FALSE;
  *region = RegionData(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
  return TRUE;
}

int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode) {
  RegionData* out = FindRegion(dst);
  const RegionData* a = FindRegion(src1);
  const RegionData* b = FindRegion(src2);
  if (!out || !a || (mode != RGN_COPY && !b)) return ERROR;
  RegionData result = *a;
  switch (mode) {
    case RGN_AND: result.Intersect(*b); break;
    case RGN_OR: result.Union(*b); break;
    case RGN_XOR: result.Xor(*b); break;
    case RGN_DIFF: result.Subtract(*b); break;
    case RGN_COPY: break;
    default: return ERROR;
  }
  *out = std::move(result);
  return out->Kind();
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  RegionData* region = FindRegion(rgn);
  if (!region) return ERROR;
  region->Offset(dx, dy);
  return region->Kind();
}

int GetRgnBox(HRGN rgn, LPRECT rect) {
  const RegionData* region = FindRegion(rgn);
  if (!region || !rect) return ERROR;
  *rect = region->Box();
  return region->Kind();
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  const RegionData* region = FindRegion(rgn);
  return region && region->Contains(x, y);
}

BOOL RectInRegion(HRGN rgn, const RECT* rect) {
  const RegionData* region = FindRegion(rgn);
  return region && rect && region->Touches(*rect);
}

BOOL EqualRgn(HRGN a, HRGN b) {
  const RegionData* ra = FindRegion(a);
  const RegionData* rb = FindRegion(b);
  return ra && rb && *ra == *rb;
}

HRGN ExtCreateRegion(const void* transform, DWORD size, const RGNDATA* data) {
  if (transform || !data || size < sizeof(RGNDATAHEADER) || data->rdh.dwSize < sizeof(RGNDATAHEADER) ||
      data->rdh.dwSize > size ||
      data->rdh.iType != RDH_RECTANGLES || data->rdh.nCount > (size - data->rdh.dwSize) / sizeof(RECT))
    return nullptr;
  const auto* bytes = reinterpret_cast<const char*>(data) + data->rdh.dwSize;
  RegionData region;
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    RECT r;
    std::memcpy(&r, bytes + i * sizeof(RECT), sizeof r);
    if (r.left < r.right && r.top < r.bottom) region.Union(r);
  }
  auto o = std::make_unique<GdiObject>();
  o->type = OBJ_REGION;
  o->region = std::move(region);
  return static_cast<HRGN>(AddObject(std::move(o)));
}

DWORD GetRegionData(HRGN rgn, DWORD size, RGNDATA* data) {
  const RegionData* region = FindRegion(rgn);
  if (!region) return 0;
  const DWORD count = static_cast<DWORD>(region->RectCount());
  const DWORD needed = sizeof(RGNDATAHEADER) + count * sizeof(RECT);
  if (!data) return needed;
  if (size < needed) return 0;
  data->rdh = {sizeof(RGNDATAHEADER), RDH_RECTANGLES, count, count * static_cast<DWORD>(sizeof(RECT)),
               region->IsEmpty() ? RECT{} : region->Box()};
  auto* bytes = reinterpret_cast<char*>(data) + sizeof(RGNDATAHEADER);
  for (DWORD i = 0; i < count; ++i) {
    const RECT r = region->RectAt(static_cast<int>(i));
    std::memcpy(bytes + i * sizeof(RECT), &r, sizeof r);
  }
  return needed;
}
