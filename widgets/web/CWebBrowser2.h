#pragma once
// The window class of the platform's own web browser control: Create makes
// the control by its class id, and each member is one call of the
// control's automation interface by its dispatch id (methods, property
// reads and writes). On Linux the control runs on the same web engine as
// every web view; the members without a meaning there answer empty values
// (platform/mfc/WebBrowserControl.h lists which have one).
#include "platform/mfc/CWnd.h"

using LPDISPATCH = void*;  // always null: no automation objects are handed out

class CWebBrowser2 : public CWnd {
  DECLARE_DYNCREATE(CWebBrowser2)

 public:
  CWebBrowser2() = default;
  ~CWebBrowser2() override = default;

  static CLSID GetClsid();

  // The class name and the context are not used.
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              void* context = nullptr) override;
  BOOL Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, CFile* persist = nullptr,
              BOOL storage = FALSE, LPCTSTR licenceKey = nullptr);

  void GoBack();
  void GoForward();
  void GoHome();
  void GoSearch();
  void Navigate(LPCTSTR url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData, VARIANT* headers);
  void Refresh();
  void Refresh2(VARIANT* level);
  void Stop();
  LPDISPATCH GetApplication();
  LPDISPATCH GetParent();
  LPDISPATCH GetContainer();
  LPDISPATCH GetDocument();
  BOOL GetTopLevelContainer();
  CString GetType();
  int32_t GetLeft();
  void SetLeft(int32_t value);
  int32_t GetTop();
  void SetTop(int32_t value);
  int32_t GetWidth();
  void SetWidth(int32_t value);
  int32_t GetHeight();
  void SetHeight(int32_t value);
  CString GetLocationName();
  CString GetLocationURL();
  BOOL GetBusy();
  void Quit();
  void ClientToWindow(int32_t* cx, int32_t* cy);
  void PutProperty(LPCTSTR property, const VARIANT& value);
  VARIANT GetProperty_(LPCTSTR property);
  CString GetName();
  int32_t GetHwnd();
  CString GetFullName();
  CString GetPath();
  BOOL GetVisible();
  void SetVisible(BOOL value);
  BOOL GetStatusBar();
  void SetStatusBar(BOOL value);
  CString GetStatusText();
  void SetStatusText(LPCTSTR value);
  int32_t GetToolBar();
  void SetToolBar(int32_t value);
  BOOL GetMenuBar();
  void SetMenuBar(BOOL value);
  BOOL GetFullScreen();
  void SetFullScreen(BOOL value);
  void Navigate2(VARIANT* url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData, VARIANT* headers);
  int32_t QueryStatusWB(int32_t command);
  void ExecWB(int32_t command, int32_t option, VARIANT* in, VARIANT* out);
  void ShowBrowserBar(VARIANT* clsid, VARIANT* show, VARIANT* size);
  int32_t GetReadyState();
  BOOL GetOffline();
  void SetOffline(BOOL value);
  BOOL GetSilent();
  void SetSilent(BOOL value);
  BOOL GetRegisterAsBrowser();
  void SetRegisterAsBrowser(BOOL value);
  BOOL GetRegisterAsDropTarget();
  void SetRegisterAsDropTarget(BOOL value);
  BOOL GetTheaterMode();
  void SetTheaterMode(BOOL value);
  BOOL GetAddressBar();
  void SetAddressBar(BOOL value);
  BOOL GetResizable();
  void SetResizable(BOOL value);

 private:
  void Method(DISPID id);
  template <class T>
  T Get(DISPID id, VARTYPE type);
  void PutNumber(DISPID id, int32_t value);
  void PutBool(DISPID id, BOOL value);
};
