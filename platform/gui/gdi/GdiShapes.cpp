// Lines, rectangles, regions, pixels and edges.
#include <algorithm>
#include <cairo.h>
#include <cstdlib>
#include <vector>

#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiPaint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"

namespace {

// Puts the edges in order, since callers may pass corners either way round or a negative width: x
// = 10 with width -4 becomes 6 to 10.
RECT Normalized(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

// On and off runs, in pixels, of the styled cosmetic pens.
const std::vector<int>* DashPattern(UINT style) {
  static const std::vector<int> dash = {18, 6};
  static const std::vector<int> dot = {3, 3};
  static const std::vector<int> dashDot = {9, 6, 3, 6};
  static const std::vector<int> dashDotDot = {9, 3, 3, 3, 3, 3};
  static const std::vector<int> alternate = {1, 1};
  switch (style & PS_STYLE_MASK) {
    case PS_DASH: return &dash;
    case PS_DOT: return &dot;
    case PS_DASHDOT: return &dashDot;
    case PS_DASHDOTDOT: return &dashDotDot;
    case PS_ALTERNATE: return &alternate;
  }
  // Null means no gaps, so PS_SOLID and other unlisted styles are drawn unbroken. The tables above
  // are statics, so the pointers stay valid.
  return nullptr;
}

// Runs alternate on and off, starting with on, so an even index means ink. The pattern's total
// must not be 0. With {9, 6, 3, 6}, step 40 wraps at 24 to k = 16, then drops to 7 and 1, which
// falls in the run of 3 at index 2: on.
bool DashOn(const std::vector<int>& pattern, int step) {
  int total = 0;
  for (int n : pattern) total += n;
  int k = step % total;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (k < pattern[i]) return i % 2 == 0;
    k -= pattern[i];
  }
  return true;
}

// What a drawing call takes from the DC's pen, filled by MakeStroke. Both colours are already
// encoded for one target's surface.
struct PenStroke {
  uint32_t color;
  RopOp rop;
  UINT style;
  int width;
  bool opaqueGaps;
  uint32_t back;
};

// The pen's colour as a solid pattern.
BrushSource PenBrush(const PenStroke& pen) {
  BrushSource brush;
  brush.kind = BrushSource::Kind::Solid;
  brush.color = pen.color;
  return brush;
}

void Plot(const DrawTarget& t, int x, int y, uint32_t color, const RopOp& rop) {
  // The clip uses device coordinates and the surface its own, hence the origin below. The test
  // comes first because nothing here checks the indexes afterwards.
  if (!t.clip->Contains(x, y)) return;
  uint32_t& d = t.surface->Row(y + t.origin.y)[x + t.origin.x];
  d = t.surface->Quantize(rop(color, 0, d));
}

// A one-pixel line from a to b, b itself left out.
void CosmeticLine(const DrawTarget& t, POINT a, POINT b, const PenStroke& pen) {
  const std::vector<int>* dashes = DashPattern(pen.style);
  if (!dashes && (a.x == b.x || a.y == b.y)) {
    RECT r;
    // Half-open rectangles keep a and drop b in either direction: (5, 2) to (2, 2) gives {3, 2, 6,
    // 3}, pixels 3, 4 and 5. If a equals b the rectangle is empty.
    if (a.y == b.y) r = a.x < b.x ? RECT{a.x, a.y, b.x, a.y + 1} : RECT{b.x + 1, a.y, a.x + 1, a.y + 1};
    else r = a.y < b.y ? RECT{a.x, a.y, a.x + 1, b.y} : RECT{a.x, b.y + 1, a.x + 1, a.y + 1};
    PaintRect(t, r, PenBrush(pen), pen.rop);
    return;
  }
  const int dx = std::abs(b.x - a.x);
  const int dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1;
  const int sy = a.y < b.y ? 1 : -1;
  // Bresenham's error term, with dy kept negative so one loop serves all directions. From (0, 0)
  // to (3, 1) err starts at 2 and the loop plots (0, 0), (1, 0) and (2, 1).
  int err = dx + dy;
  int x = a.x;
  int y = a.y;
  // step counts pixels from a, so the dash pattern restarts with each segment of a Polyline.
  for (int step = 0; x != b.x || y != b.y; ++step) {
    if (!dashes || DashOn(*dashes, step)) Plot(t, x, y, pen.color, pen.rop);
    else if (pen.opaqueGaps) Plot(t, x, y, pen.back, RopOp(0xF0));
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// A wide line, rasterised without antialiasing into a mask.
void WideLine(const DrawTarget& t, POINT a, POINT b, const PenStroke& pen) {
  // Leaves room around both ends for the caps. From (10, 20) to (30, 20) with width 4, pad is 6
  // and the mask is 32 by 12, placed at (4, 14).
  const int pad = pen.width + 2;
  const int left = std::min(a.x, b.x) - pad;
  const int top = std::min(a.y, b.y) - pad;
  const int width = std::abs(b.x - a.x) + 2 * pad;
  const int height = std::abs(b.y - a.y) + 2 * pad;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* cr = cairo_create(mask);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, pen.width);
  const UINT cap = pen.style & PS_ENDCAP_MASK;
  cairo_set_line_cap(cr, cap == PS_ENDCAP_FLAT     ? CAIRO_LINE_CAP_BUTT
                         : cap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                   : CAIRO_LINE_CAP_ROUND);
  // The added half puts the line's ends at pixel centres, as Cairo's whole coordinates lie on
  // pixel corners.
  cairo_move_to(cr, a.x - left + 0.5, a.y - top + 0.5);
  cairo_line_to(cr, b.x - left + 0.5, b.y - top + 0.5);
  cairo_stroke(cr);
  cairo_destroy(cr);
  // Cairo wants a flush before its pixels are read directly. The data belongs to the surface,
  // which therefore has to outlive BlendMask.
  cairo_surface_flush(mask);
  BlendMask(t, left, top, cairo_image_surface_get_data(mask), cairo_image_surface_get_stride(mask), width, height,
            pen.color);
  cairo_surface_destroy(mask);
}

// On false (no pen, or PS_NULL) stroke is left unset and must not be read. The DC's two-operand
// mode is turned into the three-operand code that PaintRect and Plot work with.
bool MakeStroke(const DrawTarget& t, PenStroke* stroke) {
  const DcState& s = t.dc->state;
  const PenData* pen = FindPen(s.pen);
  if (!pen || (pen->style & PS_STYLE_MASK) == PS_NULL) return false;
  *stroke = {t.surface->Encode(PenColor(*t.dc, *pen)), RopOp(Rop3OfRop2(s.rop2)), pen->style, pen->width,
             s.bkMode == OPAQUE, t.surface->Encode(s.bkColor)};
  return true;
}

void StrokeLine(const DrawTarget& t, POINT a, POINT b, const PenStroke& pen) {
  if (pen.width > 1) WideLine(t, a, b, pen);
  else CosmeticLine(t, a, b, pen);
}

// The region is moved by the place where (0, 0) lands in device space, without scaling. A null
// brush means the DC's selected one. An inverting rop relies on the region's rectangles not
// overlapping.
void PaintRegion(HDC hdc, HRGN rgn, HBRUSH brush, DWORD rop) {
  const DrawTarget t = ResolveDc(hdc);
  const RegionData* region = FindRegion(rgn);
  if (!t || !region) return;
  const BrushSource b = MakeBrush(t, brush);
  const POINT shift = t.ToDevice(POINT{0, 0});
  const RopOp op(RopCode(rop));
  for (int i = 0; i < region->RectCount(); ++i) {
    RECT r = region->RectAt(i);
    OffsetRect(&r, shift.x, shift.y);
    PaintRect(t, r, b, op);
  }
}

// A border one pixel thick. For {0, 0, 10, 5} with all four flags, top covers x 0 to 8, right
// covers y 0 to 3, bottom the whole of row 4 and left y 0 to 3, so the top-right and bottom-left
// corners take the bottomRight colour.
void EdgeRing(const DrawTarget& t, const RECT& r, UINT flags, COLORREF topLeft, COLORREF bottomRight) {
  const BrushSource tl = SolidBrush(t, topLeft);
  const BrushSource br = SolidBrush(t, bottomRight);
  const RopOp copy(0xF0);
  if (flags & BF_TOP) PaintRect(t, {r.left, r.top, r.right - 1, r.top + 1}, tl, copy);
  if (flags & BF_LEFT) PaintRect(t, {r.left, r.top, r.left + 1, r.bottom - 1}, tl, copy);
  if (flags & BF_BOTTOM) PaintRect(t, {r.left, r.bottom - 1, r.right, r.bottom}, br, copy);
  if (flags & BF_RIGHT) PaintRect(t, {r.right - 1, r.top, r.right, r.bottom - 1}, br, copy);
}

}  // namespace

BOOL LineTo(HDC hdc, int x, int y) {
  DcData* dc = FindDc(hdc);
  if (!dc) return FALSE;
  const POINT from = dc->state.position;
  // The position moves even when nothing can be drawn, so the next LineTo starts from the right
  // point.
  dc->state.position = {x, y};
  const DrawTarget t = ResolveDc(hdc);
  PenStroke pen;
  if (t && MakeStroke(t, &pen)) StrokeLine(t, t.ToDevice(from), t.ToDevice(POINT{x, y}), pen);
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  const DrawTarget t = ResolveDc(hdc);
  if (!t || !points || count < 2) return FALSE;
  PenStroke pen;
  if (!MakeStroke(t, &pen)) return TRUE;
  for (int i = 1; i < count; ++i) StrokeLine(t, t.ToDevice(points[i - 1]), t.ToDevice(points[i]), pen);
  // The last point of a polyline is drawn, unlike LineTo's.
  if (pen.width <= 1) {
    // Each segment leaves out its end, which the next one draws as its start, so joints are not
    // inverted twice. The final point has no next segment.
    const POINT last = t.ToDevice(points[count - 1]);
    Plot(t, last.x, last.y, pen.color, pen.rop);
  }
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  const DrawTarget t = ResolveDc(hdc);
  if (!t) return FALSE;
  const RECT r = Normalized(t.ToDevice(RECT{left, top, right, bottom}));
  PenStroke pen;
  const bool hasPen = MakeStroke(t, &pen);
  const BrushSource brush = MakeBrush(t, nullptr);
  // pen is unset here, so this branch has to return before pen.width is read.
  if (!hasPen) {
    // Without a pen the filled area is one pixel smaller each way.
    PaintRect(t, {r.left, r.top, r.right - 1, r.bottom - 1}, brush, RopOp(0xF0));
    return TRUE;
  }
  const int w = pen.width;
  PaintRect(t, {r.left + w, r.top + w, r.right - w, r.bottom - w}, brush, RopOp(0xF0));
  if (w == 1) {
    // right and bottom are exclusive, hence the - 1. Each side omits its end, so corners are drawn
    // once: a 4 by 3 rectangle gets 3 + 2 + 3 + 2 = 10 pixels.
    const POINT corners[5] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1},
                              {r.left, r.bottom - 1}, {r.left, r.top}};
    for (int i = 1; i < 5; ++i) CosmeticLine(t, corners[i - 1], corners[i], pen);
    return TRUE;
  }
  // Wide pens frame the rectangle from the inside.
  const BrushSource frame = PenBrush(pen);
  // The side strips fit between top and bottom, because painting a corner twice would undo an
  // inverting pen mode.
  PaintRect(t, {r.left, r.top, r.right, r.top + w}, frame, pen.rop);
  PaintRect(t, {r.left, r.bottom - w, r.right, r.bottom}, frame, pen.rop);
  PaintRect(t, {r.left, r.top + w, r.left + w, r.bottom - w}, frame, pen.rop);
  PaintRect(t, {r.right - w, r.top + w, r.right, r.bottom - w}, frame, pen.rop);
  return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  const DrawTarget t = ResolveDc(hdc);
  if (!t || !rect || !FindBrush(ResolveBrushHandle(brush))) return 0;
  PaintRect(t, t.ToDevice(*rect), MakeBrush(t, brush), RopOp(0xF0));
  return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  const DrawTarget t = ResolveDc(hdc);
  if (!t || !rect || !FindBrush(ResolveBrushHandle(brush))) return 0;
  const RECT r = t.ToDevice(*rect);
  // The strips below are one pixel thick whatever the rectangle, so an empty one such as {5, 5, 5,
  // 9} would otherwise paint columns at x = 4 and 5.
  if (IsRectEmpty(&r)) return 1;
  const BrushSource b = MakeBrush(t, brush);
  const RopOp copy(0xF0);
  PaintRect(t, {r.left, r.top, r.right, r.top + 1}, b, copy);
  PaintRect(t, {r.left, r.bottom - 1, r.right, r.bottom}, b, copy);
  PaintRect(t, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, b, copy);
  PaintRect(t, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, b, copy);
  return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  const DrawTarget t = ResolveDc(hdc);
  if (!t || !rect) return FALSE;
  // 0x55 inverts the destination and ignores the pattern, so a default brush will do.
  PaintRect(t, t.ToDevice(*rect), BrushSource(), RopOp(0x55));
  return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  const DrawTarget t = ResolveDc(hdc);
  if (!t || !rect) return FALSE;
  const RECT r = t.ToDevice(*rect);
  const RopOp invert(0x55);
  // Dots fall where x + y is even in device coordinates. Inverting lets a second identical call
  // remove the first, provided no pixel is toggled twice within one call.
  const auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0) Plot(t, x, y, 0, invert);
  };
  for (int x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    // With a height of one pixel both edges are the same row, and a second inversion would erase
    // it.
    if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    if (r.right - 1 > r.left) dot(r.right - 1, y);
  }
  return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  const DrawTarget t = ResolveDc(hdc);
  if (!t) return FALSE;
  PaintRect(t, Normalized(t.ToDevice(RECT{x, y, x + width, y + height})), MakeBrush(t, nullptr), RopOp(RopCode(rop)));
  return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  const DrawTarget t = ResolveDc(hdc);
  if (!t) return CLR_INVALID;
  const POINT p = t.ToDevice(POINT{x, y});
  if (!t.clip->Contains(p.x, p.y)) return CLR_INVALID;
  // The answer is the stored value converted back, so it may differ from color if the surface
  // can't hold that exactly.
  const uint32_t value = t.surface->Encode(color);
  t.surface->Row(p.y + t.origin.y)[p.x + t.origin.x] = value;
  return Surface::Decode(value);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC hdc, int x, int y) {
  const DrawTarget t = ResolveDc(hdc);
  if (!t) return CLR_INVALID;
  const POINT p = t.ToDevice(POINT{x, y});
  if (!t.clip->Contains(p.x, p.y)) return CLR_INVALID;
  return t.surface->Get(p.x + t.origin.x, p.y + t.origin.y);
}

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush) {
  if (!FindRegion(rgn) || !FindBrush(ResolveBrushHandle(brush))) return FALSE;
  PaintRegion(hdc, rgn, brush, PATCOPY);
  return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN rgn) {
  if (!FindRegion(rgn)) return FALSE;
  PaintRegion(hdc, rgn, nullptr, PATCOPY);
  return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN rgn) {
  if (!FindRegion(rgn)) return FALSE;
  PaintRegion(hdc, rgn, nullptr, DSTINVERT);
  return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int width, int height) {
  const RegionData* region = FindRegion(rgn);
  if (!region || !FindBrush(ResolveBrushHandle(brush))) return FALSE;
  // The frame is what the region loses when shrunk by width and height.
  RegionData inner = *region;
  // A point stays in inner only if all four shifted copies cover it. For {0, 0, 10, 10} with width
  // 2 and height 1, inner ends as {2, 1, 8, 9}, leaving 2 pixels at the sides and 1 at top and
  // bottom.
  for (const POINT d : {POINT{width, 0}, POINT{-width, 0}, POINT{0, height}, POINT{0, -height}}) {
    RegionData moved = *region;
    moved.Offset(d.x, d.y);
    inner.Intersect(moved);
  }
  RegionData frame = *region;
  frame.Subtract(inner);
  // PaintRegion takes a handle, so the frame borrows one for the call.
  HRGN temp = CreateRectRgn(0, 0, 0, 0);
  *FindRegion(temp) = frame;
  PaintRegion(hdc, temp, brush, PATCOPY);
  DeleteObject(temp);
  return TRUE;
}

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
  const DrawTarget t = ResolveDc(hdc);
  if (!t || !rect) return FALSE;
  RECT r = t.ToDevice(*rect);
  const UINT outer = edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
  const UINT inner = edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
  // Draws one ring, then pulls r in on the sides just drawn, so that the next ring and the middle
  // fill use what is left. With two rings on all sides, {0, 0, 20, 10} becomes {2, 2, 18, 8}.
  const auto ring = [&](UINT kind) {
    if (!kind) return;
    COLORREF tl, br;
    if (flags & BF_MONO) {
      tl = br = GetSysColor(COLOR_WINDOWFRAME);
    } else if (flags & BF_FLAT) {
      tl = br = GetSysColor(kind & (BDR_RAISEDOUTER | BDR_SUNKENOUTER) ? COLOR_BTNSHADOW : COLOR_BTNFACE);
    } else {
      switch (kind) {
        case BDR_RAISEDOUTER: tl = GetSysColor(COLOR_3DLIGHT); br = GetSysColor(COLOR_3DDKSHADOW); break;
        case BDR_RAISEDINNER: tl = GetSysColor(COLOR_BTNHIGHLIGHT); br = GetSysColor(COLOR_BTNSHADOW); break;
        case BDR_SUNKENOUTER: tl = GetSysColor(COLOR_BTNSHADOW); br = GetSysColor(COLOR_BTNHIGHLIGHT); break;
        default: tl = GetSysColor(COLOR_3DDKSHADOW); br = GetSysColor(COLOR_3DLIGHT); break;
      }
    }
    EdgeRing(t, r, flags, tl, br);
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
  };
  // Both bits together match no case in the switch and would get the default colours, so the pair
  // counts as raised.
  ring(outer == (BDR_RAISEDOUTER | BDR_SUNKENOUTER) ? BDR_RAISEDOUTER : outer);
  ring(inner == (BDR_RAISEDINNER | BDR_SUNKENINNER) ? BDR_RAISEDINNER : inner);
  if (flags & BF_MIDDLE) PaintRect(t, r, SolidBrush(t, GetSysColor(COLOR_BTNFACE)), RopOp(0xF0));
  if (flags & BF_ADJUST) {
    // The offset from device back to the caller's coordinates, taken before *rect is overwritten.
    const POINT back = {rect->left - t.ToDevice(*rect).left, rect->top - t.ToDevice(*rect).top};
    *rect = {r.left + back.x, r.top + back.y, r.right + back.x, r.bottom + back.y};
  }
  return TRUE;
}
