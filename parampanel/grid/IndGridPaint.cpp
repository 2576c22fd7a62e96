// The grid's painting, the size line and the measuring of fit widths.
#include <algorithm>
#include <vector>

#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"
#include "parampanel/common/CalcGDI.h"
#include "parampanel/grid/IndGrid.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/MemDC.h"

namespace {

// Paints the grid and measures the texts that decide a column's fit width. Paint prepares a memory
// context for the client area and hands it to _DrawGrid, which draws the fixed header, the column
// headers and then the rows, cell by cell, from the areas that _Relayout computed. Measuring uses
// the same font and title splitting as painting, so a fitted width suits what is drawn. The size
// line is the exception: it is inverted straight on the window, outside WM_PAINT.
constexpr COLORREF kGridPanelColor = RGB(212, 208, 200);
constexpr COLORREF kGridSortMarkColor = RGB(0, 0, 0);
constexpr COLORREF kGridSizeLineColor = RGB(255, 255, 0);
constexpr int kGridCellInset = 4;
constexpr int kGridLineGap = 3;
constexpr int kGridMinPaintSize = 10;

struct GridFixedColumn {
  const char16_t* title;
  int width;
};
// The row number, the code and the short name.
constexpr GridFixedColumn kGridFixedColumns[] = {{u"序号", 40}, {u"代码", 60}, {u"简称", 80}};

// The lines of a title: split at each "\n", a non-empty rest the last line.
std::vector<CString> GridTitleLines(const CString& text) {
  // A title "a\nb" gives a and b, "a\n" only a, "\nb" an empty line and b, and an empty text no
  // line at all.
  std::vector<CString> lines;
  int start = 0;
  for (int at = text.Find(u'\n'); at >= 0; at = text.Find(u'\n', start)) {
    lines.push_back(text.Mid(start, at - start));
    start = at + 1;
  }
  if (start < text.GetLength()) lines.push_back(text.Mid(start));
  return lines;
}

UINT GridCellAlignment(int dataType) {
  switch (dataType) {
    case kTypeInteger:
    case kTypeReal: return DT_RIGHT;
    case kTypeDate: return DT_CENTER;
    default: return DT_LEFT;
  }
}

// DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an "&" in a text from
// becoming an underline.
constexpr UINT kGridTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

}  // namespace

void IndGrid::Paint() {
  PAINTSTRUCT ps;
  // BeginPaint marks the client area as valid, so even the plain fill needs it; without it
  // WM_PAINT would keep coming.
  CDC* dc = BeginPaint(&ps);
  CRect client;
  GetClientRect(&client);
  if (client.Width() < kGridMinPaintSize || client.Height() < kGridMinPaintSize) {
    dc->FillSolidRect(&client, kGridPanelColor);
  } else {
    Qn::UI::MemDC memory(dc, client, m_cellColor);
    _DrawGrid(&memory, client);
  }
  EndPaint(&ps);
}

void IndGrid::_DrawGrid(CDC* dc, const CRect& rect) {
  if (!m_table) return;
  DcStateSaver saved(dc);
  dc->SelectObject(CalcGDI::Font());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(m_textColor);
  const int cols = m_table->GetColCount();

  int x = m_headerRect.left;
  for (int i = 0; i < 3 && x <= m_fixedRect.right; ++i) {
    const CRect cell(x, m_headerRect.top, x + kGridFixedColumns[i].width, m_headerRect.bottom);
    _DrawCellMultiLine(dc, cell, kGridFixedColumns[i].title, DT_CENTER, m_headerColor);
    if (i > 0) {
      // i = 1 asks for position cols, the code, and i = 2 for cols + 1, the short name.
      const int sort = _GetColSort(cols + i - 1);
      if (sort != 0) _DrawSortMark(dc, cell, sort > 0);
    }
    x = cell.right;
  }

  x = m_fixedRect.right;
  for (int col = m_topCol; col < cols && x <= m_headerRect.right; ++col) {
    const CRect cell(x, m_headerRect.top, x + GetColWidth(col), m_headerRect.bottom);
    _DrawCellMultiLine(dc, cell, m_table->GetColTitle(col), DT_LEFT,
                       col == m_currentCol ? m_currentHeaderColor : m_headerColor);
    if (const TExtData_GridCol* record = ColRecord(col); record && record->m_sortPos != 0)
      _DrawSortMark(dc, cell, record->m_sortPos > 0);
    x = cell.right;
  }

  int top = m_headerRect.bottom;
  for (int position = m_topRow; position < m_table->GetRowCount() && top <= m_dataRect.bottom; ++position) {
    const int row = RowAt(position);
    const IndSample* sample = SampleOf(row);
    if (!sample) continue;
    CString number;
    number.Format(u"%d", position + 1);
    const CString fixed[] = {number, sample->GetCode(), sample->GetName()};
    x = rect.left;
    for (int i = 0; i < 3 && x <= rect.right; ++i) {
      const CRect cell(x, top, x + kGridFixedColumns[i].width, top + m_rowHeight);
      _DrawCell(dc, cell, fixed[i], DT_CENTER, m_headerColor);
      x = cell.right;
    }
    x = m_fixedRect.right;
    for (int col = m_topCol; col < cols && x <= rect.right; ++col) {
      const CRect cell(x, top, x + GetColWidth(col), top + m_rowHeight);
      _DrawCell(dc, cell, m_table->GetCellString(row, col), GridCellAlignment(m_table->GetColDataType(col)),
                col == m_currentCol ? m_currentCellColor : m_cellColor);
      x = cell.right;
    }
    top += m_rowHeight;
  }
}

