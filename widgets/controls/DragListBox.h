#pragma once
// An owner-drawn list box whose items the user reorders by dragging. The
// rightmost 30 pixels of a row are its drag handle: pressing there lifts a
// half-transparent picture of the row (DragWnd) that follows the mouse up
// and down, a red line (PosWnd) shows where the row would land, and the
// release posts the move, which the virtual MoveItem carries out after
// _CheckDropPoint allowed it. The two helper windows are made once, on a
// message the list posts itself when it is created or subclassed.
#include <memory>

#include "platform/mfc/CGdiObject.h"
#include "widgets/controls/OwnerDrawListBox.h"

class DragListBox : public OwnerDrawListBox {
  DECLARE_DYNAMIC(DragListBox)

 public:
  static constexpr UINT WM_DRAGLIST_CREATEWND = WM_USER + 1;
  // wParam the source index, lParam the index the item lands before.
  static constexpr UINT WM_DRAGLIST_MOVEITEM = WM_USER + 2;
  static constexpr int kHandleWidth = 30;
  static constexpr UINT kMarkerId = 4097;

  // The insertion line, a child of the list painted red.
  class PosWnd : public CWnd {
   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  };

  // The picture of the dragged row, in a half-transparent pop-up.
  class DragWnd : public CWnd {
   public:
    static constexpr int kVerticalOnly = 1;
    static constexpr int kHorizontalOnly = 2;
    // Nothing unless both windows exist. Captures the mouse for the list.
    void BeginDrag(CWnd* list, const CRect& item, int x, int y);
    // Follows the mouse (list client coordinates) by its move since the last call.
    void MoveDrag(int x, int y);
    void EndDrag();
    bool IsTracking() const { return m_tracking; }

   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
    CBitmap m_picture;
    CWnd* m_owner = nullptr;
    bool m_tracking = false;
    int m_lastX = 0;
    int m_lastY = 0;
    int m_moveMode = kVerticalOnly;
  };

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
  std::unique_ptr<PosWnd> m_marker;
  std::unique_ptr<DragWnd> m_dragWnd;
  bool m_dragging = false;
  int m_sourceIndex = -1;
  int m_insertIndex = -1;

 private:
  void CreateHelperWindows();
  void OnButtonDown(CPoint point);
  void OnDragMove(CPoint point);
  void OnDrop(CPoint point);
  // A line of the given height across the item's width, from y.
  void PlaceMarker(const CRect& item, int y, int height);
};
