#pragma once
// An owner-drawn list box whose items the user reorders by dragging. The
// rightmost 30 pixels of a row are its drag handle: pressing there lifts a
// half-transparent picture of the row (DragWnd) that follows the mouse up
// and down, a red line (PosWnd) shows where the row would land (both kept by
// ListItemDrag), and the release posts the move, which the virtual MoveItem
// carries out after _CheckDropPoint allowed it. The two helper windows are made once, on a
// message the list posts itself when it is created or subclassed.
#include "widgets/controls/ListItemDrag.h"
#include "widgets/controls/OwnerDrawListBox.h"

class DragListBox : public OwnerDrawListBox {
  DECLARE_DYNAMIC(DragListBox)

 public:
  static constexpr UINT WM_DRAGLIST_CREATEWND = WM_USER + 1;
  // wParam the source index, lParam the index the item lands before.
  static constexpr UINT WM_DRAGLIST_MOVEITEM = WM_USER + 2;
  static constexpr int kHandleWidth = ListItemDrag::kHandleWidth;
  static constexpr UINT kMarkerId = ListItemDrag::kMarkId;

  using PosWnd = ListItemDrag::MarkWnd;
  using DragWnd = DragImageWnd;

  DragListBox();
  ~DragListBox() override;

  // Moves an item to land before index to (to == count: the end), keeping
  // its data, and selects it. False, changing nothing, for a list of fewer
  // than two items, from == to, from out of range or to outside 0..count.
  virtual bool MoveItem(int from, int to);

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Whether a client point lies on the item's drag handle.
  virtual bool _PtInDrag(CPoint point, int index) const;
  // Every drop is allowed here.
  virtual bool _CheckDropPoint(CPoint, int, int) { return true; }

  bool m_windowsPending = true;
  ListItemDrag m_drag;

 private:
  void CreateHelperWindows();
  void OnButtonDown(CPoint point);
  void OnDrop(CPoint point);
};
