/*
 * Hides the pop-up on its answer message and, unless wParam is zero, posts the date to a live
 * owner with the calendar's id as wParam.
 */
#include "marketview/toolbar/KlinePopMonthCalCtrl.h"

namespace Qn::MarketView {

LRESULT KlinePopMonthCalCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_CALENDAR_DATE) return PopMonthCalCtrl::WindowProc(message, wParam, lParam);
  ShowWindow(SW_HIDE);
  if (m_owner && ::IsWindow(m_owner->m_hWnd) && wParam != 0)
    m_owner->PostMessage(WM_CALENDAR_DATE, static_cast<WPARAM>(m_calendarId), lParam);
  return 1;
}

}  // namespace Qn::MarketView
