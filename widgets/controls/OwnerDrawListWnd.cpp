/*
 * Scrolls, selects and paints rows that a derived class counts and draws. Input handlers go
 * through SetTopIndex and SetCurrentIndex, which clamp or check the index, store it and
 * invalidate. A new top index also drops m_cache, which Paint rebuilds when it is missing, while a
 * new current index keeps the cache because that row is drawn over the copy. OnSize derives the
 * item area, page size and scroll bar from the client size and GetCount, so it has to run again
 * when the count changes.
 */
#include "widgets/controls/OwnerDrawListWnd.h"

#include <algorithm>

#include "platform/mfc/CDC.h"
#include "widgets/draw/MemDC.h"

IMPLEMENT_DYNAMIC(OwnerDrawListWnd, CWnd)

OwnerDrawListWnd::OwnerDrawListWnd() = default;

OwnerDrawListWnd::~OwnerDrawListWnd() {
  if (m_hWnd) DestroyWindow();
}

// With 50 items and a page of 10 the last top index is 40. A page of 0 rows counts as 1, which
// gives 49.
int OwnerDrawListWnd::MaxTop() const { return std::max(0, GetCount() - std::max(m_pageSize, 1)); }

bool OwnerDrawListWnd::ScrollBarShown() const {
  return m_scrollBar && m_scrollBar->m_hWnd && m_scrollBar->IsWindowVisible();
}

void OwnerDrawListWnd::SetTopIndex(int index) {
  if (GetCount() <= 0) {
    m_topIndex = -1;
    return;
  }
  index = std::clamp(index, 0, MaxTop());
  if (index == m_topIndex) return;
  m_topIndex = index;
  // The cached rows belong to the old top index. Without this Paint would copy them again.
  m_cache.DeleteObject();
  Invalidate();
  if (!ScrollBarShown()) return;
  // Only the position is set here; the range and page stay as OnSize set them.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, m_topIndex, 0};
  m_scrollBar->SetScrollInfo(&info, TRUE);
}

void OwnerDrawListWnd::SetCurrentIndex(int index) {
  if (index < 0 || index >= GetCount()) index = -1;
  if (index == m_currentIndex) return;
  m_currentIndex = index;
  Invalidate();
  // Called after the index is stored and only for a real change, so an override sees the new value
  // in GetCurrentIndex.
  OnSelectchanged();
}

void OwnerDrawListWnd::Reset() {
  if (GetCount() > 0) m_topIndex = 0;
  m_cache.DeleteObject();
  Invalidate();
}

void OwnerDrawListWnd::EnsureVisible(int index) {
  const int count = GetCount();
  if (count <= 0 || index < 0 || index >= count) return;
  // With a page of 10, asking for item 30 from the top of a long list sets the top index to 25. An
  // item already on the page causes no scrolling.
  if (m_pageSize < count && (index < m_topIndex || index >= m_topIndex + m_pageSize))
    SetTopIndex(index - m_pageSize / 2);
}

bool OwnerDrawListWnd::IsItemVisible(int index) const {
  return GetCount() > 0 && index >= 0 && index < GetCount() && m_topIndex <= index &&
         index < m_topIndex + m_pageSize;
}

int OwnerDrawListWnd::ItemAt(int y) const {
  // Needs at least one item, since std::clamp requires a lower bound no greater than the upper;
  // the callers check GetCount first. With top index 5, rows 20 high and y 47 below the area's
  // top, the result is 5 + 2 = 7. A click below the last row gives the last item.
  return std::clamp(m_topIndex + (y - m_itemArea.top) / m_itemHeight, 0, GetCount() - 1);
}

