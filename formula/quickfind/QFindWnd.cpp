/*
 * Sets the pop-up's size and styles and reports a cancel to the notify window after the base class
 * has handled it.
 */
#include "formula/quickfind/QFindWnd.h"

using Qn::Core::SearchPopupWnd;

IMPLEMENT_DYNCREATE(QFindWnd, SearchPopupWnd)

QFindWnd::QFindWnd() : SearchPopupWnd(Look{CSize(258, 234), WS_DLGFRAME, LBS_NOINTEGRALHEIGHT, 18}) {}

void QFindWnd::OnSelectCancel() {
  SearchPopupWnd::OnSelectCancel();
  CWnd* notify = GetNotifyWnd();
  // The notify window may already be destroyed, hence the handle check before posting.
  if (notify && ::IsWindow(notify->m_hWnd)) notify->PostMessage(GetNotifyMsgId(), 0, 0);
}
