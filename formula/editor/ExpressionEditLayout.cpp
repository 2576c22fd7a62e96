// Where the formula editor's items lie: the flow layout, the caret, the hit
// test, the editing operations and the formula text of the items.
#include <iterator>

#include "formula/editor/ExpressionEditWnd.h"
#include "formula/parser/ExprParser.h"

void ExpressionEditWnd::SetItems(const std::vector<ExprEditItem>& items) {
  m_items.clear();
  for (const ExprEditItem& item : items) m_items.push_back(std::make_unique<ExprEditItem>(item.kind, item.text));
  if (m_hWnd) {
    LayoutItems();
    InvalidateRect(&m_exprRect, TRUE);
  }
  PlaceCaretAgain();
}

void ExpressionEditWnd::PlaceCaretAgain() {
  // An editor that never had a caret gets none.
  if (m_caretIndex >= 0 || !m_caretRect.IsRectEmpty()) SetCaret(m_caretSide, m_caretIndex);
}

CString ExpressionEditWnd::GetFormulaText() const {
  CString text;
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (i > 0) text += m_items[i - 1]->kind == kExprLineRemark ? u"\r\n" : u" ";
    text += m_items[i]->text;
  }
  return text;
}

void ExpressionEditWnd::LayoutItems() {
  int top = m_exprRect.top + m_vGap;
  int bottom = top + m_itemHeight;
  int x = m_exprRect.left + m_hGap;
  // A new line; false when it starts at or below the area's bottom.
  const auto newLine = [&] {
    x = m_exprRect.left + m_hGap;
    top = bottom + m_vGap;
    bottom = top + m_itemHeight;
    return top < m_exprRect.bottom;
  };
  size_t stop = m_items.size();
  for (size_t i = 0; i < m_items.size(); ++i) {
    ExprEditItem& item = *m_items[i];
    const int width = item.GetFitWidth();
    if (x + width > m_exprRect.right && !newLine()) {
      stop = i;
      break;
    }
    item.rect = CRect(x, top, x + width, bottom);
    x = item.rect.right + m_hGap;
    // The item just placed goes too when no line is left after it.
    if (x >= m_exprRect.right && !newLine()) {
      stop = i;
      break;
    }
  }
  for (size_t i = stop; i < m_items.size(); ++i) m_items[i]->rect.SetRectEmpty();
}

// No items: the area's start. An index below 0 is the gap before the first
// item, one past the last the gap after the last; otherwise the side says.
void ExpressionEditWnd::SetCaret(int side, int index) {
  const int count = static_cast<int>(m_items.size());
  CRect caret;
  if (count == 0) {
    index = -1;
    side = 1;
    const int left = m_exprRect.left + m_hGap, top = m_exprRect.top + m_vGap;
    caret.SetRect(left, top, left + m_hGap, top + m_itemHeight);
  } else if (index < 0) {
    index = 0;
    side = -1;
  } else if (index >= count) {
    index = count - 1;
    side = 1;
  }
  if (count > 0) {
    const CRect& item = m_items[index]->rect;
    if (side < 0) {
      side = -1;
      caret.SetRect(item.left - m_hGap, item.top, item.left, item.bottom);
    } else if (side > 0) {
      side = 1;
      caret.SetRect(item.right, item.top, item.right + m_hGap, item.bottom);
    }
  }
  if (index == m_caretIndex && side == m_caretSide && caret == m_caretRect) return;
  m_caretIndex = index;
  m_caretSide = side;
  m_caretRect = caret;
  if (m_hWnd) InvalidateRect(&m_exprRect, TRUE);
}

ExpressionEditWnd::CaretPlace ExpressionEditWnd::HitTest(CPoint point) const {
  if (m_items.empty()) return {-1, 1};
  const int last = static_cast<int>(m_items.size()) - 1;
  const CRect& first = m_items.front()->rect;
  if (point.x < first.left) return point.y <= first.bottom ? CaretPlace{0, -1} : CaretPlace{last, 1};
  for (int i = 0; i <= last; ++i) {
    const CRect& item = m_items[i]->rect;
    if (item.PtInRect(point)) return {i, 0};
    const CRect gap(item.right, item.top, item.right + m_hGap, item.bottom);
    if (gap.PtInRect(point)) return {i, 1};
  }
  return {last, 1};
}

void ExpressionEditWnd::InsertItem(int position, std::unique_ptr<ExprEditItem> item) {
  if (!item) return;
  const int count = static_cast<int>(m_items.size());
  const int at = position < 0 ? 0 : (position < count ? position : count);
  m_items.insert(m_items.begin() + at, std::move(item));
  LayoutItems();
  // Every item after the new one moved.
  if (m_hWnd) InvalidateRect(&m_exprRect, TRUE);
  SetCaret(0, at);
}

void ExpressionEditWnd::ReplaceItem(int index, std::unique_ptr<ExprEditItem> item) {
  if (!item || index < 0 || index >= static_cast<int>(m_items.size())) return;
  const int oldWidth = m_items[index]->rect.Width();
  m_items[index] = std::move(item);
  LayoutItems();
  if (!m_hWnd) return;
  // A wider or narrower item moves the ones after it as well.
  InvalidateRect(m_items[index]->rect.Width() == oldWidth ? &m_items[index]->rect : &m_exprRect, TRUE);
}

void ExpressionEditWnd::DeleteItem(int index) {
  if (index < 0 || index >= static_cast<int>(m_items.size())) return;
  m_items.erase(m_items.begin() + index);
  LayoutItems();
  if (m_caretIndex < index) {
    if (m_hWnd) InvalidateRect(&m_exprRect, TRUE);
    return;
  }
  SetCaret(0, m_caretIndex - 1);
}
