#pragma once
// The owner-drawn list inside the drop-down list window: its own item
// drawing (text inset from the left), the wheel and key-to-item messages
// passed on to its parent, and reordering by dragging with Ctrl held: each
// mouse move onto a neighbouring row exchanges the two rows and sends the
// parent kItemMovedMessage (wParam the carried item's index, lParam 1 when
// it moved down, 0 when up).
#include "widgets/controls/OwnerDrawListBox.h"

class OwnerDrawListBoxEx : public OwnerDrawListBox {
  DECLARE_DYNAMIC(OwnerDrawListBoxEx)

 public:
  static constexpr UINT kItemMovedMessage = WM_USER + 1234;

 protected:
  void _DrawItem(CDC* dc, const CRect& rect, int index, bool selected, bool unused) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int m_dragging = 0;
  int m_dragIndex = -1;

 private:
  void CarryTo(CPoint point);
};
