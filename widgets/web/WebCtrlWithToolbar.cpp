/*
 * Joins a browser control and a command strip in one window. Commands arrive as WM_COMMAND and
 * pass through RunToolbarCommand to the control or to the export. Before each navigation the
 * control raises an event, which ReadPageRequest interprets: an ordinary address goes on, a
 * request is cancelled and carried out here. The constructor builds the menu tree, WM_CREATE makes
 * the two child windows, and WM_SIZE places them once both exist.
 */
#include "widgets/web/WebCtrlWithToolbar.h"

#include "platform/gui/Monitor.h"
#include "platform/mfc/CWinApp.h"
#include "webcontrol/QNWebBrowserUIds.h"
#include "widgets/controls/DialogWithoutResource.h"
#include "widgets/panes/DecimalText.h"
#include "widgets/web/HtmlTableExport.h"
#include "widgets/web/ModalessIEWnd.h"
#include "widgets/web/WebSettings.h"

IMPLEMENT_DYNAMIC(WebCtrlWithToolbar, CWnd)

BEGIN_EVENTSINK_MAP(WebCtrlWithToolbar, CWnd)
  ON_EVENT_RANGE(WebCtrlWithToolbar, 4096, 4099, QNWebBrowserULib::kEventBeforeNavigate2, OnBeforeNavigate2, VTS_BSTR)
END_EVENTSINK_MAP()

WebCtrlWithToolbar::WebCtrlWithToolbar()
    : m_web(std::make_unique<QnWebBrowser>()), m_menu(std::make_unique<MenuNode>(MenuNodeData())),
      m_toolbar(std::make_unique<MenuBar>()) {
  m_menu->AddChild(MenuNodeData(u"全选", u"", kSelectAll));
  m_menu->AddChild(MenuNodeData(u"复制", u"", kCopy));
  m_menu->AddChild(MenuNodeData(u"查找", u"", kFind));
  m_menu->AddChild(MenuNodeData(u"另存", u"", kSaveAs));
  MenuNodeData textSize(u"字体", u"", 0);
  textSize.SetHasChild(true);
  m_textSizeNode = m_menu->AddChild(textSize);
  const char16_t* sizes[] = {u"最大", u"较大", u"中", u"较小", u"最小"};
  for (int i = 0; i < 5; ++i) {
    // The names run from largest to smallest, so the ids count down from 1153 to 1149. The middle
    // one, 1151, starts out checked.
    MenuNodeData size(sizes[i], u"", static_cast<unsigned short>(kLargestText - i));
    size.SetCheck(i == 2);
    m_textSizeNode->AddChild(size);
  }
  m_menu->AddChild(MenuNodeData(u"打印", u"", kPrint));
  m_menu->AddChild(MenuNodeData(u"输出到Excel", u"", kExportToExcel));
  m_toolbar->SetCommandTarget(this);
}

WebCtrlWithToolbar::~WebCtrlWithToolbar() = default;

void WebCtrlWithToolbar::ShowToolbar(bool show) {
  m_toolbarShown = show;
  // The zero size in the message does no harm, since Layout asks for the client rectangle itself.
  // Before the window exists only the flag is stored, and a later WM_SIZE applies it.
  if (m_hWnd) PostMessage(WM_SIZE, SIZE_RESTORED, 0);
}

void WebCtrlWithToolbar::SetCheck(UINT commandId) {
  if (m_textSizeNode->GetChildCount() == 0) return;
  for (int i = 0; i < m_textSizeNode->GetChildCount(); ++i) {
    MenuNodeData& item = m_textSizeNode->GetChild(i)->GetItem();
    // Comparing every item keeps at most one checked; an id that is not a text size would clear
    // them all.
    item.SetCheck(item.GetCommandId() == commandId);
  }
  if (m_hWnd) Invalidate();
}

void WebCtrlWithToolbar::BeforeUserCommand(CString&) {}

