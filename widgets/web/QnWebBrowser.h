#pragma once
// The window class through which the toolkit makes and drives the web
// browser control QNWebBrowserU: Create makes the control by its class id,
// and each member calls the control's member of the same name by dispatch
// id. Create fails (0) when the control's library has not registered it;
// the members must then not be called. A member the control refuses throws
// COleDispatchException.
#include "platform/mfc/CWnd.h"

class QnWebBrowser : public CWnd {
  DECLARE_DYNAMIC(QnWebBrowser)

 public:
  QnWebBrowser() = default;
  ~QnWebBrowser() override = default;

  static CLSID GetClsid();

  // The class name and the context are not used.
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              void* context = nullptr) override;
  BOOL Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, CFile* persist = nullptr,
              BOOL storage = FALSE, LPCTSTR licenceKey = nullptr);

  SCODE Set_BlackBackground(int32_t flag);
  SCODE Set_Scroll(int32_t flag);
  SCODE Set_ErrorStream(LPCTSTR html);
  SCODE Navigate2(LPCTSTR url);
  SCODE ShowStream(LPCTSTR html);
  SCODE Cancel_Navigate();
  CString Get_String(LPCTSTR key);
  SCODE Set_String(LPCTSTR key, LPCTSTR value);
  CString Get_Source();
  CString Get_Table();
  SCODE On_Print();
  SCODE On_Copy();
  SCODE On_CopyAll();
  SCODE On_SaveAs();
  SCODE On_Find(LPCTSTR text);
  SCODE On_Zoom(int32_t level);

 private:
  SCODE Call(DISPID id);
  SCODE Call(DISPID id, int32_t value);
  SCODE Call(DISPID id, LPCTSTR text);
  CString Text(DISPID id, LPCTSTR key = nullptr);
};
