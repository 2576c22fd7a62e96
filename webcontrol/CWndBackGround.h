#pragma once
// The cover window (child id 1) over the browser: black or white as the
// control's background, until the first content shows.
#include "platform/mfc/CWnd.h"

class QNWebBrowserUCtrl;

class CWndBackGround : public CWnd {
 public:
  explicit CWndBackGround(const QNWebBrowserUCtrl& control) : m_control(control) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  const QNWebBrowserUCtrl& m_control;
};
