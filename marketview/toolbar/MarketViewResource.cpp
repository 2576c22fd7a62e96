// The library's bitmaps, drawn by our own code when loaded.
#include "marketview/toolbar/MarketViewResource.h"

#include "platform/gui/Resource.h"
#include "platform/mfc/CDC.h"

namespace Qn::MarketView {

namespace toolbarstrip {

struct Look {
  COLORREF back;
  COLORREF ink;
};

// Normal cells on the scheme's background; highlighted ones brighter on dark red.
constexpr Look kDark[2] = {{RGB(0, 0, 0), RGB(200, 200, 200)}, {RGB(128, 0, 0), RGB(255, 255, 255)}};
constexpr Look kLight[2] = {{RGB(255, 255, 255), RGB(60, 60, 60)}, {RGB(182, 189, 210), RGB(10, 36, 106)}};

void Line(CDC& dc, int x1, int y1, int x2, int y2) {
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

// A magnifier whose glass holds a minus, or a plus.
void Magnifier(CDC& dc, int cx, int cy, bool plus) {
  dc.Ellipse(cx - 7, cy - 7, cx + 4, cy + 4);
  Line(dc, cx + 2, cy + 2, cx + 7, cy + 7);
  Line(dc, cx - 4, cy - 2, cx + 1, cy - 2);
  if (plus) Line(dc, cx - 2, cy - 4, cx - 2, cy + 1);
}

// One picture centred at (cx, cy) within about 20 x 16 pixels, so that it
// survives the crop to a 24 x 19 item.
void Picture(CDC& dc, int cell, int cx, int cy) {
  switch (cell) {
    case kCellSettings:
    case kCellParams:  // sliders
      for (int i = 0; i < 3; ++i) {
        Line(dc, cx - 8, cy - 5 + i * 5, cx + 8, cy - 5 + i * 5);
        dc.Rectangle(cx - 6 + i * 5, cy - 7 + i * 5, cx - 2 + i * 5, cy - 3 + i * 5);
      }
      break;
    case kCellPeriod:  // candles
      for (int i = 0; i < 3; ++i) {
        Line(dc, cx - 6 + i * 6, cy - 7 + i, cx - 6 + i * 6, cy + 7 - i);
        dc.Rectangle(cx - 8 + i * 6, cy - 4 + i, cx - 4 + i * 6, cy + 3 - i);
      }
      break;
    case kCellAdjust:  // a step that is closed
      Line(dc, cx - 8, cy + 5, cx - 2, cy + 5);
      Line(dc, cx - 2, cy + 5, cx - 2, cy - 5);
      Line(dc, cx - 2, cy - 5, cx + 8, cy - 5);
      Line(dc, cx - 2, cy + 5, cx + 8, cy - 5);
      break;
    case kCellZoomIn: Magnifier(dc, cx, cy, true); break;
    case kCellZoomOut: Magnifier(dc, cx, cy, false); break;
    case kCellOverlay:  // two lines crossing
      Line(dc, cx - 8, cy + 6, cx - 3, cy - 2);
      Line(dc, cx - 3, cy - 2, cx + 2, cy + 2);
      Line(dc, cx + 2, cy + 2, cx + 8, cy - 6);
      Line(dc, cx - 8, cy - 4, cx - 1, cy + 5);
      Line(dc, cx - 1, cy + 5, cx + 8, cy + 1);
      break;
    case kCellExport:  // a page with an arrow leaving it
      dc.Rectangle(cx - 8, cy - 7, cx + 2, cy + 7);
      Line(dc, cx - 3, cy, cx + 8, cy);
      Line(dc, cx + 8, cy, cx + 5, cy - 3);
      Line(dc, cx + 8, cy, cx + 5, cy + 3);
      break;
    case kCellManagers:  // a head over shoulders beside a flag pole
      dc.Ellipse(cx - 7, cy - 7, cx - 1, cy - 1);
      dc.Rectangle(cx - 9, cy + 1, cx + 1, cy + 7);
      Line(dc, cx + 5, cy - 7, cx + 5, cy + 7);
      dc.Rectangle(cx + 5, cy - 7, cx + 10, cy - 3);
      break;
    case kCellWeb:  // a globe
      dc.Ellipse(cx - 8, cy - 8, cx + 8, cy + 8);
      dc.Ellipse(cx - 3, cy - 8, cx + 3, cy + 8);
      Line(dc, cx - 8, cy, cx + 8, cy);
      break;
    default:  // a plain square
      dc.Rectangle(cx - 5, cy - 5, cx + 5, cy + 5);
      break;
  }
}

template <const Look (&kLooks)[2]>
HBITMAP Strip(int cellWidth, int height) {
  const int width = cellWidth * kToolbarStripCells;
  CBitmap bitmap;
  bitmap.CreateBitmap(width, height, 1, 32, nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* oldBitmap = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, width, height, kLooks[0].back);
  for (int cell = 0; cell < 2 * kCellHighlight; ++cell) {
    const Look& look = kLooks[cell / kCellHighlight];
    const int left = cell * cellWidth;
    dc.FillSolidRect(left, 0, cellWidth, height, look.back);
    CPen pen(PS_SOLID, 1, look.ink);
    CPen* oldPen = dc.SelectObject(&pen);
    HGDIOBJ oldBrush = dc.SelectObject(::GetStockObject(NULL_BRUSH));
    Picture(dc, cell % kCellHighlight, left + cellWidth / 2, height / 2);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
  }
  dc.SelectObject(oldBitmap);
  return static_cast<HBITMAP>(bitmap.Detach());
}

HBITMAP DarkStrip() { return Strip<kDark>(36, 22); }
HBITMAP LightStrip() { return Strip<kLight>(33, 23); }

}  // namespace toolbarstrip

HINSTANCE MarketViewResourceHandle() {
  static const HINSTANCE module = [] {
    HINSTANCE handle = RegisterResourceModule("MarketView");
    RegisterBitmapResource(handle, IDB_KLINE_TOOLBAR, toolbarstrip::DarkStrip);
    RegisterBitmapResource(handle, IDB_KLINE_TOOLBAR_LIGHT, toolbarstrip::LightStrip);
    return handle;
  }();
  return module;
}

}  // namespace Qn::MarketView
