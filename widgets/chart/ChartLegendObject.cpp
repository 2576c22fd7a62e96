/*
 * Measures legend texts, places them side by side and paints a swatch and a text for each placed
 * entry. ResetRect stores the layout in the entries' own rectangles and Draw reads it back, so a
 * newly added entry stays invisible until ResetRect has run.
 */
#include "widgets/chart/ChartLegendObject.h"

#include <algorithm>

#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

void ChartLegendObject::ResetRect(CRect& rect) {
  std::vector<int> widths;
  int height = 0, total = 0;
  for (const Entry& entry : m_entries) {
    const CSize size = Qn::UI::MemDC::GetTextSize(entry.text, GDIResource::Font());
    // Of the 16 extra pixels Draw uses 10 for the swatch and 6 as a gap. A text 200 wide is capped
    // and gets 166, and Draw ends it with an ellipsis.
    widths.push_back(std::min<int>(size.cx, 150) + 16);
    total += widths.back();
    height = std::max<int>(height, size.cy);
  }
  const int count = static_cast<int>(m_entries.size());
  if (total >= rect.Width() - 10 * count - 10) {
    rect.bottom = rect.top;
    // Draw skips empty rectangles, so this also wipes an earlier layout.
    for (Entry& entry : m_entries) entry.rect.SetRectEmpty();
    return;
  }
  rect.bottom = rect.top + height + 6;
  int x = rect.left + 50;
  for (int i = 0; i < count; ++i) {
    m_entries[i].rect.SetRect(x, rect.top, x + widths[i], rect.bottom);
    x = m_entries[i].rect.right + 10;
  }
}

void ChartLegendObject::Draw(CDC* dc, const CRect& rect) {
  if (!dc) return;
  dc->FillSolidRect(&rect, RGB(255, 255, 255));
  const DcStateSaver saver(dc);
  dc->SelectObject(GDIResource::Font());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  for (const Entry& entry : m_entries) {
    if (entry.rect.IsRectEmpty()) continue;
    // The swatch height takes the row's parity, so it centres exactly: 19 gives 9 with 5 above and
    // below, 20 gives 8 with 6.
    const int swatchHeight = entry.rect.Height() % 2 ? 9 : 8;
    const int top = entry.rect.top + (entry.rect.Height() - swatchHeight) / 2;
    const CRect swatch(entry.rect.left, top, entry.rect.left + 10, top + swatchHeight);
    dc->FillSolidRect(&swatch, entry.color);
    CRect text(entry.rect.left + 16, entry.rect.top, entry.rect.right, entry.rect.bottom);
    dc->DrawText(entry.text, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
  }
}
