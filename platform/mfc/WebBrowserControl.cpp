/*
 * Hosts a browser window whose automation calls are carried out by a WebEngine. Static
 * initialization registers Make for the class id; Make creates the window, and WM_CREATE builds
 * the engine and binds the object to its handle. Invoke then turns dispatch ids into engine
 * commands, engine queries or changes to the window itself. The engine exists only from WM_CREATE
 * to WM_DESTROY, so Invoke must run between the two. The object frees itself when its window is
 * gone.
 */
#include "platform/mfc/WebBrowserControl.h"

#include <memory>

#include "platform/gui/WebEngine.h"
#include "platform/mfc/CWnd.h"
#include "platform/mfc/DispatchControl.h"

using namespace WebBrowserControl;

namespace {

constexpr int32_t kSupportedAndEnabled = 3;
constexpr int32_t kReadyLoading = 1;
constexpr int32_t kReadyComplete = 4;

class BrowserControl : public CWnd, public DispatchControl {
 public:
  static HWND Make(const ControlCreateArgs& args) {
    auto* control = new BrowserControl;
    // On failure the window's destruction has already deleted the object.
    if (!control->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), args.windowName, args.style, CRect(args.rect),
                           CWnd::FromHandle(args.parent), args.id))
      return nullptr;
    return control->m_hWnd;
  }

  HRESULT Invoke(DISPID id, WORD flags, const DispatchArgs& args, VARIANT& result) override {
    const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
    switch (id) {
      case kNavigate:
      case kNavigate2:
        if (args.empty() || args[0].vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
        m_engine->Navigate(args[0].bstrVal);
        return S_OK;
      case kGoBack: m_engine->Run(WebCommand::Back); return S_OK;
      case kGoForward: m_engine->Run(WebCommand::Forward); return S_OK;
      case kRefresh:
      case kRefresh2: m_engine->Run(WebCommand::Reload); return S_OK;
      case kStop: m_engine->Run(WebCommand::Stop); return S_OK;
      case kLocationName: result = VARIANT::Text(m_engine->Title()); return S_OK;
      case kLocationURL: result = VARIANT::Text(m_engine->Url()); return S_OK;
      case kBusy: result = VARIANT::Bool(m_engine->Busy()); return S_OK;
      // Just two states are reported, so a caller polling for complete sees 1 turn straight into
      // 4.
      case kReadyState: result = VARIANT::I4(m_engine->Busy() ? kReadyLoading : kReadyComplete); return S_OK;
      case kLeft:
      case kTop:
      case kWidth:
      case kHeight: return Geometry(id, put, args, result);
      case kVisible:
        // A put without an argument takes the else branch and answers the current visibility.
        if (put && !args.empty()) ShowWindow(args[0].lVal ? SW_SHOW : SW_HIDE);
        else result = VARIANT::Bool(IsWindowVisible());
        return S_OK;
      case kQueryStatusWB:
        // The answer depends on the command number alone, not on what the engine could do at the
        // moment; an unknown or absent command gives 0.
        result = VARIANT::I4(!args.empty() && Known(args[0].lVal) ? kSupportedAndEnabled : 0);
        return S_OK;
      case kExecWB:
        // args[2] is the command's input and args[1] is ignored. With fewer than three arguments
        // an empty VARIANT goes in, which the zoom command does not accept.
        if (!args.empty()) Exec(args[0].lVal, args.size() > 2 ? args[2] : VARIANT{});
        return S_OK;
      case kName:
      case kGoHome:
      case kGoSearch:
      case kApplication:
      case kParent:
      case kContainer:
      case kDocument:
      case kTopLevelContainer:
      case kType:
      case kQuit:
      case kClientToWindow:
      case kPutProperty:
      case kGetProperty:
      case kFullName:
      case kPath:
      case kStatusBar:
      case kStatusText:
      case kToolBar:
      case kMenuBar:
      case kFullScreen:
      case kShowBrowserBar:
      case kOffline:
      case kSilent:
      case kRegisterAsBrowser:
      case kRegisterAsDropTarget:
      case kTheaterMode:
      case kAddressBar:
      case kResizable:
      case kHwnd:
        return S_OK;  // no meaning here: an empty value
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CREATE) {
      // The base goes first: if it refuses the window, no engine is built and nothing is bound.
      if (CWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      m_engine = CreateWebEngine(m_hWnd);
      BindToWindow(m_hWnd);
      return 0;
    }
    if (message == WM_DESTROY) {
      // Unbinding comes before the reset, so no call can arrive through the window while m_engine
      // is null.
      UnbindFromWindow(m_hWnd);
      m_engine.reset();
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Pairs with the new in Make, so the object must live on the heap and not be touched afterwards.
  void PostNcDestroy() override { delete this; }

 private:
  // Keep this list equal to the cases of Exec, or QueryStatusWB will misreport what ExecWB does.
  static bool Known(int32_t command) {
    return command == kCmdSaveAs || command == kCmdPrint || command == kCmdCopy || command == kCmdSelectAll ||
           command == kCmdZoom;
  }

  void Exec(int32_t command, const VARIANT& input) {
    switch (command) {
      case kCmdSaveAs: m_engine->Run(WebCommand::SaveAs); break;
      case kCmdPrint: m_engine->Run(WebCommand::Print); break;
      case kCmdCopy: m_engine->Run(WebCommand::Copy); break;
      case kCmdSelectAll: m_engine->Run(WebCommand::SelectAll); break;
      case kCmdZoom:
        if (input.vt == VT_I4 && input.lVal >= 0 && input.lVal <= 4) m_engine->SetZoom(input.lVal);
        break;
      default: break;
    }
  }

  // The window's place in its parent's client area, and its size.
  HRESULT Geometry(DISPID id, bool put, const DispatchArgs& args, VARIANT& result) {
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&rect);
    if (!put) {
      // The four ids run from 206 to 209 in this order, so kWidth picks index 208 - 206 = 2.
      const LONG values[] = {rect.left, rect.top, rect.Width(), rect.Height()};
      result = VARIANT::I4(values[id - kLeft]);
      return S_OK;
    }
    if (args.empty() || args[0].vt != VT_I4) return DISP_E_TYPEMISMATCH;
    const int32_t value = args[0].lVal;
    switch (id) {
      // Left and top shift the whole rectangle and keep its size: with left 10 and right 90, a new
      // left of 25 gives right 105. Width and height keep the top left corner.
      case kLeft: rect.OffsetRect(value - rect.left, 0); break;
      case kTop: rect.OffsetRect(0, value - rect.top); break;
      case kWidth: rect.right = rect.left + value; break;
      default: rect.bottom = rect.top + value; break;
    }
    MoveWindow(&rect, TRUE);
    return S_OK;
  }

  std::unique_ptr<WebEngine> m_engine;
};

// The platform offers its control to every program, as an installed system does.
const bool g_registered = RegisterControlClass(kClsid, &BrowserControl::Make);

}  // namespace
