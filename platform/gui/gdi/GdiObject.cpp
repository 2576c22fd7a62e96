// GDI objects: the handle table, stock objects, creation, deletion and
// description (GetObject).
#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

#include "platform/gui/gdi/GdiData.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/SystemMetrics.h"

namespace {

std::unique_ptr<GdiObject> MakeObject(DWORD type) {
  auto object = std::make_unique<GdiObject>();
  object->type = type;
  return object;
}

HGDIOBJ AddLocked(GdiTable& table, std::unique_ptr<GdiObject> object) {
  HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(table.next);
  table.next += 4;
  table.objects[handle] = std::move(object);
  return handle;
}

LOGFONT StockFont(LPCTSTR face) {
  LOGFONT lf{};
  lf.lfHeight = -12;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::copy_n(face, std::char_traits<char16_t>::length(face), lf.lfFaceName);
  return lf;
}

GdiTable* MakeTable() {
  auto* table = new GdiTable;
  const auto brush = [&](int index, UINT style, COLORREF color) {
    auto o = MakeObject(OBJ_BRUSH);
    o->stock = true;
    o->brush.style = style;
    o->brush.color = color;
    o->brush.dcBrush = index == DC_BRUSH;
    table->stock[index] = AddLocked(*table, std::move(o));
  };
  const auto pen = [&](int index, UINT style, COLORREF color) {
    auto o = MakeObject(OBJ_PEN);
    o->stock = true;
    o->pen.style = style;
    o->pen.color = color;
    o->pen.dcPen = index == DC_PEN;
    table->stock[index] = AddLocked(*table, std::move(o));
  };
  const auto font = [&](int index, LPCTSTR face) {
    auto o = MakeObject(OBJ_FONT);
    o->stock = true;
    o->font.logFont = StockFont(face);
    table->stock[index] = AddLocked(*table, std::move(o));
  };
  brush(WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255));
  brush(LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192));
  brush(GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128));
  brush(DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64));
  brush(BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0));
  brush(NULL_BRUSH, BS_NULL, 0);
  brush(DC_BRUSH, BS_SOLID, RGB(255, 255, 255));
  pen(WHITE_PEN, PS_SOLID, RGB(255, 255, 255));
  pen(BLACK_PEN, PS_SOLID, RGB(0, 0, 0));
  pen(NULL_PEN, PS_NULL, 0);
  pen(DC_PEN, PS_SOLID, RGB(0, 0, 0));
  for (int index : {ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT, DEFAULT_GUI_FONT}) font(index, u"宋体");
  for (int index : {OEM_FIXED_FONT, ANSI_FIXED_FONT, SYSTEM_FIXED_FONT}) font(index, u"Fixedsys");
  auto palette = MakeObject(OBJ_PAL);
  palette->stock = true;
  palette->palette = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  table->stock[DEFAULT_PALETTE] = AddLocked(*table, std::move(palette));
  auto bitmap = MakeObject(OBJ_BITMAP);
  bitmap->stock = true;
  bitmap->bitmap.surface = Surface::Create(1, 1, 1);
  bitmap->bitmap.surface->Fill(0x00FFFFFF);
  table->defaultBitmap = static_cast<HBITMAP>(AddLocked(*table, std::move(bitmap)));
  return table;
}

std::shared_ptr<Surface> CopySurface(const Surface& from) {
  auto copy = Surface::Create(from.width, from.height, from.bitsPerPixel);
  for (int y = 0; y < from.height; ++y) std::copy_n(from.Row(y), from.width, copy->Row(y));
  return copy;
}

