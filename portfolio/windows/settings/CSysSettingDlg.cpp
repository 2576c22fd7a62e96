/*
 * Runs a tabbed dialog whose pages are member dialogs, created once as child windows and then
 * shown one at a time. The tab texts, the page pointers and the template ids share one order, so a
 * tab's index is also its page's index. On a tab change OnSelChanging hides the page being left,
 * and OnSelChange hands the new index to ShowPage, which places the page and records it in
 * m_currentPage.
 */
#include "portfolio/windows/settings/CSysSettingDlg.h"

#include "platform/mfc/CDataExchange.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {
namespace syssettingdlg {

constexpr const char16_t* kTabTexts[CSysSettingDlg::kPageCount] = {u"费率", u"利率设置", u"付息方式"};

DialogTemplateBuilder SysSettingDlgTemplate() {
  constexpr DWORD kButton = kPortfolioControlStyle | WS_TABSTOP;
  DialogTemplateBuilder builder(kPortfolioDialogStyle, 390, 240, u"账户设置", 9, u"宋体");
  // The tab control clips the pages laid over its body, so that repainting
  // it never paints over them.
  builder.AddControl(kPortfolioControlStyle | WS_CLIPSIBLINGS, 7, 7, 376, 206, CSysSettingDlg::kTabId,
                     WC_TABCONTROL, u"")
      .AddControl(kButton | BS_DEFPUSHBUTTON, 276, 220, 50, 14, IDOK, kButtonClassAtom, u"确定")
      .AddControl(kButton | BS_PUSHBUTTON, 333, 220, 50, 14, IDCANCEL, kButtonClassAtom, u"取消");
  return builder;
}

const bool kSysSettingDlgRegistered = RegisterPortfolioDialog(CSysSettingDlg::IDD, SysSettingDlgTemplate());

}  // namespace syssettingdlg

BEGIN_MESSAGE_MAP(CSysSettingDlg, CDialog)
  ON_NOTIFY(TCN_SELCHANGING, CSysSettingDlg::kTabId, &CSysSettingDlg::OnSelChanging)
  ON_NOTIFY(TCN_SELCHANGE, CSysSettingDlg::kTabId, &CSysSettingDlg::OnSelChange)
END_MESSAGE_MAP()

CSysSettingDlg::CSysSettingDlg() : CDialog(IDD) {}

void CSysSettingDlg::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, kTabId, m_tab); }

BOOL CSysSettingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The pointers must be set before CreatePages uses them; they point to members and so last as
  // long as the sheet. A failure below is only logged, and the sheet still opens.
  m_pages = {&m_chargeRatePage, &m_interestRatePage, &m_payDayPage};
  if (!CreatePages()) Portfolio::CQnAMModule::LogMsg(u"初始化系统设置界面失败.");
  return TRUE;
}

bool CSysSettingDlg::CreatePages() {
  if (!m_tab.m_hWnd) return false;
  m_tab.DeleteAllItems();
  for (int i = 0; i < kPageCount; ++i) m_tab.InsertItem(i, syssettingdlg::kTabTexts[i]);
  if (m_tab.GetItemCount() != kPageCount) return false;
  const UINT templates[kPageCount] = {CChargeRateDlg::IDD, CIRateDlg::IDD, CIPayDlg::IDD};
  // The sheet, not the tab control, is the pages' parent. If one cannot be created, ShowPage is
  // not reached and m_currentPage stays -1.
  for (int i = 0; i < kPageCount; ++i)
    if (!m_pages[static_cast<size_t>(i)]->Create(templates[i], this)) return false;
  ShowPage(0);
  return true;
}

void CSysSettingDlg::ShowPage(int index) {
  if (index < 0 || index >= kPageCount) return;
  CDialog* page = m_pages[static_cast<size_t>(index)];
  if (!page || !page->m_hWnd || !m_tab.m_hWnd) return;
  CRect body;
  m_tab.GetWindowRect(&body);
  // A child window is positioned in its parent's client coordinates, so the screen rectangle is
  // converted to the sheet's.
  ScreenToClient(&body);
  CRect item;
  m_tab.GetItemRect(0, &item);
  // Leaves room for the row of tabs: with a top of 10 and tabs 20 high, the page starts at 32. The
  // other three sides move in by 2.
  body.top += item.Height() + 2;
  body.DeflateRect(2, 0, 2, 2);
  // On top of the tab control, which lies above the pages it was made before.
  ::SetWindowPos(page->m_hWnd, HWND_TOP, body.left, body.top, body.Width(), body.Height(), SWP_SHOWWINDOW);
  // On a tab change the old page is already hidden; this covers direct calls to ShowPage. The -1
  // before the first call has nothing to hide.
  if (m_currentPage >= 0 && m_currentPage != index) {
    if (CDialog* shown = m_pages[static_cast<size_t>(m_currentPage)]; shown && shown->m_hWnd)
      shown->ShowWindow(SW_HIDE);
  }
  m_currentPage = index;
}

void CSysSettingDlg::OnSelChanging(NMHDR*, LRESULT* result) {
  // While this notification is handled the control still reports the tab being left. The zero
  // result lets the change go ahead.
  const int selected = m_tab.GetCurSel();
  if (selected >= 0 && selected < kPageCount) {
    if (CDialog* page = m_pages[static_cast<size_t>(selected)]; page && page->m_hWnd) page->ShowWindow(SW_HIDE);
  }
  *result = 0;
}

void CSysSettingDlg::OnSelChange(NMHDR*, LRESULT* result) {
  ShowPage(m_tab.GetCurSel());
  *result = 0;
}

}  // namespace Qn::AM::UI::DLG