PopupLimits WebCtrlWithToolbar::CurrentPopupLimits() const {
  // GetMonitorInfo fails unless the structure's size is filled in beforehand.
  MONITORINFO monitor{sizeof(MONITORINFO), {}, {}, 0};
  GetMonitorInfo(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
  // The thicker frame of a resizable pop-up, so that either kind fits.
  RECT frame{0, 0, 0, 0};
  // Adjusting an empty client rectangle leaves just the frame, with left and top negative. If it
  // runs from -8 to 8, the frame takes 16 pixels, and a work area 1920 wide leaves 1904 for the
  // client.
  AdjustWindowRectEx(&frame, DialogWithoutResource::kDefaultStyle | PopIEWnd::kResizableStyle, FALSE,
                     WS_EX_DLGMODALFRAME);
  const RECT& work = monitor.rcWork;
  const CWinApp* app = AfxGetApp();
  return {app ? app->m_pszAppName : CString(), m_pageUrl,
          static_cast<int>((work.right - work.left) - (frame.right - frame.left)),
          static_cast<int>((work.bottom - work.top) - (frame.bottom - frame.top))};
}

void WebCtrlWithToolbar::OnBeforeNavigate2(UINT, LPCTSTR url) {
  const PageRequest request = ReadPageRequest(url, ConfiguredPageHosts(), CurrentPopupLimits());
  if (!request.cancel) {
    // Stored only for navigations that go on, so relative pop-up targets resolve against a real
    // page and not against a request address.
    m_pageUrl = url;
    return;
  }
  // Cancelled before anything else, because a modal pop-up keeps this handler from returning until
  // the user closes it.
  m_web->Cancel_Navigate();
  if (request.command) {
    if (Qn::UI::DecimalInt(*request.command) == kExportCommand) {
      // Posted and not called, so that the export runs after the control's event has returned.
      PostMessage(WM_COMMAND, kExportToExcel);
    } else {
      // The request is const, while BeforeUserCommand takes a reference it may change, so it gets
      // a copy.
      CString command = *request.command;
      BeforeUserCommand(command);
    }
  }
  if (!request.popup) return;
  const PopupRequest& popup = *request.popup;
  const CRect rect(0, 0, popup.width, popup.height);
  if (popup.modeless) ModalessIEWnd::ShowURL(popup.url, popup.caption, rect, popup.resizable, true);
  else PopIEWnd::ShowURL(popup.url, popup.caption, rect, popup.resizable, true);
}

LRESULT WebCtrlWithToolbar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (result == -1) return result;
      m_toolbar->Create(MenuWndBase::WindowClass(), nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), this,
                        kToolbarId);
      m_toolbar->AssignMenu(m_menu.get());
      m_web->Create(u"", WS_CHILD | WS_VISIBLE, CRect(), this, kWebControlId);
      return result;
    }
    case WM_SIZE:
      // WM_SIZE can arrive before the children are made; the base class then handles it alone.
      if (!::IsWindow(m_toolbar->m_hWnd) || !::IsWindow(m_web->m_hWnd)) break;
      {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        Layout();
        return result;
      }
    case WM_COMMAND: {
      // The whole value is compared, so a control notification with a non-zero code in its high
      // word matches none of the ids. Commands that do match still go on to the base class
      // afterwards.
      const auto id = static_cast<UINT>(wParam);
      if ((id >= kSelectAll && id <= kSaveAs) || id == kPrint || id == kExportToExcel ||
          (id >= kSmallestText && id <= kLargestText))
        RunToolbarCommand(id);
      break;
    }
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void WebCtrlWithToolbar::Layout() {
  CRect client;
  GetClientRect(&client);
  if (m_toolbarShown) {
    m_toolbar->MoveWindow(client.left, client.top, client.Width(), kToolbarHeight, TRUE);
    m_toolbar->ShowWindow(SW_SHOW);
    // In a client area 600 high the strip takes the top 25 pixels and the control the other 575.
    m_web->MoveWindow(client.left, client.top + kToolbarHeight, client.Width(), client.Height() - kToolbarHeight,
                      TRUE);
    return;
  }
  if (m_toolbar->IsWindowVisible()) m_toolbar->ShowWindow(SW_HIDE);
  m_web->MoveWindow(&client, TRUE);
}

void WebCtrlWithToolbar::RunToolbarCommand(UINT commandId) {
  // Handled before the test for the control, because ExportToExcel makes that test itself.
  if (commandId == kExportToExcel) {
    ExportToExcel();
    return;
  }
  // Without the control (its library not registered) the page commands have nothing to act on.
  if (!::IsWindow(m_web->m_hWnd)) return;
  switch (commandId) {
    case kSelectAll: m_web->On_CopyAll(); break;
    case kCopy: m_web->On_Copy(); break;
    case kFind: m_web->On_Find(u""); break;
    case kSaveAs: m_web->On_SaveAs(); break;
    case kPrint: m_web->On_Print(); break;
    default:
      // WindowProc lets only text-size ids get this far, so the level runs from 0 for 1149 to 4
      // for 1153.
      m_web->On_Zoom(static_cast<int32_t>(commandId - kSmallestText));
      SetCheck(commandId);
      break;
  }
}

void WebCtrlWithToolbar::ExportToExcel() {
  m_excel = std::make_unique<Qn::Core::CExcel>();
  // Without the control the body is empty, and the same steps run on an empty text.
  const CString body = ::IsWindow(m_web->m_hWnd) ? m_web->Get_Table() : CString();
  m_excel->PasteTo(TablesAsPasteText(ReadHtmlTables(CutExportHtml(body))), 1, 1, false);
  m_excel->Show();
  m_excel.reset();
}
