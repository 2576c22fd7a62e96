/*
 * Turns plain C++ calls into automation calls on an embedded browser control. Create makes the
 * control from its class id; after that, almost every member hands a dispatch id to InvokeHelper,
 * either directly or through the small private helpers for methods without arguments, property
 * reads and property writes. The window has to be created before the other members can reach a
 * control. No state is kept here: a getter asks the control afresh on every call, and a setter
 * writes straight through to it.
 */
#include "widgets/web/CWebBrowser2.h"

#include "platform/mfc/WebBrowserControl.h"
#include "widgets/web/DispatchParams.h"

IMPLEMENT_DYNCREATE(CWebBrowser2, CWnd)

namespace {

// Parameter lists are strings of type bytes, one per argument, and the string's closing zero ends
// the list.
const BYTE kBool[] = VTS_BOOL;

}  // namespace

CLSID CWebBrowser2::GetClsid() { return WebBrowserControl::kClsid; }

// Overrides the virtual Create, so code that holds just a CWnd pointer can also make the control.
// The class name and context are left unnamed because the class id decides what is created.
BOOL CWebBrowser2::Create(LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, void*) {
  return CreateControl(GetClsid(), windowName, style, rect, parent, id);
}

// The same creation with three more values handed on to CreateControl. The missing class name in
// front is what tells this overload from the other.
BOOL CWebBrowser2::Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, CFile* persist,
                          BOOL storage, LPCTSTR licenceKey) {
  return CreateControl(GetClsid(), windowName, style, rect, parent, id, persist, storage, licenceKey);
}

// For methods with neither arguments nor a result: VT_EMPTY goes with a null result pointer, and
// the null parameter list says that no arguments follow.
void CWebBrowser2::Method(DISPID id) { InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }

// T and type have to describe the same thing, since InvokeHelper gets the result as an untyped
// pointer and the compiler cannot check the pair. The pairs used below are BOOL with VT_BOOL,
// int32_t with VT_I4, CString with VT_BSTR and LPDISPATCH with VT_DISPATCH.
template <class T>
T CWebBrowser2::Get(DISPID id, VARTYPE type) {
  // Value-initialised, so a call that writes nothing yields 0, FALSE, null or an empty string.
  T result{};
  InvokeHelper(id, DISPATCH_PROPERTYGET, type, &result, nullptr);
  return result;
}

// A property write has no result, hence VT_EMPTY and null; the value follows as the single
// argument that kNumber describes.
void CWebBrowser2::PutNumber(DISPID id, int32_t value) {
  InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, dispatchparams::kNumber, value);
}

// Separate from PutNumber although BOOL is an integer too: the type byte tells the control to
// expect a boolean.
void CWebBrowser2::PutBool(DISPID id, BOOL value) {
  InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kBool, value);
}

void CWebBrowser2::GoBack() { Method(WebBrowserControl::kGoBack); }
void CWebBrowser2::GoForward() { Method(WebBrowserControl::kGoForward); }
void CWebBrowser2::GoHome() { Method(WebBrowserControl::kGoHome); }
void CWebBrowser2::GoSearch() { Method(WebBrowserControl::kGoSearch); }

void CWebBrowser2::Navigate(LPCTSTR url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                            VARIANT* headers) {
  // Neighbouring string literals join into one list: a text, then four VARIANT pointers. The
  // arguments after params are variadic, so their number, order and types must match this list
  // exactly; the compiler reports no mismatch.
  static const BYTE params[] = VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT;
  InvokeHelper(WebBrowserControl::kNavigate, DISPATCH_METHOD, VT_EMPTY, nullptr, params, url, flags, targetFrameName,
               postData, headers);
}

void CWebBrowser2::Refresh() { Method(WebBrowserControl::kRefresh); }

// Unlike Refresh, this has its own dispatch id and passes the level on as a pointer, unread here.
void CWebBrowser2::Refresh2(VARIANT* level) {
  static const BYTE params[] = VTS_PVARIANT;
  InvokeHelper(WebBrowserControl::kRefresh2, DISPATCH_METHOD, VT_EMPTY, nullptr, params, level);
}

