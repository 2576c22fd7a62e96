#pragma once
// Turns the browser engine's reports into the control's steps: the
// before-navigate question (windows a page asks for included), the cover
// hidden after a load ends, the context menu, the error page after a top-frame failure.
class QNWebBrowserUCtrl;
class WebEngine;

class CQNUEventSink {
 public:
  explicit CQNUEventSink(QNWebBrowserUCtrl& control) : m_control(control) {}
  void Connect(WebEngine& engine);
  // No report reaches the control afterwards.
  void Disconnect();

 private:
  QNWebBrowserUCtrl& m_control;
  WebEngine* m_engine = nullptr;
};
