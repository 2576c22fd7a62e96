/*
 * Creates the tip window and funnels adding, removing and retexting tools through SendTool, which
 * describes the tool in a TOOLINFO.
 */
#include "platform/mfc/CToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  return CreateEx(0, u"tooltips_class32", nullptr, WS_POPUP | style, 0, 0, 0, 0, parent ? parent->m_hWnd : nullptr,
                  nullptr);
}

LRESULT CToolTipCtrl::SendTool(UINT message, CWnd* wnd, UINT_PTR id, LPCTSTR text, LPCRECT rect) {
  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = wnd->m_hWnd;
  // With id 0 the tool is the whole window, and the flag says that uId holds its handle. A tool is
  // found again by window and id, so later calls must repeat both.
  ti.uFlags = id ? 0u : TTF_IDISHWND;
  ti.uId = id ? id : reinterpret_cast<UINT_PTR>(wnd->m_hWnd);
  if (rect) ti.rect = *rect;
  ti.lpszText = const_cast<LPTSTR>(text);
  return SendMessage(message, 0, reinterpret_cast<LPARAM>(&ti));
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR id) {
  return SendTool(TTM_ADDTOOL, wnd, id, text, rect) != 0;
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id) { SendTool(TTM_DELTOOL, wnd, id, nullptr, nullptr); }

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id) {
  SendTool(TTM_UPDATETIPTEXT, wnd, id, text, nullptr);
}
