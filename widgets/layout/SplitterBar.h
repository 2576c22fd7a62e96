#pragma once
// SplitterBar: one bar of a SplitterWnd, dividing its layout rectangle into a
// first and a second pane along one axis. A pane holds a window, a nested bar
// (which divides that pane again) or nothing. The bar is not a window: its
// owner draws it, hit-tests it and drags it. The position is the size of the
// primary pane from its outer edge to the middle of the bar, so resizing the
// layout keeps the primary pane's size. Neither the area windows nor nested
// bars are owned; the container owns every bar.
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"

class CDC;

class SplitterBar {
 public:
  // 0: vertical bar, panes left and right; 1: horizontal bar, panes above and below.
  enum tagSplitterBarDirection { DIRECTION_VERT = 0, DIRECTION_HORI = 1 };
  enum tagAreaPosition { AREA_FIRST = 1, AREA_SECOND = 2 };
  // Kinds of a pane's area.
  static constexpr int kAreaEmpty = 0;
  static constexpr int kAreaWnd = 1;
  static constexpr int kAreaBar = 2;

  SplitterBar();
  SplitterBar(unsigned id, CWnd* owner);
  SplitterBar(const SplitterBar&) = default;
  SplitterBar& operator=(const SplitterBar&) = default;
  virtual ~SplitterBar() = default;

  unsigned GetBarId() const { return m_id; }
  tagSplitterBarDirection GetDirection() const { return m_direction; }
  int GetPosition() const { return m_position; }
  int GetBarWidth() const { return m_barWidth; }
  int GetForceHide() const { return m_forceHide; }
  int GetHideButton() const { return m_hideButton; }
  int GetMinWidth() const { return m_min; }
  int GetMaxWidth() const { return m_max; }
  bool IsDragable() const { return m_dragable; }
  bool Is3DStyle() const { return m_3d; }
  COLORREF GetBKColor() const { return m_color; }
  bool IsFirstPrimary() const { return m_firstPrimary; }

  void GetLayoutRect(CRect& rect) const { rect = m_layout; }
  void GetRect1(CRect& rect) const { rect = m_rect1; }
  void GetRect2(CRect& rect) const { rect = m_rect2; }
  // Empty while the bar is hidden.
  void GetBarRect(CRect& rect) const;
  // Button 1 or 2; empty for any other number.
  void GetHideButtonRect(int button, CRect& rect) const;
  CWnd* GetWnd1() const { return m_kind1 == kAreaWnd ? static_cast<CWnd*>(m_area1) : nullptr; }
  CWnd* GetWnd2() const { return m_kind2 == kAreaWnd ? static_cast<CWnd*>(m_area2) : nullptr; }
  SplitterBar* GetBar1() const { return m_kind1 == kAreaBar ? static_cast<SplitterBar*>(m_area1) : nullptr; }
  SplitterBar* GetBar2() const { return m_kind2 == kAreaBar ? static_cast<SplitterBar*>(m_area2) : nullptr; }
  // The kind of area 1 or 2; 0 for any other value.
  int GetAreaState(tagAreaPosition area) const;
  void GetTipText(int button, CString& text) const;
  // Position over the layout's extent along the axis, at most 1; 0 for a zero extent.
  double GetPositionPercent() const;
  // True when point is on the visible bar; then button is 0 for the body, 1 or
  // 2 for a hide button (only touched when the bar has hide buttons).
  bool PtInBar(CPoint point, int& button) const;

  // A rectangle over 32767 pixels either way counts as empty (both panes hide).
  void SetLayoutRect(const CRect& rect);
  // Clamped to the minimum, then to a maximum above the minimum.
  void SetPosition(int position);
  // A fraction 0..1 of the layout's extent.
  void SetPosition(double fraction);
  void SetDirection(tagSplitterBarDirection direction);
  // 0 both panes, 1 the first collapsed, 2 the second collapsed.
  void SetForceHide(int value);
  // Button 1 or 2 collapses its pane, or brings back whichever is collapsed.
  void ToggleForceHide(int button);
  // 0 none, 1 first, 2 second, 3 both; other values count as 0.
  void SetShowHideButton(int mode);
  void SetMinWidth(int width);
  // 0 removes the limit; a non-zero value below the minimum is raised to it.
  void SetMaxWidth(int width);
  void SetBarWidth(int width);
  void SetPrimary(tagAreaPosition area);
  void SetDragable(bool dragable) { m_dragable = dragable; }
  void Set3D(bool style);
  void SetBKColor(COLORREF color);
  // A window area, also for null; re-lays the panes.
  void SetWnd1(CWnd* wnd);
  void SetWnd2(CWnd* wnd);
  // A nested bar; null empties the area. No layout.
  void SetBar1(SplitterBar* bar);
  void SetBar2(SplitterBar* bar);
  void Draw(CDC* dc);

 protected:
  void _RecalculateRect();
  void _ChangeLayout();
  // Hides the areas whose bits (1 first, 2 second) are set.
  void _HideWindow(unsigned mask);
  void _DrawHideButton(CDC* dc);
  void _ResetTipText();
  void _Init();
  bool _IsSafe() const;
  void _Invalidate();

 private:
  int Extent() const;
  void SetWnd(void*& area, int& kind, CWnd* wnd);
  void HideArea(void* area, int kind);
  void PlaceArea(void* area, int kind, const CRect& rect);

  unsigned m_id = 0;
  tagSplitterBarDirection m_direction = DIRECTION_VERT;
  CRect m_layout;
  CRect m_bar;
  CRect m_rect1;
  CRect m_rect2;
  int m_barWidth = 8;
  bool m_laidOut = false;
  bool m_dragable = true;
  bool m_firstPrimary = true;
  int m_forceHide = 0;
  int m_min = 0;
  int m_max = 0;
  int m_position = 0;
  void* m_area1 = nullptr;
  void* m_area2 = nullptr;
  int m_kind1 = kAreaEmpty;
  int m_kind2 = kAreaEmpty;
  int m_hideButton = 0;
  CRect m_button1;
  CRect m_button2;
  bool m_hidden = false;
  CWnd* m_owner = nullptr;
  CString m_tip1;
  CString m_tip2;
  bool m_3d = true;
  COLORREF m_color = 0;
};
