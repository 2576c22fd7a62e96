#include "webcontrol/QNWebBrowserUCtrl.h"

#include "platform/gui/gdi/Gdi.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "webcontrol/QNWebBrowserUIds.h"

using namespace QNWebBrowserULib;

namespace {

constexpr UINT kBrowserId = 2;

bool Fits(const DispatchArgs& args, std::initializer_list<VARTYPE> kinds) {
  if (args.size() != kinds.size()) return false;
  size_t i = 0;
  for (VARTYPE kind : kinds) {
    const VARTYPE given = args[i++].vt;
    if (given != kind && !(kind == VT_I4 && given == VT_BOOL)) return false;
  }
  return true;
}

}  // namespace

class QNWebBrowserUCtrl::CallScope {
 public:
  explicit CallScope(QNWebBrowserUCtrl* control) : m_control(control) { ++control->m_calls; }
  ~CallScope() {
    if (--m_control->m_calls == 0 && m_control->m_windowGone) delete m_control;
  }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

 private:
  QNWebBrowserUCtrl* m_control;
};

HWND QNWebBrowserUCtrl::Make(const ControlCreateArgs& args) {
  auto* control = new QNWebBrowserUCtrl;
  const CRect rect(args.rect);
  // On failure the window's destruction has already deleted the object.
  if (!control->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), args.windowName, args.style | WS_CLIPCHILDREN, rect,
                         CWnd::FromHandle(args.parent), args.id))
    return nullptr;
  return control->m_hWnd;
}

CString QNWebBrowserUCtrl::GetString(const CString& key) const {
  const auto it = m_store.find(key);
  return it == m_store.end() ? CString() : it->second;
}

LRESULT QNWebBrowserUCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (CWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      return Create();
    case WM_SIZE:
      CWnd::WindowProc(message, wParam, lParam);
      Layout(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_ERASEBKGND: {
      RECT client;
      ::GetClientRect(m_hWnd, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client,
               static_cast<HBRUSH>(GetStockObject(m_black ? BLACK_BRUSH : WHITE_BRUSH)));
      return 1;
    }
    case WM_DESTROY:
      UnbindFromWindow(m_hWnd);
      // An engine whose navigation question is being answered goes with the object.
      if (m_calls == 0) m_engine.reset();
      else m_engine->SetBeforeNavigate(nullptr);
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

int QNWebBrowserUCtrl::Create() {
  m_browser = CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kBrowserId)), nullptr, nullptr);
  if (!m_browser) return -1;
  m_engine = CreateWebEngine(m_browser);
  const HWND self = m_hWnd;
  m_engine->SetBeforeNavigate([this, self](const CString& url) {
    return DispatchControlOf(self) == this && BeforeNavigate(url);
  });
  m_engine->SetScrollBars(m_scroll);
  BindToWindow(m_hWnd);
  return 0;
}

void QNWebBrowserUCtrl::Layout(int cx, int cy) {
  if (m_browser) ::MoveWindow(m_browser, 0, 0, cx, cy, TRUE);
}

bool QNWebBrowserUCtrl::BeforeNavigate(const CString& url) {
  CallScope scope(this);
  m_cancel = false;
  const HWND self = m_hWnd;
  FireControlEvent(self, kEventBeforeNavigate2, {VARIANT::Text(url)});
  // The container may have destroyed this control while handling the event.
  if (DispatchControlOf(self) != this) return false;
  return !m_cancel;
}

HRESULT QNWebBrowserUCtrl::Invoke(DISPID id, WORD flags, const DispatchArgs& args, VARIANT& result) {
  if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
  result = VARIANT{VT_ERROR, 0, {}};
  CallScope scope(this);
  return Run(id, args, result);
}

HRESULT QNWebBrowserUCtrl::Run(DISPID id, const DispatchArgs& args, VARIANT& result) {
  switch (id) {
    case kSetBlackBackground:
      if (!Fits(args, {VT_I4})) return DISP_E_TYPEMISMATCH;
      m_black = args[0].lVal == 1;
      return S_OK;
    case kSetScroll:
      if (!Fits(args, {VT_I4})) return DISP_E_TYPEMISMATCH;
      m_scroll = args[0].lVal == 1;
      m_engine->SetScrollBars(m_scroll);
      return S_OK;
    case kSetErrorStream:
      if (!Fits(args, {VT_BSTR})) return DISP_E_TYPEMISMATCH;
      SetString(kErrorHtmlKey, args[0].bstrVal);
      return S_OK;
    case kNavigate2:
      if (!Fits(args, {VT_BSTR})) return DISP_E_TYPEMISMATCH;
      m_engine->Navigate(args[0].bstrVal);
      return S_OK;
    case kShowStream:
      if (!Fits(args, {VT_BSTR})) return DISP_E_TYPEMISMATCH;
      m_engine->ShowHtml(args[0].bstrVal);
      return S_OK;
    case kCancelNavigate:
      if (!Fits(args, {})) return DISP_E_BADPARAMCOUNT;
      m_cancel = true;
      return S_OK;
    case kGetString:
      if (!Fits(args, {VT_BSTR})) return DISP_E_TYPEMISMATCH;
      result = VARIANT::Text(GetString(args[0].bstrVal));
      return S_OK;
    case kSetString:
      if (!Fits(args, {VT_BSTR, VT_BSTR})) return DISP_E_TYPEMISMATCH;
      SetString(args[0].bstrVal, args[1].bstrVal);
      return S_OK;
    case kGetSource:
    case kGetTable:
      if (!Fits(args, {})) return DISP_E_BADPARAMCOUNT;
      result = VARIANT::Text(id == kGetSource ? m_engine->Source() : m_engine->BodyHtml());
      return S_OK;
    case kOnPrint:
    case kOnCopy:
    case kOnSaveAs:
      if (!Fits(args, {})) return DISP_E_BADPARAMCOUNT;
      m_engine->Run(id == kOnPrint ? WebCommand::Print : id == kOnCopy ? WebCommand::Copy : WebCommand::SaveAs);
      return S_OK;
    case kOnCopyAll:
      if (!Fits(args, {})) return DISP_E_BADPARAMCOUNT;
      m_engine->Run(WebCommand::SelectAll);
      m_engine->Run(WebCommand::Copy);
      return S_OK;
    case kOnFind:
      if (!Fits(args, {VT_BSTR})) return DISP_E_TYPEMISMATCH;
      m_engine->Run(WebCommand::Find, args[0].bstrVal);
      return S_OK;
    case kOnZoom:
      if (!Fits(args, {VT_I4})) return DISP_E_TYPEMISMATCH;
      if (args[0].lVal >= 0 && args[0].lVal <= 4) m_engine->SetZoom(args[0].lVal);
      return S_OK;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

void QNWebBrowserUCtrl::PostNcDestroy() {
  m_windowGone = true;
  if (m_calls == 0) delete this;
}
