#pragma once
// A resource-less dialog filled by the web browser control, showing one
// page: modal through ShowURL (PopIEWnd), modeless through
// ModalessIEWnd::ShowURL. The size given is the client area's; the window
// is centred on the application's main window. Keys go to the page, so
// Enter and Escape do not close it.
#include <memory>

#include "widgets/controls/DialogWithoutResource.h"
#include "widgets/web/QnWebBrowser.h"

class PopIEWnd : public DialogWithoutResource {
  DECLARE_DYNAMIC(PopIEWnd)

 public:
  static constexpr UINT kWebControlId = 4101;
  // Posted by _CreateControls: navigate once the window stands.
  static constexpr UINT kNavigateMessage = 1546;
  // WS_THICKFRAME, WS_MINIMIZEBOX and WS_MAXIMIZEBOX.
  static constexpr DWORD kResizableStyle = 0x00070000;

  PopIEWnd(const CString& url, bool scrollBars);
  ~PopIEWnd() override;

  // Runs the page modally; returns once the window is closed.
  static void ShowURL(const CString& url, const CString& caption, CRect rect, bool resizable, bool scrollBars);
  static void ShowURL(const CString& url, const CString& caption, int sizeKind, bool resizable, bool scrollBars);
  // The client rectangle (0, 0, width, height) of a size kind: 1 750 x 420,
  // 2 850 x 600, 3 1000 x 600, any other 640 x 480.
  static CRect SizeOfKind(int sizeKind);

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  PopIEWnd(const CString& url, bool scrollBars, bool autoDelete);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void _CreateControls() override;

  std::unique_ptr<QnWebBrowser> m_web;
  CString m_url;
  bool m_scrollBars;
};
