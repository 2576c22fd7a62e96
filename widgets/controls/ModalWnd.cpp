/*
 * Runs a window as a modal dialog within a single blocking call. ShowModal creates the window and
 * loops until EndModalLoop is called, either by WindowProc on WM_CLOSE or by a derived class, then
 * undoes the disabling it did at the start.
 */
#include "widgets/controls/ModalWnd.h"

#include "platform/gui/Cursor.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CWinApp.h"

IMPLEMENT_DYNAMIC(ModalWnd, CWnd)

namespace {

void EnableModeless(BOOL enable) {
  if (CWinApp* app = AfxGetApp()) app->EnableModeless(enable);
}

}  // namespace

ModalWnd::~ModalWnd() = default;

int ModalWnd::ShowModal(CWnd* parent, LPCTSTR caption, CRect& clientRect, bool centre) {
  LPCTSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
  EnableModeless(FALSE);
  const HWND owner = GetSafeOwner_(parent ? parent->m_hWnd : nullptr);
  // Remembers whether this call disables the owner, so one that was already disabled stays so
  // afterwards.
  const bool ownerDisabled = owner && ::IsWindowEnabled(owner);
  if (ownerDisabled) ::EnableWindow(owner, FALSE);
  m_nModalResult = -1;
  int result = -1;
  if (CreateEx(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_APPWINDOW, cls, caption,
               WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, clientRect.left, clientRect.top,
               clientRect.Width(), clientRect.Height(), owner, nullptr)) {
    // Grows the client rectangle to the full window size. The caller's rectangle is overwritten
    // with the result.
    CalcWindowRect(&clientRect);
    MoveWindow(&clientRect, TRUE);
    if (centre) CenterWindow(parent);
    m_inModalLoop = true;
    RunModalLoop(MLF_SHOWONIDLE);
    m_inModalLoop = false;
    // Copied to a local because the member may be gone after DestroyWindow.
    result = m_nModalResult;
    OnGetDataFromWnd();
    if (m_hWnd)
      SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    // A window may delete itself with its window: nothing of it is touched after.
    DestroyWindow();
  }
  if (ownerDisabled) ::EnableWindow(owner, TRUE);
  // The owner may have been destroyed during the loop, hence the IsWindow test.
  if (owner && ::IsWindow(owner) && !::GetActiveWindow()) ::SetActiveWindow(owner);
  EnableModeless(TRUE);
  return result;
}

LRESULT ModalWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    if (m_inModalLoop && ContinueModal()) EndModalLoop(IDCANCEL);
    // Stops default handling, which would destroy the window while the loop still runs.
    return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
