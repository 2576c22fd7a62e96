/*
 * Connects the engine's callbacks to the control and takes them off again. Navigation is answered
 * at once and the context menu shown directly, while the cover and the error page go through
 * posted messages and so are handled after the engine's callback has returned.
 */
#include "webcontrol/CQNUEventSink.h"

#include "platform/gui/WebEngine.h"
#include "webcontrol/QNWebBrowserUCtrl.h"

void CQNUEventSink::Connect(WebEngine& engine) {
  m_engine = &engine;
  QNWebBrowserUCtrl* control = &m_control;
  const HWND self = control->m_hWnd;
  // The control may be gone under a running question (its container destroyed it).
  engine.SetBeforeNavigate([control, self](const CString& url) {
    return DispatchControlOf(self) == control && control->BeforeNavigate(url);
  });
  engine.SetLoadEnd([control, self](const CString&) {
    if (control->CoverVisible()) ::PostMessage(self, QNWebBrowserUCtrl::WM_HIDE_COVER_WINDOW, 0, 0);
  });
  engine.SetContextMenu([control](const WebContextMenu& menu) { control->ShowContextMenu(menu); });
  engine.SetNavigationError([self](const CString&, int status) {
    ::PostMessage(self, QNWebBrowserUCtrl::WM_SHOW_ERROR_PAGE, 0, static_cast<LPARAM>(status));
  });
}

void CQNUEventSink::Disconnect() {
  // Without a connected engine, or at a second call, there is nothing to take off.
  if (!m_engine) return;
  m_engine->SetBeforeNavigate(nullptr);
  m_engine->SetLoadEnd(nullptr);
  m_engine->SetNavigationError(nullptr);
  m_engine->SetContextMenu(nullptr);
  m_engine = nullptr;
}
