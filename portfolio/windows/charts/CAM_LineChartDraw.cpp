// The line chart's frame, date axis with the cursor's date, and cross-hair
// with the value labels; the plot between them is the drawer's.
#include <algorithm>

#include "platform/base/COleDateTime.h"
#include "platform/mfc/CDC.h"
#include "portfolio/windows/charts/CAM_LineChart.h"
#include "portfolio/windows/charts/TechChartBase.h"
#include "widgets/draw/DcStateSaver.h"

namespace Qn::AM::UI {

namespace {

// Upper limit on the parts the axis is divided into, so there are at most four labels between the
// first and the last.
constexpr int kMaxDateIntervals = 5;
constexpr int kBandInset = 2;

// The defaults stand for a date that is no calendar day; DateText prints them as they are, and
// WeekdayText rejects the weekday.
struct DateFields {
  int year = -1;
  int month = -1;
  int day = -1;
  int weekday = -1;  // 1 = Sunday
};

// A date that does not survive the round trip through the calendar is no day.
DateFields SplitDate(int32_t date) {
  // 20090722 splits into 2009, 7 and 22.
  const int year = date / 10000;
  const int month = date / 100 % 100;
  const int day = date % 100;
  const COleDateTime time(year, month, day, 0, 0, 0);
  if (time.GetStatus() != COleDateTime::valid || time.GetYear() != year || time.GetMonth() != month ||
      time.GetDay() != day || time.GetHour() != 0 || time.GetMinute() != 0 || time.GetSecond() != 0)
    return {};
  return {year, month, day, time.GetDayOfWeek()};
}

}  // namespace

CString CAM_LineChart::DateText(int32_t date) {
  const DateFields f = SplitDate(date);
  return FormatString(u"%02d-%02d-%02d", f.year < 0 ? -1 : f.year % 100, f.month, f.day);
}

CString CAM_LineChart::WeekdayText(int32_t date) {
  static constexpr const char16_t* kWeekdays[] = {u"日", u"一", u"二", u"三", u"四", u"五", u"六"};
  const int weekday = SplitDate(date).weekday;
  // The calendar counts from 1 for Sunday, the array from 0; the -1 of an invalid date gives the
  // empty string.
  return weekday >= 1 && weekday <= 7 ? CString(kWeekdays[weekday - 1]) : CString();
}

void CAM_LineChart::Draw(CDC* dc, const CRect& r) {
  if (!dc) return;
  DcStateSaver saved(dc);
  // DrawCursorDate measures its box with this font too, so it must be selected before the axis is
  // drawn.
  dc->SelectObject(m_style->font);
  dc->SetBkMode(TRANSPARENT);
  // A frame-coloured left edge; every pixel is painted once.
  dc->FillSolidRect(r.left, r.top, 1, r.Height(), m_style->frame);
  dc->FillSolidRect(r.left + 1, r.top, r.Width() - 1, r.Height(), m_style->background);
  const WIDTHINFO& g = m_geometry;
  // The plot goes first: the date axis then paints over its lowest half text height, and the
  // cross-hair lies on top of both.
  if (!m_plot.IsRectEmpty() && m_drawer) m_drawer->Draw(dc, m_plot, g.firstVisible, g.lastVisible, g.cursor);
  DrawDateAxis(dc);
  DrawCrossHair(dc);
}

// Paints a framed band that starts half a text height above the date strip, then places as many
// labels as fit and finally the cursor's date over them. The rectangles of the two outer labels
// are kept for HitTest.
void CAM_LineChart::DrawDateAxis(CDC* dc) {
  const int h = m_style->textHeight;
  const int width = m_dateLabelWidth;
  const CRect band(m_dateStrip.left + m_geometry.leftMargin, m_dateStrip.top - h / 2,
                   m_dateStrip.right - m_geometry.rightMargin, m_dateStrip.bottom);
  // Cleared before the early returns, so that HitTest finds no label from an earlier, wider layout
  // and DrawCursorDate can take an empty first label as no axis.
  m_firstLabel = m_lastLabel = CRect();
  if (band.Width() < 2) return;  // a window narrower than the margins
  dc->FillSolidRect(band.left, band.top, 1, band.Height(), m_style->frame);
  dc->FillSolidRect(band.right - 1, band.top, 1, band.Height(), m_style->frame);
  dc->FillSolidRect(band.left + 1, band.top, band.Width() - 2, band.Height(), m_style->background);
  const int count = m_source->Count();
  const int first = m_geometry.firstVisible;
  const int last = m_geometry.lastVisible;
  const int left = band.left + kBandInset;
  const int room = band.Width() - 2 * kBandInset;
  // The span is checked against the data again here, and there must be room for at least one
  // label.
  if (count < 1 || first < 0 || last < first || last >= count || width <= 0 || room < width) return;
  const int fit = room / width;
  auto labelAt = [&](int x) { return CRect(x, m_dateStrip.top, x + width, m_dateStrip.bottom); };
  m_firstLabel = labelAt(left);
  DrawDateLabel(dc, m_firstLabel, first, Underline::Yes);
  if (fit >= 3) {
    const int intervals = std::min(fit, kMaxDateIntervals);
    // With 400 pixels of room and labels 50 wide, 8 would fit; the limit makes 5 intervals of 80,
    // with middle labels centred at 80, 160, 240 and 320 from the left.
    const int step = room / intervals;
    for (int j = 1; j < intervals; ++j) {
      const int centre = left + j * step;
      const CRect label = labelAt(centre - width / 2);
      // IndexAt takes a distance from the area's left edge, which is also the plot's, and answers
      // relative to the first visible item. A negative answer counts as the first item, and the
      // minimum below stops at the last.
      const int offset = std::max(0, m_geometry.IndexAt(centre - m_geometry.area.left));
      DrawDateLabel(dc, label, std::min({last, count - 1, first + offset}), Underline::No);
      // The tick fills the half text height between the band's top and the label.
      dc->FillSolidRect(centre, band.top, 1, label.top - band.top, m_style->frame);
    }
  }
  // The last label ends at the right end of the room, so it needs space for two; with less, only
  // the first is drawn.
  if (fit >= 2) {
    m_lastLabel = labelAt(left + room - width);
    DrawDateLabel(dc, m_lastLabel, last, Underline::Yes);
  }
  DrawCursorDate(dc, band);
}

void CAM_LineChart::DrawDateLabel(CDC* dc, const CRect& label, int item, Underline underline) const {
  CRect text = label;
  dc->SetTextColor(m_style->neutral);
  // DrawText takes a rectangle it may modify, hence the copy of the constant label.
  dc->DrawText(DateText(m_source->DateAt(item)), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (underline == Underline::Yes) dc->FillSolidRect(label.left, label.bottom - 1, label.Width(), 1, m_style->neutral);
}

void CAM_LineChart::DrawCursorDate(CDC* dc, const CRect& band) const {
  if (!m_showCursor || m_firstLabel.IsRectEmpty() || !CursorVisible()) return;
  // A fixed sample sets the box size, so the box keeps its width as the cursor moves from date to
  // date.
  const CSize size = dc->GetTextExtent(u"09-07-22 [三]");
  const int date = m_source->DateAt(m_geometry.cursor);
  CRect box(0, m_firstLabel.top, size.cx, m_firstLabel.top + size.cy);
  box.OffsetRect(m_geometry.XOfIndex(m_geometry.cursor) - size.cx / 2, 0);
  // Right edge first, then left: in a band narrower than the box, the left edge wins.
  if (box.right > band.right) box.OffsetRect(band.right - box.right, 0);
  if (box.left < band.left) box.OffsetRect(band.left - box.left, 0);
  // Grown only after the clamping, so the border may lie one pixel outside the band.
  box.InflateRect(1, 1);
  DrawInfoBox(dc, box, DateText(date) + u" [" + WeekdayText(date) + u"]");
}

void CAM_LineChart::DrawCrossHair(CDC* dc) const {
  if (!m_showCursor || !CursorVisible()) return;
  const int h = m_style->textHeight;
  const int x = m_geometry.XOfIndex(m_geometry.cursor);
  // The line leaves two and a half text heights free at the top and ends where the date band
  // begins.
  const int top = m_plot.top + 2 * h + h / 2;
  const int bottom = m_plot.bottom - h / 2;
  dc->FillSolidRect(x, top, 1, bottom - top, m_style->crossHair);
  const int y = m_mouse.y;
  // The vertical line follows the cursor item, the horizontal one the mouse. Outside this range
  // only the vertical one is drawn; inside it, bottom - top is at least 2, so the division below
  // cannot be by zero.
  if (y <= top || y >= bottom) return;
  const int lineLeft = m_plot.left + m_geometry.leftMargin + 1;
  dc->FillSolidRect(lineLeft, y, m_plot.right - m_geometry.rightMargin - 1 - lineLeft, 1, m_style->crossHair);
  CString left, right;
  // The drawer gets the height as a fraction, 0 at the bottom and 1 at the top: with top 35,
  // bottom 193 and y 114 it is 79 / 158 = 0.5.
  if (!m_drawer || !m_drawer->GetValueLabels(static_cast<double>(bottom - y) / (bottom - top), left, right)) return;
  // Centres a box of h + 2 pixels on the line; each box fills the margin on its side, and an empty
  // text gets none.
  const int boxTop = y - (h + 2) / 2;
  if (!left.IsEmpty())
    DrawInfoBox(dc, CRect(m_plot.left, boxTop, m_plot.left + m_geometry.leftMargin, boxTop + h + 2), left);
  if (!right.IsEmpty())
    DrawInfoBox(dc, CRect(m_plot.right - m_geometry.rightMargin, boxTop, m_plot.right, boxTop + h + 2), right);
}

void CAM_LineChart::DrawInfoBox(CDC* dc, const CRect& box, const CString& text) const {
  LineChartStyle::FillFramedBox(dc, box, m_style->frame, m_style->infoBox);
  CRect inner = box;
  dc->SetTextColor(RGB(0, 0, 0));
  dc->DrawText(text, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace Qn::AM::UI