void IndGrid::_DrawCell(CDC* dc, const CRect& rect, const CString& text, UINT format, COLORREF background) {
  dc->FillSolidRect(&rect, m_lineColor);
  // One pixel short in both directions, so the line colour beneath stays visible at the right and
  // bottom: a 60 by 21 cell gets 59 by 20.
  dc->FillSolidRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1, background);
  CRect textRect(rect.left + kGridCellInset, rect.top, rect.right - kGridCellInset, rect.bottom);
  dc->DrawText(text, &textRect, format | kGridTextFormat);
}

void IndGrid::_DrawCellMultiLine(CDC* dc, const CRect& rect, const CString& text, UINT format,
                                 COLORREF background) {
  dc->FillSolidRect(&rect, m_lineColor);
  dc->FillSolidRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1, background);
  const std::vector<CString> lines = GridTitleLines(text);
  if (lines.empty()) return;
  int lineHeight = 0;
  for (const CString& line : lines) lineHeight = std::max<int>(lineHeight, dc->GetTextExtent(line).cy);
  // The gap lies between lines, not after the last: two lines of 12 pixels need 2 * 15 - 3 = 27.
  const int block = static_cast<int>(lines.size()) * (lineHeight + kGridLineGap) - kGridLineGap;
  const int shrink = (rect.Height() - block) / 2;  // toward zero
  // Three lines of 12 need 42 pixels in a header of 30, so shrink is -6: the lines start at -6, 9
  // and 24, and the last, ending at 36, is left out.
  int top = rect.top + shrink;
  for (const CString& line : lines) {
    CRect lineRect(rect.left + kGridCellInset, top, rect.right - kGridCellInset, top + lineHeight);
    top += lineHeight + kGridLineGap;
    if (lineRect.bottom < rect.top) continue;
    if (lineRect.bottom > rect.bottom) break;
    dc->DrawText(line, &lineRect, format | kGridTextFormat);
  }
}

void IndGrid::_DrawSortMark(CDC* dc, const CRect& rect, bool ascending) {
  if (rect.Width() < 8 || rect.Height() < 15) return;
  // Six one-pixel bars, two pixels apart, widen downward from 1 to 6 when ascending and narrow
  // from 7 to 2 when descending.
  for (int i = 0; i < 6; ++i)
    dc->FillSolidRect(rect.right - 8, rect.bottom - 15 + 2 * i, ascending ? i + 1 : 7 - i, 1, kGridSortMarkColor);
}

void IndGrid::_DrawSizeLine(int x) {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  const CRect line(x - 1, m_headerRect.top, x + 1, client.bottom);
  CBrush brush(kGridSizeLineColor);
  CClientDC dc(this);
  // The line is 2 pixels wide and its frame 1 thick, so the frame fills it. No last rect is
  // passed: the caller erases the old line by drawing it again.
  dc.DrawDragRect(&line, CSize(1, 1), nullptr, CSize(1, 1), &brush);
}

int IndGrid::GetColFitWidth(int col, int margin) {
  if (!m_table || col < 0 || col >= m_table->GetColCount() || !m_hWnd) return 0;
  margin = margin < 1 ? kMinColWidth : std::min(margin, 100);
  CClientDC dc(this);
  DcStateSaver saved(&dc);
  dc.SelectObject(CalcGDI::Font());
  int cells = 0;
  // Measuring only the current page bounds the work on a long table; a wider cell on another page
  // is cut with an ellipsis.
  const int end = std::min(m_table->GetRowCount(), m_topRow + m_rowsPerPage);
  for (int position = m_topRow; position < end; ++position)
    if (const int row = RowAt(position); row >= 0)
      cells = std::max<int>(cells, dc.GetTextExtent(m_table->GetCellString(row, col)).cx);
  int title = 0;
  for (const CString& line : GridTitleLines(m_table->GetColTitle(col)))
    title = std::max<int>(title, dc.GetTextExtent(line).cx);
  if (_GetColSort(col) != 0) title += 8;  // room for the sort mark
  // Cells 52 wide and a sorted title of 40 + 8 give 52, and with margin 8 a width of 68.
  return std::max(cells, title) + 2 * margin;
}
