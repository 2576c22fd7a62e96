/*
 * Gives the control's dispatch members typed C++ signatures. The public members forward to Call
 * when the control answers with a status and to Text when it answers with a string; Set_String
 * invokes directly, as it alone passes two texts. The class keeps no state of its own and does not
 * test for the control, so a successful Create has to come first.
 */
#include "widgets/web/QnWebBrowser.h"

#include "webcontrol/QNWebBrowserUIds.h"
#include "widgets/web/DispatchParams.h"

IMPLEMENT_DYNAMIC(QnWebBrowser, CWnd)

namespace {

// The VTS_ constants are string literals, so two side by side join into one zero-terminated list
// of two argument types.
const BYTE kTwoTexts[] = VTS_BSTR VTS_BSTR;

}  // namespace

CLSID QnWebBrowser::GetClsid() { return QNWebBrowserULib::kClsid; }

// Has the signature of CWnd::Create, so code that holds only a CWnd pointer can make the control
// as well.
BOOL QnWebBrowser::Create(LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, void*) {
  return CreateControl(GetClsid(), windowName, style, rect, parent, id);
}

BOOL QnWebBrowser::Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, CFile* persist,
                          BOOL storage, LPCTSTR licenceKey) {
  return CreateControl(GetClsid(), windowName, style, rect, parent, id, persist, storage, licenceKey);
}

SCODE QnWebBrowser::Call(DISPID id) {
  SCODE result = 0;
  InvokeHelper(id, DISPATCH_METHOD, VT_ERROR, &result, nullptr);
  return result;
}

// InvokeHelper is variadic and cannot check its arguments against the type list. The overloads fix
// the pairing: a number goes with kNumber, a text with kText.
SCODE QnWebBrowser::Call(DISPID id, int32_t value) {
  SCODE result = 0;
  InvokeHelper(id, DISPATCH_METHOD, VT_ERROR, &result, dispatchparams::kNumber, value);
  return result;
}

SCODE QnWebBrowser::Call(DISPID id, LPCTSTR text) {
  SCODE result = 0;
  InvokeHelper(id, DISPATCH_METHOD, VT_ERROR, &result, dispatchparams::kText, text);
  return result;
}

// A null key leaves the argument out altogether, which is how Get_Source and Get_Table call it; an
// empty key is still passed as an argument.
CString QnWebBrowser::Text(DISPID id, LPCTSTR key) {
  CString result;
  // For VT_BSTR, InvokeHelper fills a CString, so there is no BSTR for the caller to free.
  if (key) InvokeHelper(id, DISPATCH_METHOD, VT_BSTR, &result, dispatchparams::kText, key);
  else InvokeHelper(id, DISPATCH_METHOD, VT_BSTR, &result, nullptr);
  return result;
}

SCODE QnWebBrowser::Set_BlackBackground(int32_t flag) { return Call(QNWebBrowserULib::kSetBlackBackground, flag); }
SCODE QnWebBrowser::Set_Scroll(int32_t flag) { return Call(QNWebBrowserULib::kSetScroll, flag); }
SCODE QnWebBrowser::Set_ErrorStream(LPCTSTR html) { return Call(QNWebBrowserULib::kSetErrorStream, html); }
SCODE QnWebBrowser::Navigate2(LPCTSTR url) { return Call(QNWebBrowserULib::kNavigate2, url); }
SCODE QnWebBrowser::ShowStream(LPCTSTR html) { return Call(QNWebBrowserULib::kShowStream, html); }
SCODE QnWebBrowser::Cancel_Navigate() { return Call(QNWebBrowserULib::kCancelNavigate); }
CString QnWebBrowser::Get_String(LPCTSTR key) { return Text(QNWebBrowserULib::kGetString, key); }

SCODE QnWebBrowser::Set_String(LPCTSTR key, LPCTSTR value) {
  SCODE result = 0;
  InvokeHelper(QNWebBrowserULib::kSetString, DISPATCH_METHOD, VT_ERROR, &result, kTwoTexts, key, value);
  return result;
}

CString QnWebBrowser::Get_Source() { return Text(QNWebBrowserULib::kGetSource); }
CString QnWebBrowser::Get_Table() { return Text(QNWebBrowserULib::kGetTable); }
SCODE QnWebBrowser::On_Print() { return Call(QNWebBrowserULib::kOnPrint); }
SCODE QnWebBrowser::On_Copy() { return Call(QNWebBrowserULib::kOnCopy); }
SCODE QnWebBrowser::On_CopyAll() { return Call(QNWebBrowserULib::kOnCopyAll); }
SCODE QnWebBrowser::On_SaveAs() { return Call(QNWebBrowserULib::kOnSaveAs); }
SCODE QnWebBrowser::On_Find(LPCTSTR text) { return Call(QNWebBrowserULib::kOnFind, text); }
SCODE QnWebBrowser::On_Zoom(int32_t level) { return Call(QNWebBrowserULib::kOnZoom, level); }