void CWebBrowser2::Stop() { Method(WebBrowserControl::kStop); }
// Null is the normal answer for the four object getters, so callers must test the result before
// using it.
LPDISPATCH CWebBrowser2::GetApplication() { return Get<LPDISPATCH>(WebBrowserControl::kApplication, VT_DISPATCH); }
// Hides the GetParent of CWnd: on this class the name reads the control's property. Code that
// wants the parent window has to write CWnd::GetParent().
LPDISPATCH CWebBrowser2::GetParent() { return Get<LPDISPATCH>(WebBrowserControl::kParent, VT_DISPATCH); }
LPDISPATCH CWebBrowser2::GetContainer() { return Get<LPDISPATCH>(WebBrowserControl::kContainer, VT_DISPATCH); }
LPDISPATCH CWebBrowser2::GetDocument() { return Get<LPDISPATCH>(WebBrowserControl::kDocument, VT_DISPATCH); }
BOOL CWebBrowser2::GetTopLevelContainer() { return Get<BOOL>(WebBrowserControl::kTopLevelContainer, VT_BOOL); }
CString CWebBrowser2::GetType() { return Get<CString>(WebBrowserControl::kType, VT_BSTR); }
int32_t CWebBrowser2::GetLeft() { return Get<int32_t>(WebBrowserControl::kLeft, VT_I4); }
// Reading and writing use the same dispatch id; the DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT
// flag in the helper makes the difference.
void CWebBrowser2::SetLeft(int32_t value) { PutNumber(WebBrowserControl::kLeft, value); }
int32_t CWebBrowser2::GetTop() { return Get<int32_t>(WebBrowserControl::kTop, VT_I4); }
void CWebBrowser2::SetTop(int32_t value) { PutNumber(WebBrowserControl::kTop, value); }
int32_t CWebBrowser2::GetWidth() { return Get<int32_t>(WebBrowserControl::kWidth, VT_I4); }
void CWebBrowser2::SetWidth(int32_t value) { PutNumber(WebBrowserControl::kWidth, value); }
int32_t CWebBrowser2::GetHeight() { return Get<int32_t>(WebBrowserControl::kHeight, VT_I4); }
void CWebBrowser2::SetHeight(int32_t value) { PutNumber(WebBrowserControl::kHeight, value); }
CString CWebBrowser2::GetLocationName() { return Get<CString>(WebBrowserControl::kLocationName, VT_BSTR); }
CString CWebBrowser2::GetLocationURL() { return Get<CString>(WebBrowserControl::kLocationURL, VT_BSTR); }
BOOL CWebBrowser2::GetBusy() { return Get<BOOL>(WebBrowserControl::kBusy, VT_BOOL); }
void CWebBrowser2::Quit() { Method(WebBrowserControl::kQuit); }

void CWebBrowser2::ClientToWindow(int32_t* cx, int32_t* cy) {
  // The window has no frame around the page: the sizes stay as given.
  (void)cx;
  (void)cy;
  // The call carries no arguments, and as neither pointer is read, null may be passed for both.
  Method(WebBrowserControl::kClientToWindow);
}

void CWebBrowser2::PutProperty(LPCTSTR property, const VARIANT& value) {
  static const BYTE params[] = VTS_BSTR VTS_PVARIANT;
  // VTS_PVARIANT stands for a pointer, so the address of value is passed, not the structure
  // itself.
  InvokeHelper(WebBrowserControl::kPutProperty, DISPATCH_METHOD, VT_EMPTY, nullptr, params, property, &value);
}

// A method call, not a property read: the property is chosen by the text argument, so Get, which
// passes no arguments, cannot serve here.
VARIANT CWebBrowser2::GetProperty_(LPCTSTR property) {
  VARIANT result;
  InvokeHelper(WebBrowserControl::kGetProperty, DISPATCH_METHOD, VT_VARIANT, &result, dispatchparams::kText, property);
  return result;
}

CString CWebBrowser2::GetName() { return Get<CString>(WebBrowserControl::kName, VT_BSTR); }
int32_t CWebBrowser2::GetHwnd() { return Get<int32_t>(WebBrowserControl::kHwnd, VT_I4); }
CString CWebBrowser2::GetFullName() { return Get<CString>(WebBrowserControl::kFullName, VT_BSTR); }
CString CWebBrowser2::GetPath() { return Get<CString>(WebBrowserControl::kPath, VT_BSTR); }
BOOL CWebBrowser2::GetVisible() { return Get<BOOL>(WebBrowserControl::kVisible, VT_BOOL); }
void CWebBrowser2::SetVisible(BOOL value) { PutBool(WebBrowserControl::kVisible, value); }
BOOL CWebBrowser2::GetStatusBar() { return Get<BOOL>(WebBrowserControl::kStatusBar, VT_BOOL); }
void CWebBrowser2::SetStatusBar(BOOL value) { PutBool(WebBrowserControl::kStatusBar, value); }
CString CWebBrowser2::GetStatusText() { return Get<CString>(WebBrowserControl::kStatusText, VT_BSTR); }

// The one text property that is written, so it calls InvokeHelper directly instead of through a
// helper of its own.
void CWebBrowser2::SetStatusText(LPCTSTR value) {
  InvokeHelper(WebBrowserControl::kStatusText, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, dispatchparams::kText, value);
}

