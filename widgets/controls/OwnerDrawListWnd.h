#pragma once
// A virtual list window: it holds no items, but asks a derived class for
// their number (GetCount) and their drawing (DrawItem), keeps a current and
// a top item, shows a vertical scroll bar of its own only while the items
// overflow, and paints from a cached bitmap of the visible items drawn as
// not current, so a change of the current item redraws only that item.
// After the data changes the owner calls Reset (and, when the number of
// items changed, sends WM_SIZE so that the page and the bar follow).
#include <memory>

#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CScrollBar.h"

class OwnerDrawListWnd : public CWnd {
  DECLARE_DYNAMIC(OwnerDrawListWnd)

 public:
  static constexpr UINT kScrollBarId = 4097;

  OwnerDrawListWnd();
  ~OwnerDrawListWnd() override;

  virtual int GetCount() const { return 0; }
  // Draws the item; as current when index == GetCurrentIndex().
  virtual void DrawItem(int, CDC*, const CRect&) {}
  virtual void OnItemClicked(int) {}
  virtual void OnItemDblClk(int) {}
  virtual void OnSelectchanged() {}

  int GetCurrentIndex() const { return m_currentIndex; }
  int GetTopIndex() const { return m_topIndex; }
  // Clamped so the last page stays full; -1 without items.
  void SetTopIndex(int index);
  // An index outside the items makes none current.
  void SetCurrentIndex(int index);
  void Reset();
  // Scrolls an item out of view to the middle of the page.
  void EnsureVisible(int index);
  bool IsItemVisible(int index) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  COLORREF m_bkColor = RGB(128, 128, 128);
  CRect m_itemArea;
  CBitmap m_cache;
  int m_currentIndex = -1;
  int m_topIndex = 0;
  int m_itemHeight = 20;
  std::unique_ptr<CScrollBar> m_scrollBar;
  int m_scrollBarWidth = 16;
  int m_pageSize = 0;

 private:
  void OnSize();
  void Paint();
  void OnKey(UINT key);
  void OnVScroll(UINT code, int position);
  // The item under a client y, clamped to the items.
  int ItemAt(int y) const;
  bool ScrollBarShown() const;
  // The last top index, keeping a page of at least one row.
  int MaxTop() const;
  void _CreateBmp();
  void _DrawAllItems(CDC* dc, const CRect& area);
  void _DrawCurrent(CDC* dc, const CRect& area);
};
