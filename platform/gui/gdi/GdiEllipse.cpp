// Ellipses and pie slices, pixel by pixel: a pixel belongs to the shape when
// its centre lies inside the ellipse that touches the bounding box's edges.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gui/gdi/GdiData.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiPaint.h"

namespace {

struct EllipseShape {
  RECT box;  // device coordinates, normalised
  double cx, cy, rx, ry;

  explicit EllipseShape(const RECT& r)
      : box(r), cx((r.left + r.right - 1) / 2.0), cy((r.top + r.bottom - 1) / 2.0),
        rx((r.right - r.left) / 2.0), ry((r.bottom - r.top) / 2.0) {}
  // Inside the ellipse shrunk by inset pixels.
  bool Inside(int x, int y, double inset) const {
    const double a = rx - inset, b = ry - inset;
    if (a <= 0 || b <= 0) return false;
    const double dx = (x - cx) / a, dy = (y - cy) / b;
    return dx * dx + dy * dy <= 1.0;
  }
  // Counter-clockwise angle (y upwards) from the centre to a point, 0 to 2 pi.
  double Angle(double x, double y) const {
    const double a = std::atan2(cy - y, x - cx);
    return a < 0 ? a + 2 * std::numbers::pi : a;
  }
};

// From `from` counter-clockwise to `to`, 0 to 2 pi.
double Sweep(double from, double to) {
  const double d = to - from;
  return d < 0 ? d + 2 * std::numbers::pi : d;
}

struct ShapePaint {
  DrawTarget target;
  BrushSource fill;
  BrushSource outline;
  RopOp outlineRop{0xF0};
  int penWidth = 0;  // 0: no outline
};

bool MakePaint(HDC hdc, ShapePaint* paint) {
  paint->target = ResolveDc(hdc);
  if (!paint->target) return false;
  paint->fill = MakeBrush(paint->target, nullptr);
  const PenData* pen = FindPen(paint->target.dc->state.pen);
  if (pen && (pen->style & PS_STYLE_MASK) != PS_NULL) {
    paint->outline = SolidBrush(paint->target, PenColor(*paint->target.dc, *pen));
    paint->outlineRop = RopOp(Rop3OfRop2(paint->target.dc->state.rop2));
    paint->penWidth = std::max(1, pen->width);
  }
  return true;
}

void Dot(const ShapePaint& p, int x, int y) { PaintRect(p.target, {x, y, x + 1, y + 1}, p.outline, p.outlineRop); }

// The ellipse (or, with a sector, the part of it from `start` counter-clockwise
// by `sweep`) filled, its curved edge outlined with the pen.
void PaintEllipse(const ShapePaint& p, const EllipseShape& e, const double* start, double sweep) {
  for (int y = e.box.top; y < e.box.bottom; ++y) {
    int spanStart = -1;
    for (int x = e.box.left; x <= e.box.right; ++x) {
      const bool in = x < e.box.right && e.Inside(x, y, 0) && (!start || Sweep(*start, e.Angle(x, y)) <= sweep);
      const bool edge = in && p.penWidth > 0 && !e.Inside(x, y, p.penWidth);
      const bool body = in && !edge;
      if (body && spanStart < 0) spanStart = x;
      if (!body && spanStart >= 0) {
        PaintRect(p.target, {spanStart, y, x, y + 1}, p.fill, RopOp(0xF0));
        spanStart = -1;
      }
      if (edge) Dot(p, x, y);
    }
  }
}

// A pen line from the centre to a point, both ends drawn.
void Spoke(const ShapePaint& p, const EllipseShape& e, POINT to) {
  const double dx = to.x - e.cx, dy = to.y - e.cy;
  const int steps = static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
  for (int i = 0; i <= steps; ++i) {
    const double t = steps ? static_cast<double>(i) / steps : 0;
    Dot(p, static_cast<int>(std::lround(e.cx + dx * t)), static_cast<int>(std::lround(e.cy + dy * t)));
  }
}

RECT NormalizedDeviceRect(const DrawTarget& t, int left, int top, int right, int bottom) {
  RECT r = t.ToDevice(RECT{left, top, right, bottom});
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

}  // namespace

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  ShapePaint p;
  if (!MakePaint(hdc, &p)) return FALSE;
  PaintEllipse(p, EllipseShape(NormalizedDeviceRect(p.target, left, top, right, bottom)), nullptr, 0);
  return TRUE;
}

BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2) {
  ShapePaint p;
  if (!MakePaint(hdc, &p)) return FALSE;
  const EllipseShape e(NormalizedDeviceRect(p.target, left, top, right, bottom));
  const POINT r1 = p.target.ToDevice(POINT{xr1, yr1});
  const POINT r2 = p.target.ToDevice(POINT{xr2, yr2});
  const double start = e.Angle(r1.x, r1.y);
  double sweep = Sweep(start, e.Angle(r2.x, r2.y));
  if (sweep == 0) sweep = 2 * std::numbers::pi;  // equal radials: the whole ellipse
  PaintEllipse(p, e, &start, sweep);
  if (p.penWidth == 0 || sweep >= 2 * std::numbers::pi) return TRUE;
  // The two straight edges end where the radials cross the ellipse.
  for (const double angle : {start, start + sweep}) {
    const POINT end{static_cast<LONG>(std::lround(e.cx + (e.rx - 0.5) * std::cos(angle))),
                    static_cast<LONG>(std::lround(e.cy - (e.ry - 0.5) * std::sin(angle)))};
    Spoke(p, e, end);
  }
  return TRUE;
}