// A number, unlike the menu bar and status bar, which are booleans; the setter goes through
// PutNumber to match.
int32_t CWebBrowser2::GetToolBar() { return Get<int32_t>(WebBrowserControl::kToolBar, VT_I4); }
void CWebBrowser2::SetToolBar(int32_t value) { PutNumber(WebBrowserControl::kToolBar, value); }
BOOL CWebBrowser2::GetMenuBar() { return Get<BOOL>(WebBrowserControl::kMenuBar, VT_BOOL); }
void CWebBrowser2::SetMenuBar(BOOL value) { PutBool(WebBrowserControl::kMenuBar, value); }
BOOL CWebBrowser2::GetFullScreen() { return Get<BOOL>(WebBrowserControl::kFullScreen, VT_BOOL); }
void CWebBrowser2::SetFullScreen(BOOL value) { PutBool(WebBrowserControl::kFullScreen, value); }

void CWebBrowser2::Navigate2(VARIANT* url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                             VARIANT* headers) {
  // The address travels as text, as the control reads it.
  const CString address = url ? url->bstrVal : CString();
  static const BYTE params[] = VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT;
  InvokeHelper(WebBrowserControl::kNavigate2, DISPATCH_METHOD, VT_EMPTY, nullptr, params, address.GetString(), flags,
               targetFrameName, postData, headers);
}

int32_t CWebBrowser2::QueryStatusWB(int32_t command) {
  // Stays 0 if the call writes no status.
  int32_t result = 0;
  InvokeHelper(WebBrowserControl::kQueryStatusWB, DISPATCH_METHOD, VT_I4, &result, dispatchparams::kNumber, command);
  return result;
}

void CWebBrowser2::ExecWB(int32_t command, int32_t option, VARIANT* in, VARIANT* out) {
  // Two numbers, then two pointers, in the order of this method's own parameters. The control gets
  // in and out as they come, null included.
  static const BYTE params[] = VTS_I4 VTS_I4 VTS_PVARIANT VTS_PVARIANT;
  InvokeHelper(WebBrowserControl::kExecWB, DISPATCH_METHOD, VT_EMPTY, nullptr, params, command, option, in, out);
}

void CWebBrowser2::ShowBrowserBar(VARIANT* clsid, VARIANT* show, VARIANT* size) {
  static const BYTE params[] = VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT;
  InvokeHelper(WebBrowserControl::kShowBrowserBar, DISPATCH_METHOD, VT_EMPTY, nullptr, params, clsid, show, size);
}

// Returned as the control's raw number; no enumeration is applied here.
int32_t CWebBrowser2::GetReadyState() { return Get<int32_t>(WebBrowserControl::kReadyState, VT_I4); }
BOOL CWebBrowser2::GetOffline() { return Get<BOOL>(WebBrowserControl::kOffline, VT_BOOL); }
void CWebBrowser2::SetOffline(BOOL value) { PutBool(WebBrowserControl::kOffline, value); }
BOOL CWebBrowser2::GetSilent() { return Get<BOOL>(WebBrowserControl::kSilent, VT_BOOL); }
void CWebBrowser2::SetSilent(BOOL value) { PutBool(WebBrowserControl::kSilent, value); }
BOOL CWebBrowser2::GetRegisterAsBrowser() { return Get<BOOL>(WebBrowserControl::kRegisterAsBrowser, VT_BOOL); }
void CWebBrowser2::SetRegisterAsBrowser(BOOL value) { PutBool(WebBrowserControl::kRegisterAsBrowser, value); }
BOOL CWebBrowser2::GetRegisterAsDropTarget() { return Get<BOOL>(WebBrowserControl::kRegisterAsDropTarget, VT_BOOL); }
void CWebBrowser2::SetRegisterAsDropTarget(BOOL value) { PutBool(WebBrowserControl::kRegisterAsDropTarget, value); }
BOOL CWebBrowser2::GetTheaterMode() { return Get<BOOL>(WebBrowserControl::kTheaterMode, VT_BOOL); }
void CWebBrowser2::SetTheaterMode(BOOL value) { PutBool(WebBrowserControl::kTheaterMode, value); }
BOOL CWebBrowser2::GetAddressBar() { return Get<BOOL>(WebBrowserControl::kAddressBar, VT_BOOL); }
void CWebBrowser2::SetAddressBar(BOOL value) { PutBool(WebBrowserControl::kAddressBar, value); }
BOOL CWebBrowser2::GetResizable() { return Get<BOOL>(WebBrowserControl::kResizable, VT_BOOL); }
void CWebBrowser2::SetResizable(BOOL value) { PutBool(WebBrowserControl::kResizable, value); }
