/*
 * Passes each scroll message to the in-place editor, if its window exists, and then to the list's
 * default handling. One handler serves both directions, so it takes the message number from the
 * current message.
 */
#include "portfolio/windows/settings/CCRateListCtrl.h"

#include "portfolio/windows/settings/CEditListCtrl.h"

namespace Qn::AM::UI::DLG {

BEGIN_MESSAGE_MAP(CCRateListCtrl, CListCtrl)
  ON_MESSAGE(WM_HSCROLL, &CCRateListCtrl::OnScroll)
  ON_MESSAGE(WM_VSCROLL, &CCRateListCtrl::OnScroll)
END_MESSAGE_MAP()

LRESULT CCRateListCtrl::OnScroll(WPARAM wParam, LPARAM lParam) {
  const UINT message = GetCurrentMessage()->message;
  if (m_editor && m_editor->m_hWnd) m_editor->SendMessage(message, wParam, lParam);
  return DefWindowProc(message, wParam, lParam);
}

}  // namespace Qn::AM::UI::DLG
