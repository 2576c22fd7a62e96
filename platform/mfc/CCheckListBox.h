#pragma once
// CCheckListBox: an owner-drawn list box whose items each carry a check box,
// a square as wide as the item is high at the item's left. A click in the
// square or the space bar on the selected item toggles it, and the parent
// hears of each toggle as a WM_COMMAND with CLBN_CHKCHANGE. Item data stays
// the caller's; the check states are kept beside the items.
#include <vector>

#include "platform/mfc/CListBox.h"

constexpr WORD CLBN_CHKCHANGE = 40;

class CCheckListBox : public CListBox {
  DECLARE_DYNAMIC(CCheckListBox)

 public:
  // The list is made owner-drawn with strings whatever the style asks.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // 1 ticked, 0 not (also for an index out of range).
  int GetCheck(int index) const;
  // Sets the state without telling the parent.
  void SetCheck(int index, int check);
  void DrawItem(LPDRAWITEMSTRUCT dis) override;

 protected:
  // The item under the point, or -1; inCheck tells whether the point lies in its square.
  int CheckFromPoint(CPoint pt, BOOL& inCheck) const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Flips the item's state and tells the parent.
  void ToggleCheck(int index);
  CRect CheckRect(int index) const;

  std::vector<int> m_checks;
};
