/*
 * Hosts a web page in a child window and answers its container's calls. WM_CREATE runs Create,
 * which builds the cover, the browser and the helpers around its engine, and binds the object to
 * the window last. Container calls enter through Invoke and go on to Run, while navigation and
 * context menu requests enter through BeforeNavigate and ShowContextMenu; a CallScope in each
 * keeps the object alive should its window go meanwhile. WM_DESTROY takes the parts down, and
 * PostNcDestroy or the last CallScope deletes the object.
 */
#include "webcontrol/QNWebBrowserUCtrl.h"

#include "platform/gui/Input.h"
#include "platform/gui/gdi/Gdi.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "webcontrol/CQNUEventSink.h"
#include "webcontrol/CQNUExternal.h"
#include "webcontrol/CWndBackGround.h"
#include "webcontrol/ErrorPage.h"
#include "webcontrol/MSWebBrowser2.h"
#include "webcontrol/QNWebBrowserUIds.h"
#include "webcontrol/WebPageMenu.h"

using namespace QNWebBrowserULib;

namespace {

// Count and types must match in order, except that a BOOL also passes for an I4. So one VT_BOOL
// fits {VT_I4}, but two VT_I4 do not, and an empty list accepts only a call without arguments.
bool WebCtrlArgsFit(const DispatchArgs& args, std::initializer_list<VARTYPE> kinds) {
  if (args.size() != kinds.size()) return false;
  size_t i = 0;
  for (VARTYPE kind : kinds) {
    const VARTYPE given = args[i++].vt;
    if (given != kind && !(kind == VT_I4 && given == VT_BOOL)) return false;
  }
  return true;
}

}  // namespace

// Marks one running call. Calls nest when a container calls back from an event: with m_calls at 2
// the inner end leaves 1, and only the outer end reaches 0 and may delete. Declare it before any
// other work in a method, as no member may be touched after its end.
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

QNWebBrowserUCtrl::QNWebBrowserUCtrl() : m_cover(std::make_unique<CWndBackGround>(*this)) {}

// Defined here, where the classes behind the unique_ptr members are complete; the header only
// declares them.
QNWebBrowserUCtrl::~QNWebBrowserUCtrl() = default;

HWND QNWebBrowserUCtrl::Make(const ControlCreateArgs& args) {
  auto* control = new QNWebBrowserUCtrl;
  const CRect rect(args.rect);
  // On failure the window's destruction has already deleted the object.
  if (!control->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), args.windowName, args.style | WS_CLIPCHILDREN, rect,
                         CWnd::FromHandle(args.parent), args.id))
    return nullptr;
  return control->m_hWnd;
}

// Uses find, as operator[] would insert the missing key. An unknown key and a stored empty text
// look the same to the caller.
CString QNWebBrowserUCtrl::GetString(const CString& key) const {
  const auto it = m_store.find(key);
  return it == m_store.end() ? CString() : it->second;
}

void QNWebBrowserUCtrl::SetString(const CString& key, const CString& value) {
  m_store[key] = value;
  // The template stays out of the pages' copy.
  if (m_browser && key != kErrorHtmlKey) Engine().SetExternalValue(key, value);
}

// Reads m_black at each call, so a changed colour shows at the next erase. Stock brushes belong to
// the system and are not deleted.
void QNWebBrowserUCtrl::PaintBackground(HWND hwnd, HDC dc) const {
  RECT client;
  ::GetClientRect(hwnd, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(m_black ? BLACK_BRUSH : WHITE_BRUSH)));
}

WebEngine& QNWebBrowserUCtrl::Engine() const { return m_browser->Engine(); }

