/*
 * Decides by a row's item data, not its position, so a locked row stays locked wherever it stands
 * in the list.
 */
#include "portfolio/windows/AMList.h"

namespace Qn::AM::UI::DLG {

bool AMList::IsLocked(int index) const {
  // The limit is inclusive: with 3, item data 3 is locked and 4 is not.
  return index >= 0 && index < GetCount() && static_cast<int>(GetItemData(index)) <= m_lockLimit;
}

LRESULT AMList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    BOOL inCheck = FALSE;
    const int index = CheckFromPoint(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), inCheck);
    if (inCheck && IsLocked(index)) return 0;
  }
  if (message == WM_KEYDOWN && wParam == VK_SPACE && IsLocked(GetCurSel())) return 0;
  return CCheckListBox::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::AM::UI::DLG
