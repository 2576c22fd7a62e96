/*
 * Edits two lists of pay days, yearly and fixed, with one set of helpers driven by a Kind record
 * of control ids. Loading reads both kinds through the proxy into the list controls, and from then
 * on the rows themselves hold the edits: adding, deleting and clearing touch only the rows, and
 * saving parses them back into numbers. OnCommand and OnNotify route the controls' messages to the
 * handlers. A user's edit ends in SetChanged(true), a load or a committed save in
 * SetChanged(false).
 */
#include "portfolio/windows/settings/CIPayDlg.h"

#include <algorithm>

#include "core/datetime/Date.h"
#include "platform/base/NumberParse.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CDataExchange.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/windows/DialogPickers.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {
namespace ipaydlg {

// Whether the month-day (month × 100 + day) exists in some year: a leap
// year's calendar, so 29 February is allowed.
bool IsMonthDay(int monthDay) {
  const int month = monthDay / 100;
  const int day = monthDay % 100;
  if (month < 1 || month > 12 || day < 1) return false;
  // Adding 20000000 places the month in 2000, a leap year: 229 asks for the end of the month of
  // 20000201, whose last two digits are 29, so it passes, while 431 is compared with 30 and fails.
  // The month is checked first so that the date passed on is a real one.
  return day <= MorLib::Date::CalculateEndOfMonth(20000000 + month * 100 + 1) % 100;
}

DialogTemplateBuilder IPayDlgTemplate() {
  using Dlg = CIPayDlg;
  constexpr DWORD kChild = kPortfolioControlStyle;
  constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kList = kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
  constexpr DWORD kBox = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  constexpr DWORD kLabel = kChild | SS_LEFT;
  DialogTemplateBuilder builder(WS_CHILD, 370, 190, u"", 9, u"宋体");
  builder
      .AddControl(kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 7, 60, 10, Dlg::kYearlyCheckId, kButtonClassAtom, u"每年")
      .AddControl(kBox, 15, 22, 34, 120, Dlg::kMonthId, kComboBoxClassAtom, u"")
      .AddControl(kLabel, 51, 24, 10, 9, kPortfolioStaticId, kStaticClassAtom, u"月")
      .AddControl(kBox, 63, 22, 34, 120, Dlg::kDayId, kComboBoxClassAtom, u"")
      .AddControl(kLabel, 99, 24, 10, 9, kPortfolioStaticId, kStaticClassAtom, u"日")
      .AddControl(kList, 15, 40, 118, 120, Dlg::kYearlyListId, WC_LISTVIEW, u"")
      .AddControl(kButton, 137, 40, 40, 14, Dlg::kYearlyAddId, kButtonClassAtom, u"添加")
      .AddControl(kButton, 137, 58, 40, 14, Dlg::kYearlyDeleteId, kButtonClassAtom, u"删除")
      .AddControl(kButton, 137, 76, 40, 14, Dlg::kYearlyClearId, kButtonClassAtom, u"清空")
      .AddControl(kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 190, 7, 60, 10, Dlg::kFixedCheckId, kButtonClassAtom,
                  u"指定日期")
      .AddControl(kChild | WS_TABSTOP | DTS_SHORTDATEFORMAT, 198, 22, 118, 13, Dlg::kDateId, DATETIMEPICK_CLASS, u"")
      .AddControl(kList, 198, 40, 118, 120, Dlg::kFixedListId, WC_LISTVIEW, u"")
      .AddControl(kButton, 320, 40, 40, 14, Dlg::kFixedAddId, kButtonClassAtom, u"添加")
      .AddControl(kButton, 320, 58, 40, 14, Dlg::kFixedDeleteId, kButtonClassAtom, u"删除")
      .AddControl(kButton, 320, 76, 40, 14, Dlg::kFixedClearId, kButtonClassAtom, u"清空")
      .AddControl(kButton, 215, 169, 45, 14, Dlg::kSaveId, kButtonClassAtom, u"保存")
      .AddControl(kButton, 266, 169, 45, 14, Dlg::kResetId, kButtonClassAtom, u"重置")
      .AddControl(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 317, 169, 46, 14, Dlg::kDefaultsId, kButtonClassAtom,
                  u"使用默认");
  return builder;
}

// The constant exists for its initialiser: the template is registered under the page's IDD during
// static initialisation, with no call from the dialog's own methods.
const bool kIPayDlgRegistered = RegisterPortfolioDialog(CIPayDlg::IDD, IPayDlgTemplate());

}  // namespace ipaydlg

