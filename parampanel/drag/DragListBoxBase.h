#pragma once
// DragListBoxBase: a list of fixed-height owner-drawn entries under a header
// band whose focused entry carries a button at its right. Pressing that
// button lifts a translucent picture of the entry; a red line shows where it
// would land, and the release either moves the entry there (move inside) or
// tells the parent, which then decides (WM_LIST_MOVE_ITEM). A successful move
// is reported to the parent with WM_PARAM_DATA_CHANGED (1, the list's
// handle). Create it with LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY |
// LBS_NOINTEGRALHEIGHT as a child of a CWnd.
#include <cstdint>

#include "parampanel/common/HeaderListBox.h"
#include "platform/base/CString.h"
#include "widgets/controls/ListItemDrag.h"

// Posted to the list itself after a drop inside it: wParam the source index,
// lParam the index the entry lands before. Sent to the parent instead when
// the list does not move inside: wParam the control id (low word) and the
// source index (high word), lParam the release point in the list's client
// coordinates (x low word, y high word).
inline constexpr UINT WM_LIST_MOVE_ITEM = 1026;

class DragListBoxBase : public HeaderListBox {
  DECLARE_DYNAMIC(DragListBoxBase)

 public:
  using PosWnd = ListItemDrag::MarkWnd;
  using DragWnd = DragImageWnd;
  // Width of the button drawn at the right of the marked entry.
  static constexpr int kButtonWidth = 32;

  DragListBoxBase();
  ~DragListBoxBase() override;

  void SetHeaderTitle(const CString& title);
  const CString& GetHeaderTitle() const { return m_headerTitle; }
  void SetButtonCaption(const CString& caption);
  const CString& GetButtonCaption() const { return m_buttonCaption; }
  // Whether the red line follows the pointer during a drag.
  void SetFollowWithMark(bool follow) { m_followWithMark = follow; }
  bool GetFollowWithMark() const { return m_followWithMark; }
  // DragImageWnd::kVerticalOnly, kHorizontalOnly, or any other value: free.
  void SetDragMode(int mode) { m_dragMode = mode; }
  int GetDragMode() const { return m_dragMode; }
  // True: a drop reorders this list; false: it is reported to the parent.
  void SetMoveInside(bool inside) { m_moveInside = inside; }
  bool GetMoveInside() const { return m_moveInside; }

  // Store two colours and repaint.
  void SetBKColor(COLORREF normal, COLORREF selected);
  void SetTextColor(COLORREF normal, COLORREF selected);
  // Stores the colour and lays the frame out again, so the header repaints.
  void SetHeaderBKColor(COLORREF color);
  COLORREF GetBKColor() const { return m_bkColor; }
  COLORREF GetSelectedBKColor() const { return m_selectedBkColor; }
  COLORREF GetTextColor() const { return m_textColor; }
  COLORREF GetSelectedTextColor() const { return m_selectedTextColor; }
  COLORREF GetHeaderBKColor() const { return m_headerColor; }

  // Replaces an entry's text keeping its item data, its selection state (in
  // multiple-selection lists) and the top index. The entry's index, or -1
  // for a list without strings or an index out of range.
  int SetText(int index, const CString& text);

  // Moves entry `from` to land before index `to` (to == count: the end),
  // keeping its data and text, and selects it. False, changing nothing,
  // without a window, with fewer than two entries, for from == to and for
  // either index outside the list.
  virtual bool MoveItem(int from, int to);

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  // The entry height comes from the deferred initialisation.
  void MeasureItem(LPMEASUREITEMSTRUCT) override {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Whether a client point lies on the entry's drag button (its rightmost 30 pixels).
  virtual bool _PtInDrag(CPoint point, int index) const;
  // Every drop is allowed here.
  virtual bool _CheckDropPoint(CPoint point, int from, int to);
  // marked: the entry has the focus.
  virtual void _DrawItem(CDC* dc, const CRect& rect, int index, bool selected, bool marked);
  void _DrawHeader(CDC* dc, const CRect& rect) override;

  // Whether DrawItem draws the entry as marked.
  virtual bool IsMarkedItem(const DRAWITEMSTRUCT& dis) const;
  // Fills the client area before the entries are painted.
  virtual void PaintBackground(CDC* dc);
  // A left press (or the second click of a double click) that the list
  // takes before the default processing; it is then not passed on. None here.
  virtual bool TakePress(CPoint) { return false; }
  // After the default processing of a left press: the entry pressed, -1
  // when the press was outside all entries.
  virtual void OnEntryPressed(int) {}
  // Fills the area and draws the entry's text in the entry's colours, inset
  // 2 pixels, single line with ellipsis.
  void DrawLabel(CDC* dc, const CRect& area, int index, bool selected) const;

  CString m_headerTitle;
  CString m_buttonCaption = u"移动";
  bool m_followWithMark = true;
  int32_t m_dragMode = DragImageWnd::kVerticalOnly;
  bool m_moveInside = true;
  COLORREF m_bkColor;
  COLORREF m_selectedBkColor;
  COLORREF m_textColor;
  COLORREF m_selectedTextColor;
  COLORREF m_headerColor = kPanelColor;
  ListItemDrag m_drag;

 private:
  void Paint();
  LRESULT OnLeftButtonDown(WPARAM wParam, LPARAM lParam);
  void OnDrop(CPoint point);
  void OnMoveItem(int from, int to);
  void OnRightButtonDown();
};
