/*
 * Holds the rate table as text in the list's rows while it is edited, with m_stored beside it
 * keeping the unrounded values. LoadRates fills both through a new proxy, which OnSave and
 * OnDefaults need. ShowRate copies a row into the date picker and the rate edit, and OnSet writes
 * these back to the row with the same date text or to a new one. OnSave turns the rows into a map
 * and replaces the stored table with it.
 */
#include "portfolio/windows/settings/CIRateDlg.h"

#include "platform/base/NumberParse.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CDataExchange.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/windows/DialogPickers.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {
namespace iratedlg {

// Both the display and the comparison in OnSave use this one format, so equal text means that the
// shown rate was left as it was.
CString RateText(double rate) { return FormatString(u"%.2f", rate); }

DialogTemplateBuilder IRateDlgTemplate() {
  constexpr DWORD kChild = kPortfolioControlStyle;
  constexpr DWORD kButton = kChild | WS_TABSTOP;
  DialogTemplateBuilder builder(WS_CHILD, 370, 190, u"", 9, u"宋体");
  builder
      .AddControl(kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 7, 7, 200, 176,
                  CIRateDlg::kListId, WC_LISTVIEW, u"")
      .AddControl(kChild | BS_GROUPBOX, 215, 7, 148, 86, kPortfolioStaticId, kButtonClassAtom, u"利率编辑")
      .AddControl(kChild | SS_LEFT, 223, 24, 40, 9, kPortfolioStaticId, kStaticClassAtom, u"生效日期")
      .AddControl(kChild | WS_TABSTOP | DTS_SHORTDATEFORMAT, 265, 22, 90, 13, CIRateDlg::kDateId,
                  DATETIMEPICK_CLASS, u"")
      .AddControl(kChild | SS_LEFT, 223, 46, 40, 9, kPortfolioStaticId, kStaticClassAtom, u"利率(%)")
      .AddControl(kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 265, 44, 90, 13, CIRateDlg::kRateId,
                  kEditClassAtom, u"")
      .AddControl(kButton | BS_PUSHBUTTON, 295, 68, 60, 14, CIRateDlg::kSetId, kButtonClassAtom, u"添加/修改")
      .AddControl(kButton | BS_PUSHBUTTON, 215, 169, 45, 14, CIRateDlg::kSaveId, kButtonClassAtom, u"保存")
      .AddControl(kButton | BS_PUSHBUTTON, 266, 169, 45, 14, CIRateDlg::kResetId, kButtonClassAtom, u"重置")
      .AddControl(kButton | BS_DEFPUSHBUTTON, 317, 169, 46, 14, CIRateDlg::kDefaultsId, kButtonClassAtom,
                  u"使用默认");
  return builder;
}

const bool kIRateDlgRegistered = RegisterPortfolioDialog(CIRateDlg::IDD, IRateDlgTemplate());

}  // namespace iratedlg

using namespace iratedlg;

BEGIN_MESSAGE_MAP(CIRateDlg, CSettingsPage)
  ON_COMMAND(CIRateDlg::kSetId, &CIRateDlg::OnSet)
  ON_COMMAND(CIRateDlg::kSaveId, &CIRateDlg::OnSave)
  ON_COMMAND(CIRateDlg::kResetId, &CIRateDlg::OnReset)
  ON_COMMAND(CIRateDlg::kDefaultsId, &CIRateDlg::OnDefaults)
  ON_NOTIFY(NM_CLICK, CIRateDlg::kListId, &CIRateDlg::OnListClick)
END_MESSAGE_MAP()

CIRateDlg::CIRateDlg() : CSettingsPage(IDD, kSaveId, kResetId) {}

void CIRateDlg::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, kListId, m_listCtrl); }

BOOL CIRateDlg::OnInitDialog() {
  CSettingsPage::OnInitDialog();
  LoadRates();
  return TRUE;
}

void CIRateDlg::LoadRates() {
  m_proxy = MakeProxy();
  if (!m_proxy) return;
  m_list.Bind(m_listCtrl.m_hWnd ? &m_listCtrl : nullptr);
  // Columns and rows are rebuilt on each load; otherwise a reset would add three more columns to
  // those already there.
  m_list.DeleteAllColumns();
  m_listCtrl.DeleteAllItems();
  for (const char16_t* title : {u"序号", u"日期", u"利率(%)"}) m_list.AddColumn(title);
  m_stored.clear();
  m_proxy->LoadInterestRates(m_stored);
  for (auto entry = m_stored.rbegin(); entry != m_stored.rend(); ++entry) {
    const int line = m_list.AddRow(FormatString(u"%d", m_listCtrl.GetItemCount() + 1));
    m_listCtrl.SetItemText(line, 1, FormatString(u"%ld", entry->first));
    m_listCtrl.SetItemText(line, 2, RateText(entry->second));
  }
  if (m_listCtrl.GetItemCount() > 0) m_list.SelectItem(0);
  m_list.AutoSizeColumns();
  ShowRate(0);
  SetChanged(false);
}

