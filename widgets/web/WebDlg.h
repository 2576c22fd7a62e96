#pragma once
// A sizeable dialog (resource 9010, built in code) hosting the platform's
// own web browser control (item 9000) and showing one page, 1024 x 650
// pixels centred on the main window. Show opens it without owner; closing
// it destroys the window and the object deletes itself. Enter and Escape
// go to the page and never end the dialog.
#include <vector>

#include "platform/mfc/CDialog.h"
#include "widgets/web/CWebBrowser2.h"

class WebDlg : public CDialog {
  DECLARE_DYNAMIC(WebDlg)

 public:
  static constexpr UINT kDialogId = 9010;
  static constexpr UINT kBrowserId = 9000;

  // The page is the diagnosis page (WebSettings.h), the caption "组合诊断".
  explicit WebDlg(CWnd* parent = nullptr);
  ~WebDlg() override;

  // Opens a new dialog with the page and caption and shows it with the SW_ command.
  static void Show(const CString& url, const CString& caption, int showCommand);
  // Dialog 9010: caption "Dialog", 449 x 334 dialog units, font 8 "MS Shell
  // Dlg", style 0x80CB00C8; its one item, the browser control, is made by
  // class id in OnInitDialog at (7, 7), 435 x 320 dialog units.
  static std::vector<BYTE> Template();

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Lets the browser fill the client area.
  void _Layout();

  CString m_url;
  CString m_caption;
  CWebBrowser2 m_browser;
};
