/*
 * Fills a dialog with one browser control and keeps it as large as the client area. Loading is
 * deferred: _CreateControls posts kNavigateMessage, and WindowProc answers it by setting the
 * scroll bars and navigating to m_url. ModalessIEWnd reuses all of this through the protected
 * constructor.
 */
#include "widgets/web/PopIEWnd.h"

#include "platform/mfc/CWinThread.h"

IMPLEMENT_DYNAMIC(PopIEWnd, DialogWithoutResource)

PopIEWnd::PopIEWnd(const CString& url, bool scrollBars) : PopIEWnd(url, scrollBars, false) {}

PopIEWnd::PopIEWnd(const CString& url, bool scrollBars, bool autoDelete)
    : DialogWithoutResource(nullptr, autoDelete), m_web(std::make_unique<QnWebBrowser>()), m_url(url),
      m_scrollBars(scrollBars) {}

PopIEWnd::~PopIEWnd() = default;

CRect PopIEWnd::SizeOfKind(int sizeKind) {
  switch (sizeKind) {
    case 1: return CRect(0, 0, 750, 420);
    case 2: return CRect(0, 0, 850, 600);
    case 3: return CRect(0, 0, 1000, 600);
    default: return CRect(0, 0, 640, 480);
  }
}

void PopIEWnd::ShowURL(const CString& url, const CString& caption, CRect rect, bool resizable, bool scrollBars) {
  // The window object can live on the stack because ShowModal returns only after closing and
  // autoDelete is false here.
  PopIEWnd window(url, scrollBars);
  if (resizable) window.ModfyDialogStyle(0, kResizableStyle);
  window.ShowModal(AfxGetMainWnd(), caption, rect, true, true);
}

void PopIEWnd::ShowURL(const CString& url, const CString& caption, int sizeKind, bool resizable, bool scrollBars) {
  ShowURL(url, caption, SizeOfKind(sizeKind), resizable, scrollBars);
}

void PopIEWnd::_CreateControls() {
  // When the control cannot be made nothing is posted, and the dialog stays empty.
  if (m_web->Create(u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kWebControlId))
    PostMessage(kNavigateMessage);
}

LRESULT PopIEWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    const LRESULT result = DialogWithoutResource::WindowProc(message, wParam, lParam);
    // m_web exists from construction on, but its window only after _CreateControls, so an earlier
    // WM_SIZE has nothing to move.
    if (m_web->m_hWnd) {
      CRect client;
      GetClientRect(&client);
      m_web->MoveWindow(&client, TRUE);
    }
    return result;
  }
  if (message == kNavigateMessage && m_web->m_hWnd) {
    m_web->Set_Scroll(m_scrollBars ? 1 : 0);
    m_web->Navigate2(m_url);
  }
  return DialogWithoutResource::WindowProc(message, wParam, lParam);
}

BOOL PopIEWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) return CWnd::PreTranslateMessage(msg);
  return DialogWithoutResource::PreTranslateMessage(msg);
}
