/*
 * Shows one page in a modeless dialog whose template is built in memory. Show creates the object
 * and calls CreateIndirect, which leads to OnInitDialog; there the browser is made, the window
 * sized and the page loaded, and WM_SIZE keeps the browser filling the client area. WM_NCDESTROY
 * deletes the object, so it has to come from new.
 */
#include "widgets/web/WebDlg.h"

#include <cstring>

#include "platform/gui/DialogTemplate.h"
#include "platform/mfc/CWinThread.h"
#include "widgets/web/WebSettings.h"

IMPLEMENT_DYNAMIC(WebDlg, CDialog)

namespace {

constexpr DWORD kStyle = 0x80CB00C8;  // pop-up, caption, system menu, both boxes, modal frame, set font, fixed font
constexpr short kDialogWidth = 449;
constexpr short kDialogHeight = 334;
constexpr RECT kBrowserUnits = {7, 7, 7 + 435, 7 + 320};
constexpr char16_t kCaption[] = u"Dialog";
constexpr char16_t kFace[] = u"MS Shell Dlg";
constexpr WORD kPoints = 8;

}  // namespace

WebDlg::WebDlg(CWnd*) : m_url(DiagnosisUrl()), m_caption(u"组合诊断") {}

WebDlg::~WebDlg() = default;

std::vector<BYTE> WebDlg::Template() {
  return DialogTemplateBuilder(kStyle, kDialogWidth, kDialogHeight, kCaption, kPoints, kFace).Block();
}

void WebDlg::Show(const CString& url, const CString& caption, int showCommand) {
  auto* dialog = new WebDlg;
  // Address and caption must be set before CreateIndirect, because OnInitDialog reads them during
  // that call.
  dialog->m_url = url;
  dialog->m_caption = caption;
  const std::vector<BYTE> block = Template();
  if (!dialog->CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(block.data()), nullptr)) {
    delete dialog;  // no window came of it, so nothing else deletes it
    return;
  }
  dialog->ShowWindow(showCommand);
}

BOOL WebDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // These are dialog units, which depend on the dialog's font, so they can be turned into pixels
  // only now that the window exists.
  RECT browser = kBrowserUnits;
  ::MapDialogRect(m_hWnd, &browser);
  m_browser.Create(u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, browser, this, kBrowserId);
  ModifyStyle(0, WS_THICKFRAME);
  SetWindowText(m_caption);
  // The size comes before the centring, which has to work with the final one.
  MoveWindow(0, 0, 1024, 650);
  CenterWindow(AfxGetMainWnd());
  _Layout();
  if (m_browser.m_hWnd) m_browser.Navigate(m_url, nullptr, nullptr, nullptr, nullptr);
  return TRUE;
}

void WebDlg::_Layout() {
  CWnd* browser = GetDlgItem(kBrowserId);
  // The browser is missing when a WM_SIZE comes before OnInitDialog has made it, or when it could
  // not be made.
  if (!browser) return;
  CRect client;
  GetClientRect(&client);
  browser->MoveWindow(&client, TRUE);
}

LRESULT WebDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      _Layout();
      return result;
    }
    case WM_CLOSE:
      DestroyWindow();  // this object is gone now
      return 0;
    case WM_NCDESTROY: {
      // The base class has to finish with the window handle before the object goes. The result
      // sits in a local variable, as no member can be read after the delete.
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      delete this;
      return result;
    }
    default: return CDialog::WindowProc(message, wParam, lParam);
  }
}

BOOL WebDlg::PreTranslateMessage(MSG* msg) {
  // Going straight to CWnd skips the dialog's handling of Enter and Escape, which would press the
  // default button or cancel. Other keys, such as Tab, keep their dialog meaning.
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
    return CWnd::PreTranslateMessage(msg);
  return CDialog::PreTranslateMessage(msg);
}
