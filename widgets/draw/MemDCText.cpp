// Text measurement, turned text and text set vertically.
#include "platform/gui/Paint.h"
#include "platform/gui/SystemMetrics.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/MemDC.h"
#include "widgets/draw/QuarterTurn.h"

namespace Qn::UI {

// Measures on a screen DC, so the caller needs none; a null font means that DC's default font.
CSize MemDC::GetTextSize(const CString& text, CFont* font) {
  CDC screen;
  if (!screen.Attach(::GetDC(nullptr))) return CSize(0, 0);
  CRect rect;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &rect, 0);
  if (font) screen.SelectObject(font);
  screen.DrawText(text, &rect, DT_CALCRECT);
  ::ReleaseDC(nullptr, screen.Detach());
  return CSize(rect.Width(), rect.Height());
}

void MemDC::DrawTextRotate(CDC* dc, const CString& text, const CRect& rect, UINT format, tagEnumRotate rotation) {
  if (!dc) return;
  CRect box = rect;
  if (rotation != ROTATE_CLOCKWISE && rotation != ROTATE_COUNTERCLOCKWISE) {
    dc->DrawText(text, &box, format);
    return;
  }
  const bool clockwise = rotation == ROTATE_CLOCKWISE;
  const QuarterTurn turn(dc, rect, clockwise);
  // In the turned coordinates the box starts at (0, 0) with its sides swapped: a rectangle 20 wide
  // and 100 high gives a box 100 wide and 20 high.
  box = CRect(0, 0, rect.Height(), rect.Width());
  dc->DrawText(text, &box, clockwise ? DT_CENTER | DT_VCENTER | DT_SINGLELINE : format);
}

void MemDC::DrawTextVertically(CDC* dc, const CString& text, const CRect& rect, int spacing, int align) {
  std::vector<CString> characters;
  for (int i = 0; i < text.GetLength(); ++i) characters.emplace_back(text[i]);
  DrawTextVertically(dc, characters, rect, spacing, align);
}

void MemDC::DrawTextVertically(CDC* dc, const std::vector<CString>& lines, const CRect& rect, int spacing,
                               int align) {
  if (!dc || lines.empty() || align < 0 || align > 3 || rect.IsRectEmpty()) return;
  CRect measured = rect;
  dc->DrawText(lines.front(), &measured, DT_CALCRECT);
  const int h = measured.Height();
  const int pitch = h + spacing;
  const int count = static_cast<int>(lines.size());
  CRect cell = rect;
  UINT format = DT_CENTER | DT_SINGLELINE;
  if (count == 1) {
    // A single line takes align 3 as centred, since the spread below divides by count - 1.
    if (align == 1 || align == 3) format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    else if (align == 2) format = DT_CENTER | DT_BOTTOM | DT_SINGLELINE;
  } else {
    cell.bottom = cell.top + pitch;
    int offset = 0;
    // No gap follows the last line, so one spacing is added back. Height 100, h 16, spacing 4 and
    // 3 lines give pitch 20 and offset (100 + 4 - 60) / 2 = 22; the last line ends at 78, leaving
    // 22 below.
    if (align == 1) offset = (rect.Height() + spacing - count * pitch) / 2;
    else if (align == 2) offset = rect.Height() + spacing - count * pitch;
    else if (align == 3) {
      // With the same numbers the step is (100 - 8 - 16) / 2 = 38 and the tops are 4, 42 and 80,
      // so the last line ends one spacing above the bottom.
      cell.bottom = cell.top + (rect.Height() - 2 * spacing - h) / (count - 1);
      offset = spacing;
    }
    cell.OffsetRect(0, offset);
  }
  CRect device = rect;
  // Clip regions are in device units, unlike the drawing calls, so the rectangle is converted
  // first.
  dc->LPtoDP(&device);
  CRgn clip;
  clip.CreateRectRgnIndirect(&device);
  dc->SelectClipRgn(&clip);
  for (const CString& line : lines) {
    CRect box = cell;
    dc->DrawText(line, &box, format);
    cell.OffsetRect(0, cell.Height());
  }
  dc->SelectClipRgn(nullptr);
}

}  // namespace Qn::UI
