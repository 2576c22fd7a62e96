#include "widgets/web/CWebBrowser2.h"

#include "platform/mfc/WebBrowserControl.h"

using namespace WebBrowserControl;

IMPLEMENT_DYNCREATE(CWebBrowser2, CWnd)

namespace {

const BYTE kNumber[] = VTS_I4;
const BYTE kBool[] = VTS_BOOL;
const BYTE kText[] = VTS_BSTR;

}  // namespace

CLSID CWebBrowser2::GetClsid() { return kClsid; }

BOOL CWebBrowser2::Create(LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, void*) {
  return CreateControl(GetClsid(), windowName, style, rect, parent, id);
}

BOOL CWebBrowser2::Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, CFile* persist,
                          BOOL storage, LPCTSTR licenceKey) {
  return CreateControl(GetClsid(), windowName, style, rect, parent, id, persist, storage, licenceKey);
}

void CWebBrowser2::Method(DISPID id) { InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }

template <class T>
T CWebBrowser2::Get(DISPID id, VARTYPE type) {
  T result{};
  InvokeHelper(id, DISPATCH_PROPERTYGET, type, &result, nullptr);
  return result;
}

void CWebBrowser2::PutNumber(DISPID id, int32_t value) {
  InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kNumber, value);
}

void CWebBrowser2::PutBool(DISPID id, BOOL value) {
  InvokeHelper(id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kBool, value);
}

void CWebBrowser2::GoBack() { Method(kGoBack); }
void CWebBrowser2::GoForward() { Method(kGoForward); }
void CWebBrowser2::GoHome() { Method(kGoHome); }
void CWebBrowser2::GoSearch() { Method(kGoSearch); }

void CWebBrowser2::Navigate(LPCTSTR url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                            VARIANT* headers) {
  static const BYTE params[] = VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT;
  InvokeHelper(kNavigate, DISPATCH_METHOD, VT_EMPTY, nullptr, params, url, flags, targetFrameName, postData, headers);
}

void CWebBrowser2::Refresh() { Method(kRefresh); }

void CWebBrowser2::Refresh2(VARIANT* level) {
  static const BYTE params[] = VTS_PVARIANT;
  InvokeHelper(kRefresh2, DISPATCH_METHOD, VT_EMPTY, nullptr, params, level);
}

void CWebBrowser2::Stop() { Method(kStop); }
LPDISPATCH CWebBrowser2::GetApplication() { return Get<LPDISPATCH>(kApplication, VT_DISPATCH); }
LPDISPATCH CWebBrowser2::GetParent() { return Get<LPDISPATCH>(kParent, VT_DISPATCH); }
LPDISPATCH CWebBrowser2::GetContainer() { return Get<LPDISPATCH>(kContainer, VT_DISPATCH); }
LPDISPATCH CWebBrowser2::GetDocument() { return Get<LPDISPATCH>(kDocument, VT_DISPATCH); }
BOOL CWebBrowser2::GetTopLevelContainer() { return Get<BOOL>(kTopLevelContainer, VT_BOOL); }
CString CWebBrowser2::GetType() { return Get<CString>(kType, VT_BSTR); }
int32_t CWebBrowser2::GetLeft() { return Get<int32_t>(kLeft, VT_I4); }
void CWebBrowser2::SetLeft(int32_t value) { PutNumber(kLeft, value); }
int32_t CWebBrowser2::GetTop() { return Get<int32_t>(kTop, VT_I4); }
void CWebBrowser2::SetTop(int32_t value) { PutNumber(kTop, value); }
int32_t CWebBrowser2::GetWidth() { return Get<int32_t>(kWidth, VT_I4); }
void CWebBrowser2::SetWidth(int32_t value) { PutNumber(kWidth, value); }
int32_t CWebBrowser2::GetHeight() { return Get<int32_t>(kHeight, VT_I4); }
void CWebBrowser2::SetHeight(int32_t value) { PutNumber(kHeight, value); }
CString CWebBrowser2::GetLocationName() { return Get<CString>(kLocationName, VT_BSTR); }
CString CWebBrowser2::GetLocationURL() { return Get<CString>(kLocationURL, VT_BSTR); }
BOOL CWebBrowser2::GetBusy() { return Get<BOOL>(kBusy, VT_BOOL); }
void CWebBrowser2::Quit() { Method(kQuit); }

void CWebBrowser2::ClientToWindow(int32_t* cx, int32_t* cy) {
  // The window has no frame around the page: the sizes stay as given.
  (void)cx;
  (void)cy;
  Method(kClientToWindow);
}

void CWebBrowser2::PutProperty(LPCTSTR property, const VARIANT& value) {
  static const BYTE params[] = VTS_BSTR VTS_PVARIANT;
  InvokeHelper(kPutProperty, DISPATCH_METHOD, VT_EMPTY, nullptr, params, property, &value);
}

