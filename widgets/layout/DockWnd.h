#pragma once
// DockWnd: a child pane docked against one side of its parent. It keeps its
// preferred width (left and right panes) or height (top and bottom panes),
// draws etched borders and a 4-pixel resize handle on the side facing the rest
// of the parent, and lets the user drag the handle with an inverted tracker.
// It never places itself: when its size or side changes it sends the parent
// WM_SIZE, and the parent lays it out from GetDockPosition and GetWndWidth.
// It owns the one child window that fills its client area.
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"

namespace Qn::UI {

class DockWnd : public CWnd {
 public:
  // Dock positions; the handle is on the opposite edge.
  enum : unsigned { kLeft = 1, kTop = 2, kRight = 3, kBottom = 4 };
  // Border flags.
  enum : unsigned { kBorderLeft = 1, kBorderTop = 2, kBorderRight = 4, kBorderBottom = 8 };
  static constexpr int kHandle = 4;
  static constexpr UINT kMenuCommand = 57600;  // posted to the parent on a right click

  DockWnd();
  // All limits 0 except the maximum of the pane's own dimension.
  explicit DockWnd(int position);
  ~DockWnd() override;

  BOOL Create(CWnd* parent, UINT id);

  // Owned from now on; deleted with the pane.
  void SetChild(CWnd* child);
  CWnd* GetChild() const { return m_child; }

  unsigned GetDockPosition() const { return m_position; }
  void SetDockPosition(unsigned position);
  // The height of a top or bottom pane, the width of the others.
  int GetWndWidth() const { return IsHorz() ? m_height : m_width; }
  void SetWndWidth(int size);
  void SetBorders(unsigned flags);
  // Margins inside the borders and the handle.
  void SetBorders(int left, int top, int right, int bottom);
  void SetBorders(const CRect& margins);
  int IsResizeable() const { return m_resizeable; }
  void SetResizeable(int resizeable);
  // The range the handle may be dragged in, narrowed along the pane's axis by
  // its minimum and maximum; in the pane's window coordinates.
  void SetResizeLimits(const CRect& r);

 protected:
  bool IsHorz() const { return m_position == kTop || m_position == kBottom; }
  void NotifyParentSizeChanged();
  void NotifyNCDraw();
  void DrawBorders(CDC* dc, CRect rect);
  void StartTracking();
  void StopTracking(int apply);
  void OnInvertTracker(const CRect& rect);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CWnd* m_child = nullptr;
  unsigned m_position = kLeft;
  unsigned m_borders = 0;
  CRect m_margins{0, 0, 0, 0};
  int m_resizeable = 0;
  int m_minWidth = 20;
  int m_minHeight = 0;
  int m_maxWidth = 32767;
  int m_maxHeight = 0;
  int m_width = 100;
  int m_height = 25;
  CRect m_limits{0, 0, 1024, 1024};
  CRect m_handle{0, 0, 0, 0};
  CRect m_tracker{0, 0, 0, 0};
  int m_startX = 0;
  int m_startY = 0;
  bool m_tracking = false;

 private:
  void OnNcCalcSize(RECT& proposed);
  void OnNcPaint();
  void OnMouseMove(CPoint client);
  CPoint ClientToWindow(CPoint client) const;
};

}  // namespace Qn::UI
