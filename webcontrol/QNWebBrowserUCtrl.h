#pragma once
// The web browser control: a child window whose page is the platform's web
// engine, laid over its browser window (child id 2, filling the control)
// and hidden under a black or white cover window (child id 1) until the
// first content shows. Containers make it by class id and call its members
// by dispatch id (QNWebBrowserUIds.h); before every navigation (and every
// window a page asks for) it fires event 101 with the address and cancels
// when the container called Cancel_Navigate meanwhile. It keeps a store of
// keys and values shared with its container and with the pages of the
// terminal's service hosts, shows its own error page for failed top-frame
// navigations, and its own context menu unless the container turned the
// menu off (then event 100 with the screen point). The object deletes
// itself when its window is destroyed, or, when that happens during one of
// its own calls (a container may destroy it from its event handler), once
// that call has returned.
#include <map>
#include <memory>

#include "platform/gui/WebEngine.h"
#include "platform/mfc/CWnd.h"
#include "platform/mfc/DispatchControl.h"
#include "webcontrol/QNWebBrowserUApp.h"

class CQNUEventSink;
class CQNUExternal;
class CWndBackGround;
class MSWebBrowser2;

class QNWebBrowserUCtrl : public CWnd, public DispatchControl {
 public:
  // The store key of the page template shown when a navigation fails.
  static constexpr char16_t kErrorHtmlKey[] = u"Internal_error_html";
  // Posted to the control itself: hide the cover; show the error page (lParam: the status).
  static constexpr UINT WM_HIDE_COVER_WINDOW = 1427;
  static constexpr UINT WM_SHOW_ERROR_PAGE = 1429;
  static constexpr UINT kCoverId = 1;
  static constexpr UINT kBrowserId = 2;

  // Its class object (QNWebBrowserUCtrlFactory.h).
  class QNWebBrowserUCtrlFactory;

  // Makes the control's window (the factory registered for the class id).
  static HWND Make(const ControlCreateArgs& args);

  HRESULT Invoke(DISPID id, WORD flags, const DispatchArgs& args, VARIANT& result) override;
  // The one page, QNWebBrowserUCtrlPropPage.
  std::vector<CLSID> GetPropertyPages() const override;
  // Ctrl+A, Ctrl+C and Ctrl+V for the page go to the control's commands.
  BOOL PreTranslateMessage(MSG* msg) override;

  CString GetString(const CString& key) const;
  void SetString(const CString& key, const CString& value);
  bool CoverVisible() const { return m_coverVisible; }
  // Fills the window's client area black or white as the control's background.
  void PaintBackground(HWND hwnd, HDC dc) const;
  // Fires event 101; false when the container cancelled the navigation or
  // went away with this control.
  bool BeforeNavigate(const CString& url);
  void ShowContextMenu(const WebContextMenu& menu);

 protected:
  QNWebBrowserUCtrl();
  ~QNWebBrowserUCtrl() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  int Create();
  void Destroy();
  void Layout(int cx, int cy);
  HRESULT Run(DISPID id, const DispatchArgs& args, VARIANT& result);
  // 1 without a document.
  SCODE ShowStream(const CString& content);
  void Copy();
  void CopyAll();
  void Paste();
  void HideCover();
  void ShowErrorPage(int status);
  WebEngine& Engine() const;
  // Counts the calls running on this object, which must outlive them.
  class CallScope;

  bool m_coverVisible = true;
  bool m_scroll = false;
  bool m_cancel = false;
  bool m_black = false;
  bool m_menu = true;
  std::unique_ptr<CQNUExternal> m_external;
  std::unique_ptr<MSWebBrowser2> m_browser;
  std::unique_ptr<CQNUEventSink> m_sink;
  std::unique_ptr<CWndBackGround> m_cover;
  std::map<CString, CString> m_store;
  int m_calls = 0;
  bool m_windowGone = false;
  CQNWebBrowserUApp::ObjectLock m_objectLock;
};
