#pragma once
// The records behind GDI handles. Handles are looked up under one lock; an
// object itself belongs to one thread at a time, as on Windows.
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/gui/gdi/Gdi.h"
#include "platform/gui/gdi/RegionData.h"
#include "platform/gui/gdi/Surface.h"

struct FontFace;  // the resolved font, made by the text code on first use

struct PenData {
  UINT style = PS_SOLID;  // with the PS_GEOMETRIC and cap/join bits
  int width = 1;
  COLORREF color = 0;
  bool extended = false;
  bool dcPen = false;  // DC_PEN: the colour comes from the DC
};

struct BrushData {
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  std::shared_ptr<Surface> pattern;  // a private copy of the bitmap's pixels
  int sysColor = -1;                 // a system colour brush
  bool dcBrush = false;              // DC_BRUSH: the colour comes from the DC
};

struct FontData {
  LOGFONT logFont{};
  std::shared_ptr<FontFace> face;
};

// Bytes in a row of a DIB (rows padded to 32 bits) and of a bitmap in the
// device-dependent layout (padded to 16 bits).
inline int DibStride(int width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }
inline int BitmapStride(int width, int bitCount) { return ((width * bitCount + 15) / 16) * 2; }

struct BitmapData {
  std::shared_ptr<Surface> surface;
  SIZE dimension{};  // SetBitmapDimensionEx's
  HDC selectedInto = nullptr;
  bool dibSection = false;
};

struct GdiObject {
  DWORD type = 0;  // OBJ_*
  bool stock = false;
  PenData pen;
  BrushData brush;
  FontData font;
  BitmapData bitmap;
  RegionData region;
  std::vector<PALETTEENTRY> palette;
};

struct GdiTable {
  std::mutex lock;
  std::unordered_map<HGDIOBJ, std::unique_ptr<GdiObject>> objects;
  uintptr_t next = 0x100000;
  HGDIOBJ stock[20] = {};
  HBITMAP defaultBitmap = nullptr;  // the 1 x 1 monochrome bitmap of a new memory DC
};

GdiTable& Gdi();
HGDIOBJ AddObject(std::unique_ptr<GdiObject> object);
// Null when the handle is not an object of that type (0: any type).
GdiObject* FindObject(HGDIOBJ handle, DWORD type = 0);
inline PenData* FindPen(HPEN h) { auto* o = FindObject(h, OBJ_PEN); return o ? &o->pen : nullptr; }
inline BrushData* FindBrush(HBRUSH h) { auto* o = FindObject(h, OBJ_BRUSH); return o ? &o->brush : nullptr; }
inline FontData* FindFont(HFONT h) { auto* o = FindObject(h, OBJ_FONT); return o ? &o->font : nullptr; }
inline BitmapData* FindBitmap(HBITMAP h) { auto* o = FindObject(h, OBJ_BITMAP); return o ? &o->bitmap : nullptr; }
inline RegionData* FindRegion(HRGN h) { auto* o = FindObject(h, OBJ_REGION); return o ? &o->region : nullptr; }
// A system colour index + 1 in place of a brush, as classes and FillRect accept.
HBRUSH ResolveBrushHandle(HBRUSH brush);