// Reads rows in the device-dependent layout of CreateBitmap: top-down,
// each row padded to 16 bits.
void LoadBits(Surface& surface, const BYTE* bits) {
  const int bpp = surface.bitsPerPixel;
  const int rowBytes = BitmapStride(surface.width, bpp);
  for (int y = 0; y < surface.height; ++y) {
    const BYTE* row = bits + static_cast<ptrdiff_t>(y) * rowBytes;
    uint32_t* out = surface.Row(y);
    for (int x = 0; x < surface.width; ++x) {
      switch (bpp) {
        case 1: out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 0x00FFFFFFu : 0u; break;
        case 16: {
          const unsigned v = row[x * 2] | (row[x * 2 + 1] << 8);
          out[x] = surface.Encode(RGB(static_cast<BYTE>(((v >> 10) & 31) << 3), static_cast<BYTE>(((v >> 5) & 31) << 3),
                                      static_cast<BYTE>((v & 31) << 3)));
          break;
        }
        case 24: out[x] = row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16); break;
        default: out[x] = (row[x * 4] | (row[x * 4 + 1] << 8) | (row[x * 4 + 2] << 16)); break;
      }
    }
  }
}

int NormalDepth(UINT bitsPerPixel) {
  return bitsPerPixel == 1 || bitsPerPixel == 16 || bitsPerPixel == 24 ? static_cast<int>(bitsPerPixel) : 32;
}

}  // namespace

GdiTable& Gdi() {
  static GdiTable* table = MakeTable();
  return *table;
}

HGDIOBJ AddObject(std::unique_ptr<GdiObject> object) {
  GdiTable& table = Gdi();
  std::lock_guard<std::mutex> guard(table.lock);
  return AddLocked(table, std::move(object));
}

GdiObject* FindObject(HGDIOBJ handle, DWORD type) {
  GdiTable& table = Gdi();
  std::lock_guard<std::mutex> guard(table.lock);
  const auto it = table.objects.find(handle);
  if (it == table.objects.end() || (type && it->second->type != type)) return nullptr;
  return it->second.get();
}

