// The library's bitmaps, drawn by our own code when loaded.
#include <cmath>

#include "core/ui/CoreResource.h"
#include "platform/gui/Resource.h"
#include "platform/mfc/CDC.h"

namespace Qn::Core {

namespace {

// Draws into a new bitmap of the size and depth through a memory DC.
template <class Painter>
HBITMAP Paint(int width, int height, UINT bitsPerPixel, Painter paint) {
  CBitmap bitmap;
  bitmap.CreateBitmap(width, height, 1, bitsPerPixel, nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  paint(dc);
  dc.SelectObject(old);
  return static_cast<HBITMAP>(bitmap.Detach());
}

void VerticalGradient(CDC& dc, const CRect& r, COLORREF top, COLORREF bottom) {
  TRIVERTEX v[2] = {{r.left, r.top, static_cast<COLOR16>(GetRValue(top) << 8), static_cast<COLOR16>(GetGValue(top) << 8),
                     static_cast<COLOR16>(GetBValue(top) << 8), 0},
                    {r.right, r.bottom, static_cast<COLOR16>(GetRValue(bottom) << 8),
                     static_cast<COLOR16>(GetGValue(bottom) << 8), static_cast<COLOR16>(GetBValue(bottom) << 8), 0}};
  GRADIENT_RECT mesh = {0, 1};
  dc.GradientFill(v, 2, &mesh, 1, GRADIENT_FILL_RECT_V);
}

void Text(CDC& dc, const CString& text, CRect r, int height, int weight, COLORREF color, UINT format) {
  CFont font;
  font.CreateFont(-height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, u"黑体");
  CFont* old = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(color);
  dc.DrawText(text, &r, format | DT_SINGLELINE | DT_NOPREFIX);
  dc.SelectObject(old);
}

// A light grey panel: a grey border, a title band shaded from white to light
// grey, a darker separator line and a near-white body.
HBITMAP ProgressPanel() {
  return Paint(352, 108, 32, [](CDC& dc) {
    dc.FillSolidRect(0, 0, 352, 108, RGB(248, 248, 248));
    VerticalGradient(dc, CRect(1, 1, 351, 25), RGB(255, 255, 255), RGB(222, 222, 222));
    dc.FillSolidRect(1, 25, 350, 1, RGB(190, 190, 190));
    dc.Draw3dRect(0, 0, 352, 108, RGB(160, 160, 160), RGB(160, 160, 160));
  });
}

// The start-up picture: the name with a mark on a white band at the top, a
// red band of light and shade, and two lines on white at the bottom left.
HBITMAP StartPicture() {
  return Paint(550, 350, 32, [](CDC& dc) {
    dc.FillSolidRect(0, 0, 550, 350, RGB(255, 255, 255));
    // The mark: a green leaf over a red square.
    dc.FillSolidRect(30, 22, 36, 36, RGB(190, 30, 40));
    CBrush leaf(RGB(40, 150, 70));
    CPen none(PS_NULL, 0, 0);
    CBrush* oldBrush = dc.SelectObject(&leaf);
    CPen* oldPen = dc.SelectObject(&none);
    dc.Rectangle(40, 28, 62, 50);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    Text(dc, u"青禾投资分析系统", CRect(80, 14, 540, 66), 28, FW_BOLD, RGB(150, 20, 30), DT_LEFT | DT_VCENTER);
    // The red band: shaded from deep to bright red, crossed by soft light.
    VerticalGradient(dc, CRect(0, 80, 550, 250), RGB(120, 10, 20), RGB(215, 45, 50));
    for (int i = 0; i < 6; ++i) {
      const int x = 40 + i * 90;
      BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(24 + 6 * i), 0};
      CDC light;
      light.CreateCompatibleDC(&dc);
      CBitmap white;
      white.CreateBitmap(40, 170, 1, 32, nullptr);
      CBitmap* old = light.SelectObject(&white);
      light.FillSolidRect(0, 0, 40, 170, RGB(255, 230, 220));
      dc.AlphaBlend(x, 80, 40, 170, &light, 0, 0, 40, 170, blend);
      light.SelectObject(old);
    }
    Text(dc, u"专注基金研究", CRect(30, 266, 240, 296), 18, FW_BOLD, RGB(170, 30, 40), DT_LEFT | DT_VCENTER);
    Text(dc, u"助您理性投资", CRect(30, 300, 240, 330), 16, FW_NORMAL, RGB(110, 110, 110), DT_LEFT | DT_VCENTER);
  });
}

// Fifteen frames of an hourglass whose sand runs from the top bulb to the
// bottom one, on the button face.
HBITMAP HourglassFrames() {
  return Paint(480, 32, 16, [](CDC& dc) {
    dc.FillSolidRect(0, 0, 480, 32, RGB(240, 240, 240));
    const COLORREF glass = RGB(64, 64, 64);
    const COLORREF sand = RGB(224, 168, 32);
    for (int frame = 0; frame < 15; ++frame) {
      const int left = frame * 32;
      // Caps.
      dc.FillSolidRect(left + 6, 3, 20, 2, glass);
      dc.FillSolidRect(left + 6, 27, 20, 2, glass);
      // The bulbs narrow from 9 pixels each side of the centre to 1.
      for (int y = 5; y < 27; ++y) {
        const int fromNeck = std::abs(y - 16);
        const int half = 1 + fromNeck * 8 / 11;
        dc.SetPixel(left + 16 - half - 1, y, glass);
        dc.SetPixel(left + 16 + half, y, glass);
        // Sand: the top bulb empties from its top; the bottom one fills from its floor.
        const int topSand = 5 + frame * 11 / 14;  // first row of sand in the top bulb
        const int bottomSand = 27 - frame * 11 / 14;  // first row of sand in the bottom bulb
        const bool filled = (y < 16 && y >= topSand) || (y >= 16 && y >= bottomSand);
        if (filled && half > 0) dc.FillSolidRect(left + 16 - half, y, 2 * half, 1, sand);
      }
      if (frame < 14) dc.FillSolidRect(left + 16, 16, 1, 11, sand);  // the falling stream
    }
  });
}

// The keyboard search pop-up's band: shaded from deep to light blue, with a
// light edge line on its right.
HBITMAP KBWizardStrip() {
  return Paint(kKBWizardStripWidth, kKBWizardStripHeight, 24, [](CDC& dc) {
    VerticalGradient(dc, CRect(0, 0, kKBWizardStripWidth, kKBWizardStripHeight), RGB(0x20, 0x48, 0x90),
                     RGB(0x80, 0xB0, 0xE8));
    dc.FillSolidRect(kKBWizardStripWidth - 1, 0, 1, kKBWizardStripHeight, RGB(220, 232, 248));
  });
}

}  // namespace

HINSTANCE CoreResourceHandle() {
  static const HINSTANCE module = [] {
    HINSTANCE handle = RegisterResourceModule("Core");
    RegisterBitmapResource(handle, IDB_START_PICTURE, StartPicture);
    RegisterBitmapResource(handle, IDB_PROGRESS_PANEL, ProgressPanel);
    RegisterBitmapResource(handle, IDB_HOURGLASS_FRAMES, HourglassFrames);
    RegisterBitmapResource(handle, IDB_KBWIZARD_STRIP, KBWizardStrip);
    return handle;
  }();
  return module;
}

}  // namespace Qn::Core
