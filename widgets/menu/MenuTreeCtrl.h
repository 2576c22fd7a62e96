#pragma once
// Qn::UI::MenuTreeCtrl: a tree whose leaves are commands (each item's data is
// its command id; items with children are groups). A click on a leaf posts
// WM_COMMAND with its id to the window two levels up; a Ctrl-drag of a leaf
// shows a picture of its label and, released over a window of ours, sends
// that window WM_MENU_ITEM_DROPPED with the id and the screen point.
#include <memory>

#include "platform/mfc/CTreeCtrl.h"
#include "widgets/controls/BehaviorDrag.h"
#include "widgets/controls/LeafDrop.h"

namespace Qn::UI {

class MenuTreeCtrl : public CTreeCtrl {
  DECLARE_DYNAMIC(MenuTreeCtrl)

 public:
  // The picture shows over dragTarget, or over the control itself without one.
  explicit MenuTreeCtrl(CWnd* dragTarget = nullptr);
  // Sends TVM_EXPAND with the code to every top-level group; deeper levels stay.
  void ExpandAll(UINT code);

 protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  BOOL OnEraseBkgnd(CDC*) { return FALSE; }
  void OnNMClick(NMHDR* header, LRESULT* result);
  void OnTvnSelchanged(NMHDR*, LRESULT* result) { *result = 0; }
  void OnTvnItemexpanding(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<BehaviorDrag> m_drag;
  int m_dragData = 0;  // the command id of the leaf being dragged
};

}  // namespace Qn::UI