HBRUSH ResolveBrushHandle(HBRUSH brush) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
  if (value >= 1 && value <= 31) return GetSysColorBrush(static_cast<int>(value) - 1);
  return brush;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  auto o = MakeObject(OBJ_PEN);
  UINT s = static_cast<UINT>(style) & PS_STYLE_MASK;
  // Wide cosmetic pens draw only solid lines.
  if (width > 1 && s != PS_NULL && s != PS_INSIDEFRAME) s = PS_SOLID;
  o->pen.style = s;
  o->pen.width = std::max(width, 1);
  o->pen.color = color;
  return static_cast<HPEN>(AddObject(std::move(o)));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD, const DWORD*) {
  if (!brush) return nullptr;
  auto o = MakeObject(OBJ_PEN);
  o->pen.style = style;
  o->pen.width = (style & PS_TYPE_MASK) == PS_GEOMETRIC ? std::max<int>(static_cast<int>(width), 1) : 1;
  o->pen.color = brush->lbColor;
  o->pen.extended = true;
  return static_cast<HPEN>(AddObject(std::move(o)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto o = MakeObject(OBJ_BRUSH);
  o->brush.color = color;
  return static_cast<HBRUSH>(AddObject(std::move(o)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  auto o = MakeObject(OBJ_BRUSH);
  o->brush.style = BS_HATCHED;
  o->brush.hatch = hatch;
  o->brush.color = color;
  return static_cast<HBRUSH>(AddObject(std::move(o)));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  const BitmapData* b = FindBitmap(bitmap);
  if (!b) return nullptr;
  auto o = MakeObject(OBJ_BRUSH);
  o->brush.style = BS_PATTERN;
  o->brush.pattern = CopySurface(*b->surface);
  return static_cast<HBRUSH>(AddObject(std::move(o)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    case BS_NULL: return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  }
  return nullptr;
}

HBITMAP CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits) {
  if (width < 0 || height < 0) return nullptr;
  if (width == 0 || height == 0) return Gdi().defaultBitmap;
  std::shared_ptr<Surface> surface = Surface::Create(width, height, NormalDepth(bitsPerPixel));
  if (!surface) return nullptr;
  if (bits) LoadBits(*surface, static_cast<const BYTE*>(bits));
  auto o = MakeObject(OBJ_BITMAP);
  o->bitmap.surface = std::move(surface);
  return static_cast<HBITMAP>(AddObject(std::move(o)));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD) {
  if (bits) *bits = nullptr;
  if (!info) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if ((h.biBitCount != 32 && h.biBitCount != 1) || (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) ||
      h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT_MIN)
    return nullptr;
  const bool mono = h.biBitCount == 1;
  if (mono) {
    const auto is = [](const RGBQUAD& q, BYTE v) { return q.rgbRed == v && q.rgbGreen == v && q.rgbBlue == v; };
    const RGBQUAD* table = info->bmiColors;
    if (h.biCompression != BI_RGB || !is(table[0], 0) || !is(table[1], 255)) return nullptr;
  }
  std::shared_ptr<Surface> surface =
      Surface::Create(h.biWidth, h.biHeight < 0 ? -h.biHeight : h.biHeight, mono ? 1 : 32, h.biHeight > 0);
  if (!surface) return nullptr;
  auto o = MakeObject(OBJ_BITMAP);
  o->bitmap.surface = std::move(surface);
  o->bitmap.dibSection = !mono;
  if (bits && !mono) *bits = o->bitmap.surface->bits;
  return static_cast<HBITMAP>(AddObject(std::move(o)));
}

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(Gdi().stock))) return nullptr;
  return Gdi().stock[index];
}

BOOL DeleteObject(HGDIOBJ object) {
  GdiTable& table = Gdi();
  std::lock_guard<std::mutex> guard(table.lock);
  const auto it = table.objects.find(object);
  if (it == table.objects.end()) return FALSE;
  if (it->second->stock) return TRUE;
  if (it->second->type == OBJ_BITMAP && it->second->bitmap.selectedInto) return FALSE;
  table.objects.erase(it);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ object) {
  const GdiObject* o = FindObject(object);
  return o ? o->type : 0;
}

int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
  const GdiObject* o = FindObject(object);
  if (!o) return 0;
  const auto give = [&](const void* data, int length) {
    if (!buffer) return length;
    const int n = std::min(size, length);
    std::memcpy(buffer, data, static_cast<size_t>(std::max(n, 0)));
    return n;
  };
  switch (o->type) {
    case OBJ_PEN: {
      if (o->pen.extended) {
        const EXTLOGPEN pen = {o->pen.style, static_cast<DWORD>(o->pen.width), BS_SOLID, o->pen.color, 0, 0, {0}};
        return give(&pen, sizeof pen);
      }
      const LOGPEN pen = {o->pen.style, {o->pen.width, 0}, o->pen.color};
      return give(&pen, sizeof pen);
    }
    case OBJ_BRUSH: {
      const LOGBRUSH brush = {o->brush.style, o->brush.color, static_cast<ULONG_PTR>(o->brush.hatch)};
      return give(&brush, sizeof brush);
    }
    case OBJ_FONT: return give(&o->font.logFont, sizeof(LOGFONT));
    case OBJ_PAL: {
      const WORD entries = static_cast<WORD>(o->palette.size());
      return give(&entries, sizeof entries);
    }
    case OBJ_BITMAP: {
      const Surface& s = *o->bitmap.surface;
      const bool dib = o->bitmap.dibSection;
      DIBSECTION ds{};
      ds.dsBm = {0, s.width, s.height,
                 dib ? DibStride(s.width, s.bitsPerPixel) : BitmapStride(s.width, s.bitsPerPixel), 1,
                 static_cast<WORD>(s.bitsPerPixel), dib ? s.bits : nullptr};
      if (dib && (!buffer || size >= static_cast<int>(sizeof(DIBSECTION)))) {
        ds.dsBmih = {sizeof(BITMAPINFOHEADER), s.width, s.bottomUp ? s.height : -s.height, 1, 32, BI_RGB,
                     static_cast<DWORD>(s.width * s.height * 4), 0, 0, 0, 0};
        return give(&ds, sizeof ds);
      }
      return give(&ds.dsBm, sizeof(BITMAP));
    }
  }
  return 0;
}
