// Palettes on a true-colour screen: objects that keep their entries.
#include <algorithm>
#include <utility>

#include "platform/gui/gdi/DcData.h"

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (!palette || palette->palNumEntries == 0) return nullptr;
  auto o = std::make_unique<GdiObject>();
  o->type = OBJ_PAL;
  o->palette.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return static_cast<HPALETTE>(AddObject(std::move(o)));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
  DcData* dc = FindDc(hdc);
  if (!dc || !FindObject(palette, OBJ_PAL)) return nullptr;
  const HPALETTE previous = std::exchange(dc->state.palette, palette);
  return previous ? previous : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
}

UINT RealizePalette(HDC hdc) { return FindDc(hdc) ? 0 : GDI_ERROR; }

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  const GdiObject* o = FindObject(palette, OBJ_PAL);
  if (!o) return 0;
  const UINT size = static_cast<UINT>(o->palette.size());
  if (!entries) return size;
  if (start >= size) return 0;
  const UINT n = std::min(count, size - start);
  std::copy_n(o->palette.begin() + start, n, entries);
  return n;
}
