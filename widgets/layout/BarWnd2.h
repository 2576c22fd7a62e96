#pragma once
// BarWnd2: a window stacked into two areas, one above the other, each with a
// 25-pixel title strip (gradient, title and an expand/collapse triangle) over
// a child window. A 4-pixel splitter between them is dragged with an inverted
// tracker; a click on an area's triangle collapses it to its title. The child
// windows are not owned. Area numbers other than 1 and 2 name nothing.
#include "platform/mfc/CWnd.h"
#include "widgets/layout/Tracker.h"

class CDC;

class BarWnd2 : public CWnd {
  DECLARE_DYNAMIC(BarWnd2)

 public:
  struct AreaInfo {
    CRect whole;
    CRect title;
    CRect button;  // a square at the title's left edge
    CRect client;
    CString text;
    CWnd* child = nullptr;

    // Sets the rectangles from the area's and moves the child into the client part.
    void SetRect(const CRect& rect);
  };
  static constexpr int kTitleHeight = 25;

  BarWnd2();
  ~BarWnd2() override;

  // h is the first area's client height; 0 or less lets the next layout centre the splitter.
  void SetPosition(int h);
  // 0 both open, 1 the first collapsed, 2 the second collapsed.
  void SetClose(int state);
  // The previous window, or null when nothing changed.
  CWnd* SetChildWnd(int area, CWnd* wnd);
  void SetBarTitle(int area, const CString& title);

 protected:
  virtual void _DrawBar(CDC* dc, const AreaInfo& area, int collapsed);
  virtual void _RecalcLayout();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CRect m_splitter;
  int m_state = 0;
  int m_thickness = 4;
  int m_titleHeight = kTitleHeight;
  int m_position = 0;
  bool m_tracking = false;
  Qn::UI::TrackerDrag m_drag;
  AreaInfo m_area1;
  AreaInfo m_area2;
  float m_ratio = 0.0f;

 private:
  AreaInfo* Area(int area);
  // The client rectangle less a title height at top and bottom.
  CRect Range() const;
  void OnPaint();
  void OnLButtonDown(CPoint point);
  void StartTracking();
  void StopTracking();
  void InvertTracker(const CRect& screen);
};
