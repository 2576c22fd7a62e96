#pragma once
// The window in which the system shows its web pages: the web browser
// control (id 4098) under an optional 25-pixel strip of page commands (id
// 4097: select all, copy, find, save as, text size, print, export to
// Excel). It is also where pages talk to the program (PageProtocol.h): a
// command link is cancelled and runs its command (101 exports the page's
// tables, any other goes to BeforeUserCommand), a pop-up link is cancelled
// and opens a pop-up web window. The export reads the tables of the page's
// body into a new workbook and opens it; it never uses the clipboard.
#include <memory>

#include "core/table/CExcel.h"
#include "widgets/menu/MenuBar.h"
#include "widgets/menu/MenuNodeData.h"
#include "widgets/web/PageProtocol.h"
#include "widgets/web/QnWebBrowser.h"

class WebCtrlWithToolbar : public CWnd {
  DECLARE_DYNAMIC(WebCtrlWithToolbar)

 public:
  static constexpr UINT kToolbarId = 4097;
  static constexpr UINT kWebControlId = 4098;
  static constexpr int kToolbarHeight = 25;
  // Toolbar commands.
  static constexpr UINT kSelectAll = 1125;
  static constexpr UINT kCopy = 1126;
  static constexpr UINT kFind = 1127;
  static constexpr UINT kSaveAs = 1128;
  static constexpr UINT kPrint = 1130;
  static constexpr UINT kExportToExcel = 1131;
  static constexpr UINT kSmallestText = 1149;  // to 1153, the largest
  static constexpr UINT kLargestText = 1153;
  // The page command that exports the page's tables.
  static constexpr int kExportCommand = 101;

  // Makes the objects; the owner then creates the window with CWnd::Create (child style).
  WebCtrlWithToolbar();
  ~WebCtrlWithToolbar() override;

  // Lays the strip out at the top (true) or hides it, once the window exists.
  void ShowToolbar(bool show);
  static CLSID GetClsid() { return QnWebBrowser::GetClsid(); }

  SCODE Set_BlackBackground(int32_t flag) { return m_web->Set_BlackBackground(flag); }
  SCODE Set_Scroll(int32_t flag) { return m_web->Set_Scroll(flag); }
  SCODE Set_ErrorStream(LPCTSTR html) { return m_web->Set_ErrorStream(html); }
  SCODE Navigate2(LPCTSTR url) { return m_web->Navigate2(url); }
  SCODE ShowStream(LPCTSTR html) { return m_web->ShowStream(html); }
  SCODE Cancel_Navigate() { return m_web->Cancel_Navigate(); }
  CString Get_String(LPCTSTR key) { return m_web->Get_String(key); }
  SCODE Set_String(LPCTSTR key, LPCTSTR value) { return m_web->Set_String(key, value); }
  CString Get_Source() { return m_web->Get_Source(); }
  SCODE On_Print() { return m_web->On_Print(); }
  SCODE On_Copy() { return m_web->On_Copy(); }
  SCODE On_CopyAll() { return m_web->On_CopyAll(); }
  SCODE On_SaveAs() { return m_web->On_SaveAs(); }
  SCODE On_Find(LPCTSTR text) { return m_web->On_Find(text); }
  SCODE On_Zoom(int32_t level) { return m_web->On_Zoom(level); }

 protected:
  // Checks the text-size item of the command and unchecks the others.
  void SetCheck(UINT commandId);
  // The control's before-navigate event (controls 4096 to 4099).
  void OnBeforeNavigate2(UINT controlId, LPCTSTR url);
  // A page command other than 101; nothing here.
  virtual void BeforeUserCommand(CString& command);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The largest pop-up client area, the application's name and the page's address.
  PopupLimits CurrentPopupLimits() const;
  void RunToolbarCommand(UINT commandId);
  void ExportToExcel();
  void Layout();

  std::unique_ptr<QnWebBrowser> m_web;
  std::unique_ptr<MenuNode> m_menu;
  std::unique_ptr<MenuBar> m_toolbar;
  std::unique_ptr<Qn::Core::CExcel> m_excel;  // only during an export
  bool m_toolbarShown = false;
  MenuNode* m_textSizeNode = nullptr;  // in m_menu
  CString m_pageUrl;                   // the last address the control went to

  DECLARE_EVENTSINK_MAP()
};