void CIRateDlg::ShowRate(int line) {
  // An account without rates has no line 0: the editors keep what they show.
  if (line < 0 || line >= m_listCtrl.GetItemCount()) return;
  CString text;
  m_list.GetItemText(line, 1, text);
  SYSTEMTIME date = PickerValue(ParseDecimalLong(text.View()), 0);
  if (HWND picker = ::GetDlgItem(m_hWnd, kDateId))
    ::SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
  m_list.GetItemText(line, 2, text);
  if (HWND edit = ::GetDlgItem(m_hWnd, kRateId)) ::SetWindowText(edit, text);
}

void CIRateDlg::OnListClick(NMHDR*, LRESULT* result) {
  const int line = m_list.GetFirstSelected();
  // A click on empty space can leave no selection; the editors then keep their contents.
  if (line >= 0) ShowRate(line);
  *result = 0;
}

void CIRateDlg::OnSet() {
  HWND picker = ::GetDlgItem(m_hWnd, kDateId);
  HWND edit = ::GetDlgItem(m_hWnd, kRateId);
  // Fewer than three columns means that no load has found an account yet, so there is no place for
  // a date and a rate.
  if (!picker || !edit || m_list.GetColumnCount() < 3) return;
  SYSTEMTIME value{};
  ::SendMessage(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
  // Dates are matched as text, so this must give the same plain decimal form that LoadRates writes
  // into column 1.
  const CString date = FormatString(u"%d", PickerDate(value));
  const CString rate = ::GetWindowTextString(edit);
  int line = 0;
  const int count = m_listCtrl.GetItemCount();
  for (CString text; line < count; ++line) {
    m_list.GetItemText(line, 1, text);
    if (text == date) break;
  }
  if (line == count) {
    line = m_list.AddRow(FormatString(u"%d", count + 1));
    m_listCtrl.SetItemText(line, 1, date);
  }
  // The rate goes in as typed and becomes a number only in OnSave.
  m_listCtrl.SetItemText(line, 2, rate);
  m_list.AutoSizeColumns();
  SetChanged(true);
}

void CIRateDlg::OnSave() {
  if (!m_proxy) return;
  std::map<int, double> rates;
  CString date;
  CString rate;
  for (int line = 0; line < m_listCtrl.GetItemCount(); ++line) {
    m_list.GetItemText(line, 1, date);
    m_list.GetItemText(line, 2, rate);
    const int day = ParseDecimalLong(date.View());
    // Keeps digits that the list does not show: a stored 1.234 appears as 1.23, and if that text
    // is still there 1.234 is written again. Parsing the text would cut it to 1.23. Any different
    // text, even 1.230, is parsed.
    const auto stored = m_stored.find(day);
    rates[day] = stored != m_stored.end() && RateText(stored->second) == rate ? stored->second
                                                                                : ParseDouble(rate.View());
  }
  // Clearing and writing commit together: a refused rate leaves the stored
  // table as it was and the page with its edits.
  bool saved = false;
  {
    CDBConnection::CTransaction transaction;
    // The old rates must be cleared before the new ones are written, and the first failure skips
    // the commit.
    saved = transaction.IsActive() && m_proxy->ClearInterestRates() && m_proxy->SaveInterestRates(rates) &&
            transaction.Commit();
  }
  if (!saved) {
    ShowSaveFailed();
    return;
  }
  // The next save must compare against what is now stored. With the old map, changing 1.234 to
  // 1.50, saving, and then entering 1.23 would bring 1.234 back. After a failed save the map stays
  // as it was.
  m_stored = rates;
  SetChanged(false);
}

void CIRateDlg::OnReset() {
  if (ConfirmReload()) LoadRates();
}

void CIRateDlg::OnDefaults() {
  if (!m_proxy || AfxMessageBox(u"确定恢复默认的设置?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  m_proxy->RestoreDefaultInterestRates();
  // Reading the table again brings the restored rates into both the rows and m_stored.
  LoadRates();
}

}  // namespace Qn::AM::UI::DLG
