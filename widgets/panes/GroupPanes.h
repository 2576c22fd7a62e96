#pragma once
// Panes that build larger forms out of described panes.
//
// GroupControlPane: a pane with a caption band across its top; a click
// released on the band collapses or expands it (a collapsed group shows only
// the band) and sends WM_GROUPPANE_TOGGLED to the parent.
//
// GroupPolyPane: a scrolling container whose description file gives the
// rectangles of its sub-panes; a derived class makes their windows (each a
// PolyPane, usually a GroupControlPane) in SetUpControl. It moves the
// sub-panes below a child that collapsed or expanded, and collects the
// children's tables into its own, each sub-pane filling the columns from the
// first free one up to the last column its function id names.
// Sub-pane kinds: 7, 8, 9, 11, 14 to 21 and 100 take part in the re-layout;
// all but 11 in the collection.
#include "platform/mfc/CGdiObject.h"
#include "widgets/panes/PaneScroller.h"
#include "widgets/panes/PolyPane.h"

namespace Qn::UI {

// Sent by a group to its parent after its caption was clicked: its id, 0.
constexpr UINT WM_GROUPPANE_TOGGLED = 1094;
// To a container, which collects and posts it on to its own parent: (its id, the lParam received).
constexpr UINT WM_GROUPPANE_COLLECT = 2024;
// Posted by a container to its parent after a collection a control click started: its id, the control's id.
constexpr UINT WM_GROUPPANE_COLLECTED = 2025;

class GroupControlPane : public PolyPane {
  DECLARE_DYNAMIC(GroupControlPane)

 public:
  GroupControlPane() = default;

  // Made as a "Static" window with SS_NOTIFY, whatever class the caller names.
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              void* context = nullptr) override;
  void SetCtrlPos(UINT index) override;

  int GetCaptionHeight() const { return captionHeight; }
  // Takes effect at the next creation and resize.
  void SetCaptionHeight(int height) { captionHeight = height; }
  bool GetExpandState() const { return expanded; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  LRESULT OnNcHitTest(CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);

  CRect captionRect{1, 1, 161, 18};
  CRect bodyRect{1, 18, 161, 218};
  int captionHeight = 17;
  bool expanded = true;
  CBrush bkBrush;

  DECLARE_MESSAGE_MAP()
};

class GroupPolyPane : public PolyPane {
  DECLARE_DYNAMIC(GroupPolyPane)

 public:
  GroupPolyPane();

  // The lowest bottom (rightmost right) edge of the control rectangles plus 10; stored.
  int GetPaneHeight();
  int GetPaneWidth();
  // The size of the content the scroll bars move over.
  void SetScrollDisplaySize(int cx, int cy) { scroller.SetContentSize(cx, cy); }

  // Only the rectangle: the derived class makes the sub-pane's window.
  void SetUpControl(int index, PolyPaneControl* control) override;
  void SetCtrlPos(UINT index) override;
  // Collects the sub-panes' tables; an argument other than 0 (a clicked
  // control's id) is announced to the parent with WM_GROUPPANE_COLLECTED.
  void FooFuncStat(UINT id) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);

  int toggledId = 0;
  int paneHeight = 0;
  int paneWidth = 0;
  PaneScroller scroller;

  DECLARE_MESSAGE_MAP()

 private:
  // The toggled child's new rectangle; the sub-panes below it move by its change of height.
  void Relayout(UINT index, CRect& rect);
};

}  // namespace Qn::UI