LRESULT QNWebBrowserUCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (CWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      return Create();
    case WM_SIZE:
      CWnd::WindowProc(message, wParam, lParam);
      Layout(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_ERASEBKGND:
      PaintBackground(m_hWnd, reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_HIDE_COVER_WINDOW:
      HideCover();
      return 1;
    case WM_SHOW_ERROR_PAGE:
      ShowErrorPage(static_cast<int>(lParam));
      return 1;
    case WM_DESTROY:
      // Runs before the base class, while m_hWnd still names the window to unbind.
      Destroy();
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// Engine() reads m_browser, so the browser comes before all engine work, and the scroll bar
// setting goes in before the first page. Binding comes last: a Create that returns -1 has not
// bound a half-made object.
int QNWebBrowserUCtrl::Create() {
  const CString errorTemplate = LoadErrorTemplate();
  if (!errorTemplate.IsEmpty()) m_store[kErrorHtmlKey] = errorTemplate;
  if (!m_cover->Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, CRect(), this, kCoverId)) return -1;
  m_browser = std::make_unique<MSWebBrowser2>();
  // Hidden under the cover: an engine's view lies above every window drawn
  // in the host's place, so only a hidden browser lets the cover show.
  if (!m_browser->Create(u"", WS_CHILD, CRect(), this, kBrowserId)) return -1;
  WebEngine& engine = Engine();
  engine.SetScrollBars(m_scroll);
  engine.Navigate(u"about:blank");
  m_external = std::make_unique<CQNUExternal>(*this);
  m_external->Offer(engine, m_store);
  m_sink = std::make_unique<CQNUEventSink>(*this);
  m_sink->Connect(engine);
  BindToWindow(m_hWnd);
  return 0;
}

// Also runs after a Create that stopped halfway, hence the null tests. The engine is detached from
// the sink and the external object before they are freed, as it could otherwise still reach them.
void QNWebBrowserUCtrl::Destroy() {
  UnbindFromWindow(m_hWnd);
  if (m_sink) m_sink->Disconnect();
  if (m_browser) Engine().SetExternal({}, nullptr);
  // An engine whose navigation question is being answered goes with the object.
  if (m_calls == 0) m_browser.reset();
  m_sink.reset();
  m_external.reset();
}

// The children are made with empty rectangles and get their size here. The cover object exists
// from the constructor on, but its window only from Create, so its handle is tested.
void QNWebBrowserUCtrl::Layout(int cx, int cy) {
  if (m_cover->m_hWnd) ::MoveWindow(m_cover->m_hWnd, 0, 0, cx, cy, TRUE);
  if (m_browser) ::MoveWindow(m_browser->m_hWnd, 0, 0, cx, cy, TRUE);
}

bool QNWebBrowserUCtrl::BeforeNavigate(const CString& url) {
  CallScope scope(this);
  // Forgets an earlier Cancel_Navigate; only one made during the event below counts.
  m_cancel = false;
  // Kept in a local because m_hWnd no longer holds the handle once the window is destroyed.
  const HWND self = m_hWnd;
  FireControlEvent(self, kEventBeforeNavigate2, {VARIANT::Text(url)});
  // The container may have destroyed this control while handling the event.
  if (DispatchControlOf(self) != this) return false;
  return !m_cancel;
}

void QNWebBrowserUCtrl::ShowContextMenu(const WebContextMenu& menu) {
  CallScope scope(this);
  // The point is relative to the browser's client area: (10, 20) in a browser whose client area
  // starts at screen (300, 200) becomes (310, 220).
  POINT screen = menu.point;
  ::ClientToScreen(m_browser->m_hWnd, &screen);
  if (m_menu)
    ShowPageMenu(Engine(), m_browser->m_hWnd, menu, screen);
  else
    FireControlEvent(m_hWnd, kEventShowContextMenu, {VARIANT::I4(screen.x), VARIANT::I4(screen.y)});
}

// The high bit of GetKeyState means the key is down. TRUE keeps the keystroke from the page even
// when the command does nothing, as Ctrl+C does with the menu off.
BOOL QNWebBrowserUCtrl::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN || !m_browser || !(::GetKeyState(VK_CONTROL) & 0x8000)) return FALSE;
  switch (msg->wParam) {
    case 'A':
      CopyAll();
      return TRUE;
    case 'C':
      Copy();
      return TRUE;
    case 'V':
      Paste();
      return TRUE;
    default:
      return FALSE;
  }
}

void QNWebBrowserUCtrl::Copy() {
  if (m_menu && Engine().CanRun(WebCommand::Copy)) Engine().Run(WebCommand::Copy);
}

// Copy takes the selection, so everything is selected first and stays selected.
void QNWebBrowserUCtrl::CopyAll() {
  if (!m_menu) return;
  Engine().Run(WebCommand::SelectAll);
  Engine().Run(WebCommand::Copy);
}

void QNWebBrowserUCtrl::Paste() {
  if (Engine().CanRun(WebCommand::Paste)) Engine().Run(WebCommand::Paste);
}

// The cover is hidden by a posted message, so the swap waits until control is back in the message
// loop. Run passes the 1 on as the member's result, while the call itself still answers S_OK.
SCODE QNWebBrowserUCtrl::ShowStream(const CString& content) {
  if (!m_browser->HasDocument()) return 1;
  Engine().ShowHtml(content);
  ::PostMessage(m_hWnd, WM_HIDE_COVER_WINDOW, 0, 0);
  return 0;
}

// m_coverVisible turns false only here; an early return leaves it true and the browser hidden.
void QNWebBrowserUCtrl::HideCover() {
  if (!m_cover->m_hWnd || !m_browser) return;
  RECT client;
  ::GetClientRect(m_browser->m_hWnd, &client);
  // An empty browser area asks again at the next load's end.
  if (client.right <= 0 || client.bottom <= 0) return;
  m_coverVisible = false;
  m_cover->ShowWindow(SW_HIDE);
  m_browser->ShowWindow(SW_SHOW);
}

// The template comes from the store, so one given by Set_ErrorStream replaces the built-in one.
// Without a document ShowStream refuses and the page stays as it was.
void QNWebBrowserUCtrl::ShowErrorPage(int status) {
  const CString page = ErrorPage(GetString(kErrorHtmlKey), status);
  if (!page.IsEmpty() && m_browser) ShowStream(page);
}

