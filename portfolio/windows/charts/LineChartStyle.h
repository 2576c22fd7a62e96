#pragma once
// The dark drawing style of the portfolio's line charts: one bold font, its
// text height, and the colours of background, frame, signs, cross-hair and
// series. Made once per chart.
#include "platform/gui/WinDef.h"

class CDC;
class CFont;

namespace Qn::AM::UI {

struct LineChartStyle {
  static constexpr int kSeriesColorCount = 8;
  static constexpr COLORREF kSeriesColors[kSeriesColorCount] = {0xC8C800, 0x4080FF, 0xE1493A, 0xC800C8,
                                                                0x40E180, 0x0532EB, 0x00C800, 0x804040};

  LineChartStyle();

  // Series beyond the eighth take the colours again from the first.
  static COLORREF SeriesColor(int series);
  // Rise above 0, fall below 0, neutral at 0.
  COLORREF SignColor(double value) const;
  // A one-pixel border around a filled inside; each pixel is painted once,
  // which keeps full-window boxes cheap.
  static void FillFramedBox(CDC* dc, const RECT& box, COLORREF border, COLORREF inside);

  CFont* font = nullptr;  // the toolkit's cache owns it
  int textHeight = 0;     // of "0" in the font
  COLORREF background = 0x000000;
  COLORREF frame = 0x000078;
  COLORREF rise = 0x3232FF;
  COLORREF fall = 0x00E600;
  COLORREF neutral = 0xFFFFFF;
  COLORREF crossHair = 0;  // the system's button shadow
  COLORREF infoBox = 0;    // the system's tool tip background, behind the cursor's date and values
};

}  // namespace Qn::AM::UI
