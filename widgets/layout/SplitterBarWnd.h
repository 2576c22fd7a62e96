#pragma once
// SplitterBarWnd: a splitter bar that is a child window of its own. It sits
// between two sibling windows and divides a layout rectangle of its parent
// between them; the parent creates it, gives it the two windows and calls
// SetLayoutRect on every resize. Either window may itself be a SplitterBarWnd,
// which then divides the pane it receives. It owns neither window. Geometry,
// hide buttons and tips are those of SplitterBar, without a maximum.
#include "platform/mfc/CToolTipCtrl.h"
#include "widgets/layout/Tracker.h"
#include "platform/mfc/CWnd.h"

class CDC;

class SplitterBarWnd : public CWnd {
  DECLARE_DYNAMIC(SplitterBarWnd)

 public:
  enum tagSplitterBarDirection { DIRECTION_VERT = 0, DIRECTION_HORI = 1 };
  static constexpr UINT WM_SPLITTER_INIT = WM_USER + 1;

  SplitterBarWnd();
  ~SplitterBarWnd() override;

  tagSplitterBarDirection GetDirection() const { return m_direction; }
  int GetPosition() const { return m_position; }
  int GetBarWidth() const { return m_barWidth; }
  int GetForceHide() const { return m_forceHide; }
  int GetHideButton() const { return m_hideButton; }
  int GetMinWidth() const { return m_min; }
  bool IsDragable() const { return m_dragable; }
  bool Is3DStyle() const { return m_3d; }
  COLORREF GetBKColor() const { return m_color; }
  CWnd* GetWnd1() const { return m_wnd1; }
  CWnd* GetWnd2() const { return m_wnd2; }
  void GetLayoutRect(CRect& rect) const { rect = m_layout; }
  void GetRect1(CRect& rect) const { rect = m_rect1; }
  void GetRect2(CRect& rect) const { rect = m_rect2; }
  double GetPositionPercent() const;

  // In the parent's client coordinates; over 32767 pixels counts as empty.
  void SetLayoutRect(const CRect& rect);
  // Raised to the minimum.
  void SetPosition(int position);
  void SetPosition(double fraction);
  void SetDirection(tagSplitterBarDirection direction);
  void SetMinWidth(int width);
  void SetBarWidth(int width);
  // 1 makes the first pane primary, anything else the second.
  void SetPrimary(int area);
  void SetForceHide(int value);
  void SetShowHideButton(int mode);
  void SetWnd1(CWnd* wnd);
  void SetWnd2(CWnd* wnd);
  void SetDragable(bool dragable) { m_dragable = dragable; }
  void Set3D(bool style);
  void SetBKColor(COLORREF color);

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  virtual void _StartTracking();
  virtual void _StopTracking();
  // rect in screen coordinates.
  virtual void _OnInvertTracker(const CRect& rect);
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool _IsSafe() const { return ::IsWindow(m_hWnd) != 0; }
  void _RecalculateRect();
  void _ChangeLayout();
  void _HideWindow(unsigned mask);
  void _DrawHideButton(CDC* dc);
  void _ResetTipText();

 private:
  bool Vert() const { return m_direction == DIRECTION_VERT; }
  void Relayout();
  void AddTools();
  void PlacePane(CWnd* wnd, const CRect& rect);
  void OnPaint();
  void OnMouseMove(CPoint point);
  void OnLButtonDown(CPoint point);

  bool m_initialised = false;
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
  int m_position = 0;
  CWnd* m_wnd1 = nullptr;
  CWnd* m_wnd2 = nullptr;
  int m_hideButton = 0;
  CRect m_button1;
  CRect m_button2;
  CWnd* m_parent = nullptr;
  CToolTipCtrl m_tooltip;
  CString m_tip1;
  CString m_tip2;
  bool m_3d = true;
  COLORREF m_color;
  bool m_tracking = false;
  DWORD m_parentStyle = 0;
  Qn::UI::TrackerDrag m_drag;
};