void OwnerDrawListWnd::OnSize() {
  CRect client;
  GetClientRect(&client);
  m_itemArea = client;
  // Whole rows only: a height of 110 with rows of 20 gives a page of 5.
  m_pageSize = client.Height() / m_itemHeight;
  const int count = GetCount();
  if (count > 0 && m_pageSize < count) {
    // The bar's strip is taken from the item area so that rows are not drawn beneath it.
    m_itemArea.right -= m_scrollBarWidth;
    if (!m_scrollBar) m_scrollBar = std::make_unique<CScrollBar>();
    if (!m_scrollBar->m_hWnd) m_scrollBar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, kScrollBarId);
    m_scrollBar->SetWindowPos(nullptr, client.right - m_scrollBarWidth, client.top, m_scrollBarWidth,
                              client.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // A taller window lowers MaxTop, so an old top index may now be too large. This also turns the
    // -1 of an empty list into 0.
    m_topIndex = std::clamp(m_topIndex, 0, MaxTop());
    // A scroll bar stops at its maximum minus the page plus 1. For 50 items and a page of 10 that
    // is 49 - 10 + 1 = 40, the same limit as MaxTop.
    SCROLLINFO info{sizeof(SCROLLINFO),       SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, count - 1,
                    static_cast<UINT>(m_pageSize), m_topIndex, 0};
    m_scrollBar->SetScrollInfo(&info, TRUE);
  } else {
    m_topIndex = 0;
    if (m_scrollBar && m_scrollBar->m_hWnd) m_scrollBar->ShowWindow(SW_HIDE);
  }
  _CreateBmp();
}

void OwnerDrawListWnd::_CreateBmp() {
  m_cache.DeleteObject();
  // Leaves no bitmap, which is why Paint tests the handle again after calling this.
  if (m_itemArea.IsRectEmpty()) return;
  CDC* screen = GetDC();
  CDC memory;
  memory.CreateCompatibleDC(screen);
  m_cache.CreateCompatibleBitmap(screen, m_itemArea.Width(), m_itemArea.Height());
  CBitmap* old = memory.SelectObject(&m_cache);
  _DrawAllItems(&memory, CRect(0, 0, m_itemArea.Width(), m_itemArea.Height()));
  // The bitmap must leave this DC before the DC goes away, because Paint selects it into another
  // one.
  memory.SelectObject(old);
  ReleaseDC(screen);
}

void OwnerDrawListWnd::_DrawAllItems(CDC* dc, const CRect& area) {
  dc->FillSolidRect(&area, m_bkColor);
  // Every item is cached as not current; the current one is drawn over the copy.
  const int current = m_currentIndex;
  // Assigned directly, since SetCurrentIndex would invalidate the window and call OnSelectchanged.
  // DrawItem compares its index with GetCurrentIndex, so -1 makes every row draw as not current
  // until the value is restored below.
  m_currentIndex = -1;
  CRect item(area.left, area.top, area.right, area.top + m_itemHeight);
  // The top index is -1 after SetTopIndex on an empty list, hence the max. The loop runs until a
  // row starts below the area, so a partly visible last row is drawn too.
  for (int i = std::max(m_topIndex, 0); i < GetCount() && item.top < area.bottom; ++i) {
    DrawItem(i, dc, item);
    item.OffsetRect(0, m_itemHeight);
  }
  m_currentIndex = current;
}

void OwnerDrawListWnd::_DrawCurrent(CDC* dc, const CRect& area) {
  if (m_currentIndex < 0 || m_currentIndex >= GetCount() || m_currentIndex < m_topIndex ||
      m_currentIndex >= m_topIndex + m_pageSize)
    return;
  const int top = area.top + (m_currentIndex - m_topIndex) * m_itemHeight;
  DrawItem(m_currentIndex, dc, CRect(area.left, top, area.right, top + m_itemHeight));
}

void OwnerDrawListWnd::Paint() {
  PAINTSTRUCT ps;
  CDC* dc = BeginPaint(&ps);
  // The cache is rebuilt here and not in SetTopIndex, so several scroll steps between two paints
  // cost one redraw.
  if (!m_cache.GetSafeHandle()) _CreateBmp();
  {
    // The inner block destroys this DC before EndPaint releases the dc it was made from.
    Qn::UI::MemDC memory(dc, m_itemArea, m_bkColor);
    if (m_cache.GetSafeHandle()) {
      CDC cached;
      cached.CreateCompatibleDC(dc);
      CBitmap* old = cached.SelectObject(&m_cache);
      memory.BitBlt(m_itemArea.left, m_itemArea.top, m_itemArea.Width(), m_itemArea.Height(), &cached, 0, 0,
                    SRCCOPY);
      // A bitmap still selected into a DC cannot be deleted, and SetTopIndex and Reset delete this
      // one.
      cached.SelectObject(old);
      _DrawCurrent(&memory, m_itemArea);
    }
  }
  EndPaint(&ps);
}

