#pragma once
// A list box that draws its items itself in two background and two text
// colours, paints through a memory DC, can show a coloured header strip
// above the items in its frame, and scrolls with the wheel even without a
// scroll bar. It must be created (or subclassed) with LBS_OWNERDRAWFIXED |
// LBS_HASSTRINGS: the item text is read back from the list. Its parent must
// be a CWnd, which reflects the drawing and colour requests to it.
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CListBox.h"

class OwnerDrawListBox : public CListBox {
  DECLARE_DYNAMIC(OwnerDrawListBox)

 public:
  OwnerDrawListBox();

  void SetDefaultHeight(int height);
  void SetHasHeader(bool has);
  void SetHeaderHeight(int height);
  void SetBKColor(COLORREF normal, COLORREF selected);
  void SetTextColor(COLORREF normal, COLORREF selected);
  void SetHeaderBKColor(COLORREF color);
  int GetDefaultHeight() const { return m_defaultHeight; }
  bool HasHeader() const { return m_hasHeader; }
  int GetHeaderHeight() const { return m_headerHeight; }
  COLORREF GetBKColor() const { return m_bkColor; }
  COLORREF GetSelectedBKColor() const { return m_selectedBkColor; }
  COLORREF GetTextColor() const { return m_textColor; }
  COLORREF GetSelectedTextColor() const { return m_selectedTextColor; }
  COLORREF GetHeaderBKColor() const { return m_headerBkColor; }

  // Replaces an item's text, keeping its item data, its selection state (in
  // multiple-selection lists) and the list's top item. Answers the item's
  // index, or -1 for a list without strings or an index out of range.
  int SetText(int index, const CString& text);

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT) override {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  virtual void _DrawItem(CDC* dc, const CRect& rect, int index, bool selected, bool focus);
  virtual void _DrawHeader(CDC* dc, const CRect& rect);
  // The item's text in the toolkit's default font and the normal or selected text colour, the DC's state kept.
  void DrawItemText(CDC* dc, const CRect& box, int index, bool selected, UINT format) const;
  // Makes the frame laid out and painted again.
  void RecalcFrame();
  // The header strip in window coordinates: the window's top down to the client area.
  CRect HeaderRect() const;

  RECT m_clientRect{};
  int m_defaultHeight = 16;
  int m_headerHeight = 20;
  bool m_hasHeader = false;
  COLORREF m_bkColor;
  COLORREF m_selectedBkColor;
  COLORREF m_textColor;
  COLORREF m_selectedTextColor;
  COLORREF m_headerBkColor;

 private:
  LRESULT Paint();
  void EraseBelowItems(HDC hdc);
  void PaintHeader();
  bool ScrollByWheel(short delta);
  // The brush the list's own painting fills the room below the items with.
  CBrush m_bkBrush;
  COLORREF m_bkBrushColor = 0;
};
