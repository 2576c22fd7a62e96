// Fitting columns to their content: only the rows on screen are measured,
// so the result follows the scroll position.
#include <algorithm>

#include "widgets/draw/DcStateSaver.h"
#include "widgets/grid/GridWnd.h"

namespace {

constexpr int kDefaultMargin = 8;
constexpr int kMaxMargin = 100;

// DT_CALCRECT only measures, and DT_NOPREFIX counts an ampersand as a character. The drawer's font
// stays selected in dc, which the caller covers with a DcStateSaver.
int TextWidth(CDC& dc, TextDrawer* drawer, const CString& text) {
  if (drawer) dc.SelectObject(drawer->GetFont());
  CRect rect;
  dc.DrawText(text, &rect, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  return rect.Width();
}

}  // namespace

void GridWnd::SetColToFitWidth(int col, int margin) {
  if (!m_adapter || col < 0 || col >= GetColCount() || !::IsWindow(m_hWnd)) return;
  int widest = 0;
  {
    CClientDC dc(this);
    DcStateSaver saver(&dc);
    auto measure = [&](int row) {
      widest = std::max(widest, TextWidth(dc, m_adapter->GetTextDrawer(row, col), m_adapter->GetCellText(row, col)));
    };
    for (int row = 0; row < std::min(GetLockedRowCount(), m_pageRows); ++row) measure(row);
    // With m_topRow 40, m_pageRows 20 and 50 rows in all, this measures rows 40 to 49.
    for (int row = m_topRow; row < std::min(m_topRow + m_pageRows, GetRowCount()); ++row) measure(row);
    int title = TextWidth(dc, m_adapter->GetFixedRowTextDrawer(col), m_adapter->GetColTitle(col));
    if (m_adapter->IsSortCol(col) != 0) title += GridAdapter::kSortMarkRoom;
    widest = std::max(widest, title);
  }
  // The margin goes on both sides: a widest text of 60 with margin 0 gives 60 + 2 * 8 = 76, and a
  // margin of 250 is cut to 100.
  margin = margin < 1 ? kDefaultMargin : std::min(margin, kMaxMargin);
  SetColWidth(col, widest + 2 * margin);
}

// Columns that may not be sized are skipped here; SetColToFitWidth itself does not test for that.
void GridWnd::SetAllColFitWidth(int margin) {
  if (!m_adapter) return;
  for (int col = 0; col < GetColCount(); ++col)
    if (m_adapter->IsColSizeable(col)) SetColToFitWidth(col, margin);
  _ResetHScrollBar();
}