using namespace ipaydlg;

const CIPayDlg::Kind CIPayDlg::kYearly{kYearlyCheckId, kYearlyListId,  kYearlyAddId,
                                       kYearlyDeleteId, kYearlyClearId, {kMonthId, kDayId}};
// The date picker is the only control that gives a fixed day; the 0 fills the second slot and
// EnableKind skips it.
const CIPayDlg::Kind CIPayDlg::kFixed{kFixedCheckId, kFixedListId, kFixedAddId, kFixedDeleteId, kFixedClearId,
                                      {kDateId, 0}};

CIPayDlg::CIPayDlg() : CSettingsPage(IDD, kSaveId, kResetId) {}

void CIPayDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, kFixedListId, m_fixedCtrl);
  DDX_Control(dx, kYearlyListId, m_yearlyCtrl);
}

// The kind is told by address, not by its ids, so callers must pass kYearly or kFixed themselves;
// a copy of kYearly would be taken for the fixed kind. ListCtrlOf follows the same rule.
CListCtrlWrapper& CIPayDlg::ListOf(const Kind& kind) { return &kind == &kYearly ? m_yearlyList : m_fixedList; }

CListCtrl& CIPayDlg::ListCtrlOf(const Kind& kind) { return &kind == &kYearly ? m_yearlyCtrl : m_fixedCtrl; }

BOOL CIPayDlg::OnInitDialog() {
  CSettingsPage::OnInitDialog();
  for (const Kind* kind : {&kYearly, &kFixed}) {
    CListCtrl& ctrl = ListCtrlOf(*kind);
    CListCtrlWrapper& list = ListOf(*kind);
    list.Bind(ctrl.m_hWnd ? &ctrl : nullptr);
    // Existing columns go first so that the two added here are columns 0 and 1: the other methods
    // write the running number to 0 and read the day from 1.
    list.DeleteAllColumns();
    list.AddColumn(u"序号");
    list.AddColumn(u"日期");
    list.AutoSizeColumns();
  }
  // The selected values are zero-based indexes, so 2 and 19 preselect 20 March.
  const struct {
    UINT id;
    int count;
    int selected;
  } boxes[] = {{kMonthId, 12, 2}, {kDayId, 31, 19}};
  for (const auto& box : boxes) {
    HWND combo = ::GetDlgItem(m_hWnd, static_cast<int>(box.id));
    if (!combo) continue;
    // The boxes have no sort style, so the items keep this order and the value is the index plus
    // one; OnAddYearly relies on that instead of reading the text.
    for (int i = 1; i <= box.count; ++i)
      ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(FormatString(u"%d", i).GetString()));
    ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(box.selected), 0);
  }
  // The load comes last because its rows need the columns made above; it also leaves the save and
  // reset buttons disabled when there is an account.
  LoadPayDays();
  return TRUE;
}

