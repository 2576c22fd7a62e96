#pragma once
// LayoutWnd: a window divided into a strip of text tabs on one side and a
// window area. A click picks a tab; a close button in the strip toggles a
// closed state. Every change of the current tab is posted to the notify
// window (WM_LAYOUT_TAB_CHANGED, wParam the tab, lParam 1 while open and 0
// while closed). The window area shows a hint and, while closed, a cross.
// Tab indexes out of range change nothing (SetCurrentTab makes them -1).
#include <vector>

#include "platform/base/CString.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"

class CDC;

constexpr UINT WM_LAYOUT_TAB_CHANGED = 2580;

class LayoutWnd : public CWnd {
 public:
  // Sides of the strip, and the directions of the close button's arrow
  // (1 left, 2 up, 4 right, 8 down).
  enum tagEnumPosition { POS_NONE = 0, POS_LEFT = 1, POS_TOP = 2, POS_RIGHT = 4, POS_BOTTOM = 8 };
  struct Tab {
    CString text;
    CRect rect{0, 0, 0, 0};  // client coordinates
  };
  static constexpr int kSideTabLength = 70;

  LayoutWnd();
  ~LayoutWnd() override;

  void AddTab(const CString& text);
  void SetTabText(int index, const CString& text);
  void SetCurrentTab(int index);
  int GetCurrentTab() const { return m_current; }
  // arrow 0 hides the close button; 1, 2, 4 and 8 show it pointing that way
  // while open and the opposite way while closed; other arrows change none
  // of this.
  void SetTabPosition(tagEnumPosition position, tagEnumPosition arrow);
  void SetTabAreaHeight(int height);
  int GetTabAreaHeight() const { return m_tabAreaHeight; }
  void SetCloseButtonText(const CString& openText, const CString& closedText, int width);
  virtual void SetTabClose(bool closed);
  bool IsClosed() const { return m_closed; }
  void SetNotifyWnd(CWnd* wnd) { m_notify = wnd; }

 protected:
  virtual void _OnTabChanged();
  // True vetoes a change of tab.
  virtual bool _AfterTabChange() { return false; }
  virtual void _DrawTabArea(CDC* dc);
  virtual void _DrawWndArea(CDC* dc);
  virtual void _Relayout(const CRect& rect);
  void _ToggleTabClose();
  // -2 on the close button, else the first tab holding the point, else -1.
  int _PointInTab(CPoint point) const;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  COLORREF m_borderColor = RGB(25, 136, 214);
  COLORREF m_backColor = RGB(0, 0, 0);
  COLORREF m_selectedFill = RGB(25, 136, 214);
  COLORREF m_otherFill = RGB(219, 237, 253);
  COLORREF m_selectedText = RGB(255, 255, 255);  // also the hint's colour
  COLORREF m_otherText = RGB(0, 44, 145);
  CRect m_layoutRect{0, 0, 0, 0};
  CRect m_tabArea{0, 0, 0, 0};
  CRect m_wndArea{0, 0, 0, 0};
  CRect m_closeRect{0, 0, 0, 0};
  tagEnumPosition m_position = POS_LEFT;
  int m_current = -1;
  std::vector<Tab> m_tabs;
  CString m_openText = u"隐藏";
  CString m_closedText = u"展开";
  int m_closeWidth = 60;
  CWnd* m_notify = nullptr;
  bool m_closeShown = true;
  bool m_closed = false;
  bool m_reselectToggles = false;
  int m_openArrow = POS_LEFT;
  int m_closedArrow = POS_RIGHT;
  int m_tabAreaHeight = 24;

 private:
  bool Vertical() const { return m_position == POS_LEFT || m_position == POS_RIGHT; }
  void RelayoutAndRedraw();
  void OnPaint();
  void DrawTab(CDC* dc, const Tab& tab, bool selected);
  void DrawCloseButton(CDC* dc);
};
