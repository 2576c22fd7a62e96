/*
 * Shows a pop-up page without blocking the caller. It differs from PopIEWnd in three ways: the
 * object lives on the heap, it passes true for autoDelete, and it ends through DestroyWindow, as
 * no modal loop waits for it.
 */
#include "widgets/web/ModalessIEWnd.h"

#include "platform/mfc/CWinThread.h"

IMPLEMENT_DYNAMIC(ModalessIEWnd, PopIEWnd)

ModalessIEWnd::ModalessIEWnd(const CString& url, bool scrollBars) : PopIEWnd(url, scrollBars, true) {}

ModalessIEWnd::~ModalessIEWnd() = default;

void ModalessIEWnd::ShowURL(const CString& url, const CString& caption, CRect rect, bool resizable,
                            bool scrollBars) {
  auto* window = new ModalessIEWnd(url, scrollBars);
  if (resizable) window->ModfyDialogStyle(0, kResizableStyle);
  window->ShowModaless(AfxGetMainWnd(), caption, rect, true, true);
}

void ModalessIEWnd::ShowURL(const CString& url, const CString& caption, int sizeKind, bool resizable,
                            bool scrollBars) {
  ShowURL(url, caption, SizeOfKind(sizeKind), resizable, scrollBars);
}

void ModalessIEWnd::OnCancel() { DestroyWindow(); }

LRESULT ModalessIEWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Answered here without the base class, because after DestroyWindow no member may be touched.
  if (message == WM_CLOSE) {
    DestroyWindow();  // this object is gone now
    return 0;
  }
  return PopIEWnd::WindowProc(message, wParam, lParam);
}
