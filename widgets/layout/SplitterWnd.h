#pragma once
// SplitterWnd: a container whose client area is divided into panes by a tree
// of SplitterBar objects. It owns the bars, draws them, shows a tip over their
// hide buttons and drags a bar with an inverted tracker. Derived windows create
// their bars in InitBars (called once, after creation or subclassing), set the
// root bar and are told every resize through ChangeLayout.
#include <map>

#include "platform/mfc/CToolTipCtrl.h"
#include "widgets/layout/Tracker.h"
#include "widgets/layout/SplitterBar.h"

class SplitterWnd : public CWnd {
  DECLARE_DYNAMIC(SplitterWnd)

 public:
  // Sent (after creation) or posted (after subclassing) to run InitBars once.
  static constexpr UINT WM_SPLITTER_INIT = WM_USER + 1;

  SplitterWnd();
  ~SplitterWnd() override;

  // The root bar; null when the id is taken.
  SplitterBar* AddBar(unsigned id, SplitterBar::tagSplitterBarDirection direction);
  // A bar nested in a pane of parent (1 the first, any other the second); null
  // when the parent is not one of this window's bars or the id is taken.
  SplitterBar* AddBar(unsigned parentId, SplitterBar::tagAreaPosition area, unsigned id,
                      SplitterBar::tagSplitterBarDirection direction);
  SplitterBar* AddBar(SplitterBar* parent, SplitterBar::tagAreaPosition area, unsigned id,
                      SplitterBar::tagSplitterBarDirection direction);
  SplitterBar* GetBar(unsigned id) const;
  void ClearAllBars();
  void SetBackgroundColor(COLORREF color);
  COLORREF GetBackgroundColor() const { return m_background; }
  void SetBarColor(COLORREF color);

  virtual void InitBars() {}
  virtual void ChangeLayout(const CRect& client) { (void)client; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  virtual void _StartTracking();
  virtual void _StopTracking();
  // rect in screen coordinates; drawing it twice erases it.
  virtual void _OnInvertTracker(const CRect& rect);
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  SplitterBar* _GetCurrentBar(CPoint point, int& button) const;
  SplitterBar* _AddBar(SplitterBar* parent, int area, unsigned id, SplitterBar::tagSplitterBarDirection direction);

  SplitterBar* m_root = nullptr;

 private:
  void OnInit();
  void OnSize();
  void OnPaint();
  void OnMouseMove(CPoint point);
  void OnLButtonDown(CPoint point);
  void ShowTip(const CString& tip);

  CToolTipCtrl m_tooltip;
  CString m_tip;
  std::map<unsigned, SplitterBar*> m_bars;
  SplitterBar* m_hot = nullptr;
  bool m_initialised = false;
  bool m_tracking = false;
  Qn::UI::TrackerDrag m_drag;
  HCURSOR m_sizeWE;
  HCURSOR m_sizeNS;
  HCURSOR m_hand;
  HCURSOR m_arrow;
  COLORREF m_background;
  COLORREF m_barColor = RGB(32, 32, 32);
};