VARIANT CWebBrowser2::GetProperty_(LPCTSTR property) {
  VARIANT result;
  InvokeHelper(kGetProperty, DISPATCH_METHOD, VT_VARIANT, &result, kText, property);
  return result;
}

CString CWebBrowser2::GetName() { return Get<CString>(kName, VT_BSTR); }
int32_t CWebBrowser2::GetHwnd() { return Get<int32_t>(kHwnd, VT_I4); }
CString CWebBrowser2::GetFullName() { return Get<CString>(kFullName, VT_BSTR); }
CString CWebBrowser2::GetPath() { return Get<CString>(kPath, VT_BSTR); }
BOOL CWebBrowser2::GetVisible() { return Get<BOOL>(kVisible, VT_BOOL); }
void CWebBrowser2::SetVisible(BOOL value) { PutBool(kVisible, value); }
BOOL CWebBrowser2::GetStatusBar() { return Get<BOOL>(kStatusBar, VT_BOOL); }
void CWebBrowser2::SetStatusBar(BOOL value) { PutBool(kStatusBar, value); }
CString CWebBrowser2::GetStatusText() { return Get<CString>(kStatusText, VT_BSTR); }

void CWebBrowser2::SetStatusText(LPCTSTR value) {
  InvokeHelper(kStatusText, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kText, value);
}

int32_t CWebBrowser2::GetToolBar() { return Get<int32_t>(kToolBar, VT_I4); }
void CWebBrowser2::SetToolBar(int32_t value) { PutNumber(kToolBar, value); }
BOOL CWebBrowser2::GetMenuBar() { return Get<BOOL>(kMenuBar, VT_BOOL); }
void CWebBrowser2::SetMenuBar(BOOL value) { PutBool(kMenuBar, value); }
BOOL CWebBrowser2::GetFullScreen() { return Get<BOOL>(kFullScreen, VT_BOOL); }
void CWebBrowser2::SetFullScreen(BOOL value) { PutBool(kFullScreen, value); }

void CWebBrowser2::Navigate2(VARIANT* url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                             VARIANT* headers) {
  // The address travels as text, as the control reads it.
  const CString address = url ? url->bstrVal : CString();
  static const BYTE params[] = VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT;
  InvokeHelper(kNavigate2, DISPATCH_METHOD, VT_EMPTY, nullptr, params, address.GetString(), flags, targetFrameName,
               postData, headers);
}

int32_t CWebBrowser2::QueryStatusWB(int32_t command) {
  int32_t result = 0;
  InvokeHelper(kQueryStatusWB, DISPATCH_METHOD, VT_I4, &result, kNumber, command);
  return result;
}

void CWebBrowser2::ExecWB(int32_t command, int32_t option, VARIANT* in, VARIANT* out) {
  static const BYTE params[] = VTS_I4 VTS_I4 VTS_PVARIANT VTS_PVARIANT;
  InvokeHelper(kExecWB, DISPATCH_METHOD, VT_EMPTY, nullptr, params, command, option, in, out);
}

void CWebBrowser2::ShowBrowserBar(VARIANT* clsid, VARIANT* show, VARIANT* size) {
  static const BYTE params[] = VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT;
  InvokeHelper(kShowBrowserBar, DISPATCH_METHOD, VT_EMPTY, nullptr, params, clsid, show, size);
}

int32_t CWebBrowser2::GetReadyState() { return Get<int32_t>(kReadyState, VT_I4); }
BOOL CWebBrowser2::GetOffline() { return Get<BOOL>(kOffline, VT_BOOL); }
void CWebBrowser2::SetOffline(BOOL value) { PutBool(kOffline, value); }
BOOL CWebBrowser2::GetSilent() { return Get<BOOL>(kSilent, VT_BOOL); }
void CWebBrowser2::SetSilent(BOOL value) { PutBool(kSilent, value); }
BOOL CWebBrowser2::GetRegisterAsBrowser() { return Get<BOOL>(kRegisterAsBrowser, VT_BOOL); }
void CWebBrowser2::SetRegisterAsBrowser(BOOL value) { PutBool(kRegisterAsBrowser, value); }
BOOL CWebBrowser2::GetRegisterAsDropTarget() { return Get<BOOL>(kRegisterAsDropTarget, VT_BOOL); }
void CWebBrowser2::SetRegisterAsDropTarget(BOOL value) { PutBool(kRegisterAsDropTarget, value); }
BOOL CWebBrowser2::GetTheaterMode() { return Get<BOOL>(kTheaterMode, VT_BOOL); }
void CWebBrowser2::SetTheaterMode(BOOL value) { PutBool(kTheaterMode, value); }
BOOL CWebBrowser2::GetAddressBar() { return Get<BOOL>(kAddressBar, VT_BOOL); }
void CWebBrowser2::SetAddressBar(BOOL value) { PutBool(kAddressBar, value); }
BOOL CWebBrowser2::GetResizable() { return Get<BOOL>(kResizable, VT_BOOL); }
void CWebBrowser2::SetResizable(BOOL value) { PutBool(kResizable, value); }