bool CIPayDlg::IsTicked(const Kind& kind) const {
  return ::SendMessage(::GetDlgItem(m_hWnd, static_cast<int>(kind.checkId)), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CIPayDlg::EnableKind(const Kind& kind) {
  const bool ticked = IsTicked(kind);
  for (const UINT id : {kind.listId, kind.addId, kind.deleteId, kind.clearId, kind.pickerIds[0], kind.pickerIds[1]})
    if (HWND control = id ? ::GetDlgItem(m_hWnd, static_cast<int>(id)) : nullptr) ::EnableWindow(control, ticked);
}

// Rows go in through AddDay, which numbers them and drops a day that occurs twice. The tick is
// derived from whether there are days at all, and as setting a check by message sends no click,
// the controls are enabled or disabled here explicitly.
void CIPayDlg::FillList(const Kind& kind, const std::vector<int>& days) {
  ListCtrlOf(kind).DeleteAllItems();
  for (const int day : days) AddDay(kind, day);
  ListOf(kind).AutoSizeColumns();
  ::SendMessage(::GetDlgItem(m_hWnd, static_cast<int>(kind.checkId)), BM_SETCHECK,
                days.empty() ? BST_UNCHECKED : BST_CHECKED, 0);
  EnableKind(kind);
}

void CIPayDlg::LoadPayDays() {
  // The proxy is made anew on each load, so it belongs to the account that is current at that
  // moment. Without an account it becomes null, which makes OnSave and OnDefaults return at once.
  m_proxy = MakeProxy();
  if (!m_proxy) return;
  std::vector<int> yearly;
  std::vector<int> fixed;
  m_proxy->LoadYearlyPayDays(yearly);
  m_proxy->LoadFixedPayDays(fixed);
  FillList(kYearly, yearly);
  FillList(kFixed, fixed);
  SetChanged(false);
}

// Days are compared as the text in column 1. A duplicate or a row that cannot be added leaves the
// item count as it was, which is how the two add handlers learn that nothing changed.
void CIPayDlg::AddDay(const Kind& kind, int day) {
  CListCtrlWrapper& list = ListOf(kind);
  CListCtrl& ctrl = ListCtrlOf(kind);
  const CString text = FormatString(u"%d", day);
  CString shown;
  for (int line = 0; line < ctrl.GetItemCount(); ++line) {
    list.GetItemText(line, 1, shown);
    if (shown == text) return;
  }
  const int line = list.AddRow(FormatString(u"%d", ctrl.GetItemCount() + 1));
  if (line < 0) return;
  ctrl.SetItemText(line, 1, text);
}

void CIPayDlg::OnAddYearly() {
  const auto boxIndex = [this](UINT id) {
    return static_cast<int>(::SendMessage(::GetDlgItem(m_hWnd, static_cast<int>(id)), CB_GETCURSEL, 0, 0));
  };
  // Indexes 2 and 19 give 3 × 100 + 20 = 320. A box without a selection answers -1, which makes
  // its part 0, and IsMonthDay refuses a month or day of 0.
  const int monthDay = (boxIndex(kMonthId) + 1) * 100 + boxIndex(kDayId) + 1;
  if (!IsMonthDay(monthDay)) {
    AfxMessageBox(u"所选日期不存在,请重新选择.");
    return;
  }
  const int before = m_yearlyCtrl.GetItemCount();
  AddDay(kYearly, monthDay);
  // The day was already listed, so the page is not marked as changed.
  if (m_yearlyCtrl.GetItemCount() == before) return;
  m_yearlyList.AutoSizeColumns();
  SetChanged(true);
}

void CIPayDlg::OnAddFixed() {
  SYSTEMTIME value{};
  HWND picker = ::GetDlgItem(m_hWnd, kDateId);
  // The picker fills the structure only with a valid date; any other answer adds nothing.
  if (!picker || ::SendMessage(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value)) != GDT_VALID) return;
  const int before = m_fixedCtrl.GetItemCount();
  AddDay(kFixed, PickerDate(value));
  if (m_fixedCtrl.GetItemCount() == before) return;
  m_fixedList.AutoSizeColumns();
  SetChanged(true);
}

// Serves both the delete button and a double click. Without a selection it returns before marking
// the page as changed.
void CIPayDlg::DeleteSelected(const Kind& kind) {
  CListCtrl& ctrl = ListCtrlOf(kind);
  std::vector<int> selected;
  ListOf(kind).GetSelectedItems(selected);
  if (selected.empty()) return;
  // From the last, so that the indexes still to delete stay put.
  std::sort(selected.rbegin(), selected.rend());
  for (const int line : selected) ctrl.DeleteItem(line);
  // Closes the gaps in the numbering: after the second of three rows is deleted, 1 and 3 become 1
  // and 2. AddDay numbers a new row by the count plus one, so without this it would give out 3 a
  // second time.
  for (int line = 0; line < ctrl.GetItemCount(); ++line) ctrl.SetItemText(line, 0, FormatString(u"%d", line + 1));
  SetChanged(true);
}

void CIPayDlg::ClearList(const Kind& kind) {
  ListCtrlOf(kind).DeleteAllItems();
  SetChanged(true);
}

// An unticked kind yields no days although its rows stay in the disabled list, so ticking it again
// before leaving the page brings the same rows back into the next save.
std::vector<int> CIPayDlg::DaysOf(const Kind& kind) {
  std::vector<int> days;
  if (!IsTicked(kind)) return days;
  CString text;
  for (int line = 0; line < ListCtrlOf(kind).GetItemCount(); ++line) {
    ListOf(kind).GetItemText(line, 1, text);
    days.push_back(ParseDecimalLong(text.View()));
  }
  return days;
}

void CIPayDlg::OnSave() {
  if (!m_proxy) return;
  const std::vector<int> yearly = DaysOf(kYearly);
  const std::vector<int> fixed = DaysOf(kFixed);
  // One transaction: a refused day leaves the stored days as they were and
  // the page with its edits.
  bool saved = false;
  {
    // The inner block ends the transaction object's life before any message box opens, so it is
    // not held while the user reads the message.
    CDBConnection::CTransaction transaction;
    // The order matters: clearing comes before both writes, or it would take the new days with it.
    // The first step that fails stops the chain, so Commit is reached only after every write has
    // succeeded.
    saved = transaction.IsActive() && m_proxy->ClearInterestPayDays() && m_proxy->SaveYearlyPayDays(yearly) &&
            m_proxy->SaveFixedPayDays(fixed) && transaction.Commit();
  }
  if (!saved) {
    ShowSaveFailed();
    return;
  }
  SetChanged(false);
}

void CIPayDlg::OnReset() {
  if (ConfirmReload()) LoadPayDays();
}

void CIPayDlg::OnDefaults() {
  if (!m_proxy || AfxMessageBox(u"确定恢复默认的设置?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The defaults are restored through the proxy without waiting for the save button; reloading
  // then replaces the rows and any edits in them with what is stored.
  m_proxy->RestoreDefaultPayDays();
  LoadPayDays();
}

BOOL CIPayDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Other notifications, such as a selection change in the month or day box, carry a nonzero code
  // and go to the base class.
  if (HIWORD(wParam) != BN_CLICKED) return CSettingsPage::OnCommand(wParam, lParam);
  const UINT id = LOWORD(wParam);
  // Handles the commands both kinds share; an id that belongs to neither leaves the loop and
  // reaches the switch.
  for (const Kind* kind : {&kYearly, &kFixed}) {
    if (id == kind->checkId) {
      // An automatic check box has already toggled when its click arrives, so EnableKind reads the
      // new state.
      EnableKind(*kind);
      SetChanged(true);
    } else if (id == kind->deleteId) {
      DeleteSelected(*kind);
    } else if (id == kind->clearId) {
      ClearList(*kind);
    } else {
      continue;
    }
    return TRUE;
  }
  switch (id) {
    case kYearlyAddId: OnAddYearly(); return TRUE;
    case kFixedAddId: OnAddFixed(); return TRUE;
    case kSaveId: OnSave(); return TRUE;
    case kResetId: OnReset(); return TRUE;
    case kDefaultsId: OnDefaults(); return TRUE;
    default: return CSettingsPage::OnCommand(wParam, lParam);
  }
}

BOOL CIPayDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->code == NM_DBLCLK && header->idFrom == kYearlyListId) {
    // Deletes every selected row, not just the one under the pointer; with nothing selected it
    // does nothing.
    DeleteSelected(kYearly);
  } else if (header->code == NM_DBLCLK && header->idFrom == kFixedListId) {
    DeleteSelected(kFixed);
  } else {
    return CSettingsPage::OnNotify(wParam, lParam, result);
  }
  *result = 0;
  return TRUE;
}

}  // namespace Qn::AM::UI::DLG
