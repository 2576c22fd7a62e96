/*
 * Supplies the charts' font, text height and colours, and paints bordered boxes. Font and system
 * colours are fetched once, at construction.
 */
#include "portfolio/windows/charts/LineChartStyle.h"

#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

namespace Qn::AM::UI {

// The text height is measured with font, so font must be declared before textHeight in the class.
LineChartStyle::LineChartStyle()
    : font(GDIResource::GetInstance()->GetFont(6, 0, true, false, false)),
      textHeight(Qn::UI::MemDC::GetTextSize(u"0", font).cy),
      crossHair(::GetSysColor(COLOR_BTNSHADOW)),
      infoBox(::GetSysColor(COLOR_INFOBK)) {}

COLORREF LineChartStyle::SeriesColor(int series) {
  const int index = series % kSeriesColorCount;
  // The remainder of a negative series is negative or zero; adding the count makes -1 the last
  // colour.
  return kSeriesColors[index < 0 ? index + kSeriesColorCount : index];
}

COLORREF LineChartStyle::SignColor(double value) const {
  if (value > 0) return rise;
  return value < 0 ? fall : neutral;
}

void LineChartStyle::FillFramedBox(CDC* dc, const RECT& box, COLORREF border, COLORREF inside) {
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  if (width <= 0 || height <= 0) return;
  // Two pixels or fewer leave no inside, so the border colour fills the box.
  if (width <= 2 || height <= 2) {
    dc->FillSolidRect(&box, border);
    return;
  }
  dc->FillSolidRect(box.left, box.top, width, 1, border);
  dc->FillSolidRect(box.left, box.bottom - 1, width, 1, border);
  // The sides skip the corner rows already painted; a 10 by 6 box has an inside of 8 by 4.
  dc->FillSolidRect(box.left, box.top + 1, 1, height - 2, border);
  dc->FillSolidRect(box.right - 1, box.top + 1, 1, height - 2, border);
  dc->FillSolidRect(box.left + 1, box.top + 1, width - 2, height - 2, inside);
}

}  // namespace Qn::AM::UI