HRESULT QNWebBrowserUCtrl::Invoke(DISPID id, WORD flags, const DispatchArgs& args, VARIANT& result) {
  if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
  // Preset to code 0, which counts as success unless Run sets lVal to 1; the getters replace the
  // whole variant.
  result = VARIANT{VT_ERROR, 0, {}};
  CallScope scope(this);
  return Run(id, args, result);
}

// Arguments are checked before they are read. Members with parameters answer DISP_E_TYPEMISMATCH
// for a wrong count too; DISP_E_BADPARAMCOUNT comes only from those without.
HRESULT QNWebBrowserUCtrl::Run(DISPID id, const DispatchArgs& args, VARIANT& result) {
  switch (id) {
    case kSetBlackBackground:
      if (!WebCtrlArgsFit(args, {VT_I4})) return DISP_E_TYPEMISMATCH;
      m_black = args[0].lVal == 1;
      return S_OK;
    case kSetScroll:
      if (!WebCtrlArgsFit(args, {VT_I4})) return DISP_E_TYPEMISMATCH;
      // Only 1 means on, so 2 turns the bars off, whereas Set_Menu takes any nonzero value as on.
      m_scroll = args[0].lVal == 1;
      Engine().SetScrollBars(m_scroll);
      return S_OK;
    case kSetMenu:
      if (!WebCtrlArgsFit(args, {VT_I4})) return DISP_E_TYPEMISMATCH;
      m_menu = args[0].lVal != 0;
      return S_OK;
    case kSetErrorStream:
      if (!WebCtrlArgsFit(args, {VT_BSTR})) return DISP_E_TYPEMISMATCH;
      SetString(kErrorHtmlKey, args[0].bstrVal);
      return S_OK;
    case kNavigate2:
      if (!WebCtrlArgsFit(args, {VT_BSTR})) return DISP_E_TYPEMISMATCH;
      Engine().Navigate(args[0].bstrVal);
      return S_OK;
    case kShowStream:
      if (!WebCtrlArgsFit(args, {VT_BSTR})) return DISP_E_TYPEMISMATCH;
      result.lVal = ShowStream(args[0].bstrVal);
      return S_OK;
    case kCancelNavigate:
      if (!WebCtrlArgsFit(args, {})) return DISP_E_BADPARAMCOUNT;
      m_cancel = true;
      return S_OK;
    case kGetString:
      if (!WebCtrlArgsFit(args, {VT_BSTR})) return DISP_E_TYPEMISMATCH;
      result = VARIANT::Text(GetString(args[0].bstrVal));
      return S_OK;
    case kSetString:
      if (!WebCtrlArgsFit(args, {VT_BSTR, VT_BSTR})) return DISP_E_TYPEMISMATCH;
      SetString(args[0].bstrVal, args[1].bstrVal);
      return S_OK;
    case kGetSource:
    case kGetTable:
      if (!WebCtrlArgsFit(args, {})) return DISP_E_BADPARAMCOUNT;
      result = VARIANT::Text(id == kGetSource ? Engine().Source() : Engine().BodyHtml());
      return S_OK;
    case kOnPrint:
      if (!WebCtrlArgsFit(args, {})) return DISP_E_BADPARAMCOUNT;
      if (!m_browser->HasDocument())
        result.lVal = 1;
      else
        Engine().Run(WebCommand::Print);
      return S_OK;
    case kOnSaveAs:
      if (!WebCtrlArgsFit(args, {})) return DISP_E_BADPARAMCOUNT;
      Engine().Run(WebCommand::SaveAs);
      return S_OK;
    case kOnCopy:
      if (!WebCtrlArgsFit(args, {})) return DISP_E_BADPARAMCOUNT;
      Copy();
      return S_OK;
    case kOnCopyAll:
      if (!WebCtrlArgsFit(args, {})) return DISP_E_BADPARAMCOUNT;
      CopyAll();
      return S_OK;
    case kOnPaste:
      if (!WebCtrlArgsFit(args, {})) return DISP_E_BADPARAMCOUNT;
      Paste();
      return S_OK;
    case kOnFind:
      if (!WebCtrlArgsFit(args, {VT_BSTR})) return DISP_E_TYPEMISMATCH;
      if (m_browser->HasDocument())
        Engine().Run(WebCommand::Find, args[0].bstrVal);
      else
        result.lVal = 1;
      return S_OK;
    case kOnZoom:
      if (!WebCtrlArgsFit(args, {VT_I4})) return DISP_E_TYPEMISMATCH;
      // A level outside the range is dropped silently: 5 leaves the zoom alone and still answers
      // S_OK.
      if (args[0].lVal >= 0 && args[0].lVal <= 4) Engine().SetZoom(args[0].lVal);
      return S_OK;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

// During a running call only the flag is set, and the outermost CallScope deletes the object
// later.
void QNWebBrowserUCtrl::PostNcDestroy() {
  m_windowGone = true;
  if (m_calls == 0) delete this;
}
