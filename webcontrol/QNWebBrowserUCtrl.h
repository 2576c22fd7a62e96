#pragma once
// The web browser control: a child window whose page is the platform's web
// engine, laid over its browser window (child id 2, filling the control).
// Containers make it by class id and call its members by dispatch id
// (QNWebBrowserUIds.h); before every navigation it fires event 101 with
// the address and cancels the navigation when the container called
// Cancel_Navigate meanwhile. It keeps a store of keys and values for its
// container, and paints its background black or white. The object deletes
// itself when its window is destroyed, or, when that happens during one of
// its own calls (a container may destroy it from its event handler), once
// that call has returned.
#include <map>
#include <memory>

#include "platform/gui/WebEngine.h"
#include "platform/mfc/CWnd.h"
#include "platform/mfc/DispatchControl.h"
#include "webcontrol/QNWebBrowserUApp.h"

class QNWebBrowserUCtrl : public CWnd, public DispatchControl {
 public:
  // The store key of the page shown when a navigation fails.
  static constexpr char16_t kErrorHtmlKey[] = u"Internal_error_html";

  // Its class object (QNWebBrowserUCtrlFactory.h).
  class QNWebBrowserUCtrlFactory;

  // Makes the control's window (the factory registered for the class id).
  static HWND Make(const ControlCreateArgs& args);

  HRESULT Invoke(DISPID id, WORD flags, const DispatchArgs& args, VARIANT& result) override;
  // The one page, QNWebBrowserUCtrlPropPage.
  std::vector<CLSID> GetPropertyPages() const override;

  CString GetString(const CString& key) const;
  void SetString(const CString& key, const CString& value) { m_store[key] = value; }

 protected:
  QNWebBrowserUCtrl() = default;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  int Create();
  void Layout(int cx, int cy);
  // Fires event 101; false when the container cancelled the navigation or
  // went away with this control.
  bool BeforeNavigate(const CString& url);
  HRESULT Run(DISPID id, const DispatchArgs& args, VARIANT& result);
  // Counts the calls running on this object, which must outlive them.
  class CallScope;

  HWND m_browser = nullptr;
  std::unique_ptr<WebEngine> m_engine;
  std::map<CString, CString> m_store;
  bool m_scroll = false;
  bool m_cancel = false;
  bool m_black = false;
  int m_calls = 0;
  bool m_windowGone = false;
  CQNWebBrowserUApp::ObjectLock m_objectLock;
};