void OwnerDrawListWnd::OnKey(UINT key) {
  const int count = GetCount();
  if (key != VK_UP && key != VK_DOWN) return;
  // With nothing current, either arrow key starts at the first item.
  if (m_currentIndex < 0) {
    SetCurrentIndex(0);
    SetTopIndex(0);
    return;
  }
  // When the current item is scrolled out of view, the first key press just brings it back; the
  // next one moves it.
  if (!IsItemVisible(m_currentIndex)) {
    EnsureVisible(m_currentIndex);
    return;
  }
  if (key == VK_UP) {
    if (m_currentIndex > 0) SetCurrentIndex(m_currentIndex - 1);
    if (m_currentIndex < m_topIndex) SetTopIndex(m_currentIndex);
  } else {
    if (m_currentIndex < count - 1) SetCurrentIndex(m_currentIndex + 1);
    // The list jumps so that the new current item is the first one shown.
    if (m_currentIndex >= m_topIndex + m_pageSize) SetTopIndex(m_currentIndex);
  }
}

// Steps past either end need no check here because SetTopIndex clamps them; SB_BOTTOM passes the
// last item and lands on MaxTop. The end of scrolling returns the focus to the list, where
// WM_KEYDOWN reaches OnKey.
void OwnerDrawListWnd::OnVScroll(UINT code, int position) {
  switch (code) {
    case SB_LINEUP: SetTopIndex(m_topIndex - 1); break;
    case SB_LINEDOWN: SetTopIndex(m_topIndex + 1); break;
    case SB_PAGEUP: SetTopIndex(m_topIndex - m_pageSize); break;
    case SB_PAGEDOWN: SetTopIndex(m_topIndex + m_pageSize); break;
    case SB_TOP: SetTopIndex(0); break;
    case SB_BOTTOM: SetTopIndex(GetCount() - 1); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: SetTopIndex(position); break;
    case SB_ENDSCROLL: SetFocus(); break;
  }
}

LRESULT OwnerDrawListWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      OnSize();
      return result;
    }
    case WM_PAINT: Paint(); return 1;
    // Reports the background as erased, which avoids flicker before Paint copies the finished
    // picture.
    case WM_ERASEBKGND: return 1;
    case WM_KEYDOWN:
      if (GetCount() > 0) OnKey(static_cast<UINT>(wParam));
      break;
    case WM_VSCROLL:
      if (LOWORD(wParam) <= SB_ENDSCROLL) OnVScroll(LOWORD(wParam), HIWORD(wParam));
      break;
    case WM_LBUTTONDOWN:
      if (GetCount() <= 0) break;
      SetFocus();
      {
        const int item = ItemAt(GET_Y_LPARAM(lParam));
        // Runs before the selection moves, so an override can still read the previous item from
        // GetCurrentIndex. A click on the current item calls this but not OnSelectchanged.
        OnItemClicked(item);
        SetCurrentIndex(item);
      }
      break;
    case WM_LBUTTONDBLCLK:
      if (GetCount() > 0) OnItemDblClk(ItemAt(GET_Y_LPARAM(lParam)));
      break;
    case WM_RBUTTONDOWN: SetFocus(); break;
    case WM_MOUSEWHEEL: {
      const short delta = GET_WHEEL_DELTA_WPARAM(wParam);
      if (!ScrollBarShown() || delta == 0) break;
      // One row for each wheel message, whatever the size of delta.
      SetTopIndex(m_topIndex + (delta > 0 ? -1 : 1));
      return 1;
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
