#pragma once
// ListItemDrag: the dragging of one list-box entry, shared by the lists that
// reorder by dragging. The rightmost 30 pixels of an entry are its drag
// handle: a press there lifts a translucent picture of the entry
// (DragImageWnd) that follows the pointer, while a red line (MarkWnd, a
// hidden child of the list until the drag) shows before which entry it
// would land. The list passes its mouse messages on and decides what a drop
// does. Both windows are made once the list exists (CreateWindows).
#include <memory>

#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"
#include "widgets/controls/DragImageWnd.h"
#include "widgets/controls/DropMarkWnd.h"

class CListBox;

class ListItemDrag {
 public:
  static constexpr int kHandleWidth = 30;
  static constexpr UINT kMarkId = 4097;

  // The insertion line, painted red.
  using MarkWnd = DropMarkWnd;

  ListItemDrag();
  ~ListItemDrag();
  ListItemDrag(const ListItemDrag&) = delete;
  ListItemDrag& operator=(const ListItemDrag&) = delete;

  // Whether a client point lies on the handle of entry `index`.
  static bool PtInHandle(const CListBox& list, CPoint point, int index);

  // Makes the line (a hidden child of the list) and the picture window.
  void CreateWindows(CListBox& list);
  // Lifts entry `index` of the list, pressed at `point`: the picture moves
  // by `moveMode` (DragImageWnd), the line shows below the entry, and the
  // entry would land right after itself. Nothing unless both windows exist.
  void Begin(CListBox& list, int index, CPoint point, int moveMode);
  // The picture follows the pointer; the landing place becomes the top
  // entry when the picture's top leaves the client area, else the entry
  // after the one under the picture's left edge at its middle. The line
  // moves along when `moveMark`.
  void Follow(CListBox& list, CPoint point, bool moveMark);
  // Hides the line and the picture and releases the capture.
  void End();

  bool IsDragging() const { return m_dragging; }
  int Source() const { return m_source; }
  // The index the entry would land before.
  int Drop() const { return m_drop; }
  MarkWnd& Mark() { return *m_mark; }
  DragImageWnd& Image() { return *m_image; }

 private:
  // A line of the given height across the entry's width, from y.
  void PlaceMark(const CRect& item, int y, int height);

  std::unique_ptr<MarkWnd> m_mark;
  std::unique_ptr<DragImageWnd> m_image;
  bool m_dragging = false;
  int m_source = -1;
  int m_drop = -1;
};
