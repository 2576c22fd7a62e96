// Geometric pens that change in place.
#include "widgets/draw/GDIResource.h"

AutoPen::AutoPen() : AutoPen(PS_SOLID, 1, RGB(0, 0, 0)) {}

AutoPen::AutoPen(UINT style, int width, COLORREF color) : m_pen(std::make_unique<CPen>()) {
  Recreate(style | PS_GEOMETRIC, width, color);
}

// Builds a second GDI pen from the other's description, so each object owns and deletes its own
// handle.
AutoPen::AutoPen(const AutoPen& other) : m_pen(std::make_unique<CPen>()) {
  const EXTLOGPEN pen = other.Describe();
  Recreate(pen.elpPenStyle, static_cast<int>(pen.elpWidth), pen.elpColor);
}

AutoPen& AutoPen::operator=(const AutoPen& other) {
  // Read first: other may be this pen.
  const EXTLOGPEN pen = other.Describe();
  Recreate(pen.elpPenStyle, static_cast<int>(pen.elpWidth), pen.elpColor);
  return *this;
}

AutoPen::~AutoPen() = default;

EXTLOGPEN AutoPen::Describe() const {
  // Zeroed first, so a failed query yields style, width and colour 0 rather than stray values.
  EXTLOGPEN pen{};
  m_pen->GetExtLogPen(&pen);
  return pen;
}

// A GDI pen cannot be altered, so every change deletes it and makes another. The handle changes
// with it, and callers must read the old values through Describe before coming here.
void AutoPen::Recreate(UINT styleWord, int width, COLORREF color) {
  m_pen->DeleteObject();
  // A geometric pen takes its colour from a brush description rather than from a plain colour
  // value.
  const LOGBRUSH brush = {BS_SOLID, color, 0};
  m_pen->CreatePen(static_cast<int>(styleWord | PS_GEOMETRIC), width, &brush);
}

UINT AutoPen::GetStyle() const { return Describe().elpPenStyle; }
int AutoPen::GetWidth() const { return static_cast<int>(Describe().elpWidth); }
COLORREF AutoPen::GetColor() const { return Describe().elpColor; }

void AutoPen::SetStyle(UINT style) {
  const EXTLOGPEN pen = Describe();
  if (style == pen.elpPenStyle) return;
  Recreate(style | PS_GEOMETRIC, static_cast<int>(pen.elpWidth), pen.elpColor);
}

void AutoPen::SetWidth(int width) {
  // Raised before the comparison, so SetWidth(0) on a pen of width 1 changes nothing.
  if (width < 1) width = 1;
  const EXTLOGPEN pen = Describe();
  if (width == static_cast<int>(pen.elpWidth)) return;
  Recreate(pen.elpPenStyle, width, pen.elpColor);
}

void AutoPen::SetColor(COLORREF color) {
  const EXTLOGPEN pen = Describe();
  if (color == pen.elpColor) return;
  Recreate(pen.elpPenStyle, static_cast<int>(pen.elpWidth), color);
}

void AutoPen::SetPen(UINT style, int width, COLORREF color) { Recreate(style | PS_GEOMETRIC, width, color); }
