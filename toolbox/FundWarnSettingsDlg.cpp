/*
 * Builds the settings dialog in code and edits a copy of the portfolios, m_portfolios, which goes
 * back to the configuration only when OK passes its checks. Row n of the upper list stands for
 * m_portfolios[n], and the list's selection drives the rest: its change notice reaches WindowProc,
 * which calls ChoosePortfolio to refill the fields and the fund list. Edits travel the other way
 * through OnFieldChange into the copy and the row. m_filling marks text set by the program, so
 * that it is not taken for typing. The controls must exist before any of the fill methods run.
 */
#include "toolbox/FundWarnSettingsDlg.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "business/alerts/CFundWarn_Cfg.h"
#include "business/alerts/FundWarnXml.h"
#include "control/SecurityKBDict.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "platform/base/NumberParse.h"

IMPLEMENT_DYNAMIC(FundWarnSettingsDlg, DialogWithoutResource)

using Qn::Business::FundWarnHolding;
using Qn::Business::FundWarnPortfolio;

namespace {

// All places are in pixels of the client area. The right column runs from 400 to 592 (600 less the
// margin), with the fields starting at 464 after their labels.
constexpr int kSettingsClientWidth = 600;
constexpr int kSettingsClientHeight = 432;
constexpr int kSettingsMargin = 8;
constexpr int kListRight = 388;
constexpr int kFieldLeft = 400;
constexpr int kFieldLabelWidth = 64;
constexpr int kRowHeight = 22;
constexpr int kRowStep = 28;
constexpr int kSettingsButtonWidth = 88;
constexpr int kSettingsButtonHeight = 24;
constexpr DWORD kSettingsChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEditStyle = kSettingsChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// Single selection lets one row stand for the chosen portfolio. LVS_SHOWSELALWAYS keeps that row
// marked while the user types in the fields beside it.
constexpr DWORD kListStyle = kSettingsChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
constexpr const char16_t* kCaption = u"基金组合预警设置";

struct Column {
  const char16_t* heading;
  int width;
};
// The widths of each list add up to 368, within the 380 pixels between the margin and kListRight.
constexpr Column kPortfolioColumns[] = {{u"组合名称", 180}, {u"下限(%)", 64}, {u"上限(%)", 64}, {u"状态", 60}};
constexpr Column kHoldingColumns[] = {{u"基金代码", 72}, {u"基金名称", 136}, {u"起始日期", 80}, {u"持有份额", 80}};

// A column's position in the array becomes its subitem number. ShowPortfolioRow and FillHoldings
// write to those numbers, so a reordered column must be changed there too.
template <size_t N>
void AddColumns(CListCtrl& list, const Column (&columns)[N]) {
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  int index = 0;
  for (const Column& column : columns)
    list.InsertColumn(index++, column.heading, LVCFMT_LEFT, column.width);
}

// The place of a field's row on the right: the label, then the control.
CRect FieldPlace(int top) { return CRect(kFieldLeft + kFieldLabelWidth, top, kSettingsClientWidth - kSettingsMargin, top + kRowHeight); }
CRect LabelPlace(int top) { return CRect(kFieldLeft, top + 4, kFieldLeft + kFieldLabelWidth, top + kRowHeight); }
// A button with its top-left corner at (left, top).
CRect ButtonAt(int left, int top) { return CRect(left, top, left + kSettingsButtonWidth, top + kSettingsButtonHeight); }

CString Trimmed(const CString& text) {
  CString trimmed = text;
  trimmed.Trim();
  return trimmed;
}

// The whole text is one finite number.
bool IsNumber(const CString& text, double& value) {
  size_t used = 0;
  // `used` tells how many characters were read. "12%" reads 2 of 3 and is refused, as is empty
  // text, which reads none. `value` is written even when the answer is false.
  value = ParseDouble(text.GetString(), &used);
  return used > 0 && used == static_cast<size_t>(text.GetLength()) && std::isfinite(value);
}


// The fund whose code without suffix is the text, found in the fund dictionary; -1 for none.
int FundIdByCode(const CString& code) {
  if (code.IsEmpty())
    return -1;
  FundKBDict* dict = FundKBDict::GetInstance();
  // The dictionary's candidates are not taken as they come: each is resolved to its security and
  // its code compared in full, ignoring case. Ids without a security are skipped, and the first
  // exact match wins.
  for (int i = 0; i < dict->GetCount(code); ++i) {
    CString candidate;
    ULONG id = 0;
    if (!dict->GetItem(i, candidate, id, code))
      continue;
    const Qn::Data::Security* fund = GetSecurity(static_cast<int32_t>(id));
    if (fund && fund->GetCode(false).CompareNoCase(code) == 0)
      return static_cast<int>(id);
  }
  return -1;
}

}  // namespace

FundWarnSettingsDlg::FundWarnSettingsDlg(CWnd* parent)
    : FundWarnSettingsDlg(parent, *Qn::Business::CFundWarn_Cfg::GetInstance()) {}

// The search pop-up is tied to the dialog here, before any window exists. It is aligned to the
// fund code edit, whose own window comes later in _CreateControls.
FundWarnSettingsDlg::FundWarnSettingsDlg(CWnd* parent, Qn::Business::CFundWarn_Cfg& cfg)
    : DialogWithoutResource(parent), m_cfg(cfg) {
  SetCaption(kCaption);
  SetDialogSize(CSize(kSettingsClientWidth, kSettingsClientHeight), true);
  m_wizard.SetDict(FundKBDict::GetInstance());
  m_wizard.SetNotifyWnd(this);
  m_wizard.SetAlignWnd(&m_fundCode);
}

// Destroying the window in the destructor's body means that messages sent meanwhile still find
// this class's WindowProc and live members.
FundWarnSettingsDlg::~FundWarnSettingsDlg() {
  // The controls go with the dialog's window, before their objects; the
  // search pop-up is a window of its own and goes with its object.
  if (m_hWnd)
    DestroyWindow();
}

// The labels are held by pointer so that each CStatic keeps its address when the vector grows; the
// window wrappers must not move while their windows live.
void FundWarnSettingsDlg::CreateLabel(const char16_t* text, const CRect& place) {
  m_labels.push_back(std::make_unique<CStatic>());
  m_labels.back()->Create(text, kSettingsChild | SS_LEFT, place, this);
}

// Runs at each start of the dialog: it reloads the configuration, takes a fresh copy of the
// portfolios and drops any earlier choice and labels before it creates the controls. Later edits
// of portfolios touch only the copy.
void FundWarnSettingsDlg::_CreateControls() {
  m_cfg.LoadExt();
  m_portfolios = Qn::Business::ReadFundWarnPortfolios(m_cfg);
  m_chosen = -1;
  m_labels.clear();
  // Change notices that arrive while the controls are being made and given their first text must
  // not reach the model or open the search.
  m_filling = true;

  // With the constants above, the portfolio list spans 26 to 188, the fund list 214 to 392, and
  // the bottom row starts at 400.
  const int portfolioTop = kSettingsMargin + 18;
  const int holdingLabelTop = portfolioTop + 170;
  const int holdingTop = holdingLabelTop + 18;
  const int bottomTop = kSettingsClientHeight - kSettingsMargin - kSettingsButtonHeight;
  CreateLabel(u"预警组合", CRect(kSettingsMargin, kSettingsMargin, kListRight, portfolioTop));
  m_portfolioList.Create(kListStyle, CRect(kSettingsMargin, portfolioTop, kListRight, holdingLabelTop - 8), this,
                         kPortfolioListId);
  AddColumns(m_portfolioList, kPortfolioColumns);
  CreateLabel(u"组合基金", CRect(kSettingsMargin, holdingLabelTop, kListRight, holdingTop));
  m_holdingList.Create(kListStyle, CRect(kSettingsMargin, holdingTop, kListRight, bottomTop - kSettingsMargin), this, kHoldingListId);
  AddColumns(m_holdingList, kHoldingColumns);

  // The chosen portfolio's fields.
  int top = portfolioTop;
  const struct {
    const char16_t* label;
    CEdit* edit;
    UINT id;
  } portfolioFields[] = {{u"组合名称", &m_name, kNameEditId},
                         {u"下限(%)", &m_lower, kLowerEditId},
                         {u"上限(%)", &m_upper, kUpperEditId}};
  // The three fields start at 26, 54 and 82, the check box follows at 110 and the two buttons at
  // 142, so the block ends at 166, above the fund fields.
  for (const auto& field : portfolioFields) {
    CreateLabel(field.label, LabelPlace(top));
    field.edit->Create(kEditStyle, FieldPlace(top), this, field.id);
    top += kRowStep;
  }
  m_stop.Create(u"停止预警", kSettingsChild | WS_TABSTOP | BS_AUTOCHECKBOX, CRect(kFieldLeft, top, kSettingsClientWidth - kSettingsMargin,
                                                                         top + kRowHeight), this, kStopCheckId);
  top += kRowStep + 4;
  const int secondButton = kSettingsClientWidth - kSettingsMargin - kSettingsButtonWidth;
  m_addPortfolio.Create(u"新建组合", kSettingsChild | WS_TABSTOP, ButtonAt(kFieldLeft, top), this, kAddPortfolioId);
  m_removePortfolio.Create(u"删除组合", kSettingsChild | WS_TABSTOP, ButtonAt(secondButton, top), this, kRemovePortfolioId);

  // A fund to add to the chosen portfolio.
  top = holdingTop;
  // This block starts level with the fund list: fields at 214, 242 and 270, buttons at 302.
  CreateLabel(u"基金代码", LabelPlace(top));
  m_fundCode.Create(kEditStyle, FieldPlace(top), this, kFundCodeEditId);
  top += kRowStep;
  CreateLabel(u"起始日期", LabelPlace(top));
  m_startDate.Create(kSettingsChild | WS_TABSTOP | DTS_SHORTDATEFORMAT, FieldPlace(top), this, kStartDateId);
  top += kRowStep;
  CreateLabel(u"持有份额", LabelPlace(top));
  m_units.Create(kEditStyle, FieldPlace(top), this, kUnitsEditId);
  top += kRowStep + 4;
  m_addHolding.Create(u"添加基金", kSettingsChild | WS_TABSTOP, ButtonAt(kFieldLeft, top), this, kAddHoldingId);
  m_removeHolding.Create(u"删除基金", kSettingsChild | WS_TABSTOP, ButtonAt(secondButton, top), this, kRemoveHoldingId);

  // The settings of every check, and the dialog's answers.
  CreateLabel(u"弹出显示(秒)", CRect(kSettingsMargin, bottomTop + 4, kSettingsMargin + 84, bottomTop + kRowHeight));
  m_seconds.Create(kEditStyle, CRect(kSettingsMargin + 84, bottomTop, kSettingsMargin + 140, bottomTop + kRowHeight), this,
                   kSecondsEditId);
  // The seconds and the pause box have no change handler. Their controls hold the values until
  // _BeforeOnOK reads them.
  m_seconds.SetWindowText(FormatString(u"%d", m_cfg.m_nLast));
  m_pause.Create(u"暂停预警", kSettingsChild | WS_TABSTOP | BS_AUTOCHECKBOX,
                 CRect(kSettingsMargin + 156, bottomTop, kSettingsMargin + 260, bottomTop + kRowHeight), this, kPauseCheckId);
  m_pause.SetCheck(m_cfg.m_nPause != 0 ? BST_CHECKED : BST_UNCHECKED);
  m_ok.Create(u"确定", kSettingsChild | WS_TABSTOP | BS_DEFPUSHBUTTON, ButtonAt(secondButton - kSettingsButtonWidth - kSettingsMargin,
                                                                                bottomTop), this, IDOK);
  m_cancel.Create(u"取消", kSettingsChild | WS_TABSTOP, ButtonAt(secondButton, bottomTop), this, IDCANCEL);

  // Must come before FillPortfolios, which needs the complete set of controls, since choosing a
  // portfolio sets and enables many of them.
  m_filling = false;
  FillPortfolios();
}

void FundWarnSettingsDlg::FillPortfolios() {
  m_portfolioList.DeleteAllItems();
  for (size_t i = 0; i < m_portfolios.size(); ++i) {
    m_portfolioList.InsertItem(static_cast<int>(i), m_portfolios[i].name);
    ShowPortfolioRow(i);
  }
  // Selecting the first row raises the notice through which WindowProc calls ChoosePortfolio(0).
  // An empty list raises none, so the empty state is set directly.
  if (!m_portfolios.empty())
    m_portfolioList.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  else
    ChoosePortfolio(-1);
}

// The row must already be in the list, because SetItemText fills existing rows only. Callers
// insert it first.
void FundWarnSettingsDlg::ShowPortfolioRow(size_t index) {
  const FundWarnPortfolio& portfolio = m_portfolios[index];
  const int row = static_cast<int>(index);
  m_portfolioList.SetItemText(row, 0, portfolio.name);
  m_portfolioList.SetItemText(row, 1, portfolio.lower);
  m_portfolioList.SetItemText(row, 2, portfolio.upper);
  m_portfolioList.SetItemText(row, 3, portfolio.stop ? u"停止" : u"启用");
}

// Gives null when nothing is chosen or the index is out of range. The pointer leads into
// m_portfolios, so it must not be kept across an insertion or removal there.
FundWarnPortfolio* FundWarnSettingsDlg::Chosen() {
  return m_chosen >= 0 && static_cast<size_t>(m_chosen) < m_portfolios.size() ? &m_portfolios[m_chosen] : nullptr;
}

void FundWarnSettingsDlg::ChoosePortfolio(int index) {
  m_chosen = index;
  const FundWarnPortfolio* portfolio = Chosen();
  // SetWindowText on an edit sends EN_CHANGE at once. The flag keeps these program-set texts from
  // being written back as user edits.
  m_filling = true;
  m_name.SetWindowText(portfolio ? portfolio->name : CString());
  m_lower.SetWindowText(portfolio ? portfolio->lower : CString());
  m_upper.SetWindowText(portfolio ? portfolio->upper : CString());
  m_stop.SetCheck(portfolio && portfolio->stop ? BST_CHECKED : BST_UNCHECKED);
  m_filling = false;
  // Without a chosen portfolio there is nothing for these controls to act on, so they are
  // disabled. The button for a new portfolio is left out, as it must work on an empty list.
  for (CWnd* field : std::initializer_list<CWnd*>{&m_name, &m_lower, &m_upper, &m_stop, &m_removePortfolio,
                                                  &m_addHolding, &m_removeHolding})
    field->EnableWindow(portfolio != nullptr);
  FillHoldings();
}

// Rebuilds the whole list in the order of the holdings, so a row number is also an index into
// them; OnRemoveHolding depends on that.
void FundWarnSettingsDlg::FillHoldings() {
  m_holdingList.DeleteAllItems();
  const FundWarnPortfolio* portfolio = Chosen();
  if (!portfolio)
    return;
  int row = 0;
  for (const FundWarnHolding& holding : portfolio->holdings) {
    Qn::Data::Security* fund = GetSecurity(holding.fundId);
    // A fund that cannot be found still gets its row, with the bare id as code and an empty name,
    // so the rows stay in step with the holdings and it can be removed.
    m_holdingList.InsertItem(row, fund ? fund->GetCode(false) : FormatString(u"%d", holding.fundId));
    m_holdingList.SetItemText(row, 1, fund ? fund->GetName() : CString());
    m_holdingList.SetItemText(row, 2, Qn::Business::FundWarnXml::DayText(holding.date));
    m_holdingList.SetItemText(row, 3, holding.units);
    ++row;
  }
}

// Stores the text as typed, trimmed but unchecked, because a half-typed bound such as "-" is
// normal here. CheckValues judges it when the user presses OK.
void FundWarnSettingsDlg::OnFieldChange(UINT id) {
  FundWarnPortfolio* portfolio = Chosen();
  if (m_filling || !portfolio)
    return;
  if (id == kNameEditId)
    portfolio->name = Trimmed(m_name.GetWindowTextString());
  else if (id == kLowerEditId)
    portfolio->lower = Trimmed(m_lower.GetWindowTextString());
  else if (id == kUpperEditId)
    portfolio->upper = Trimmed(m_upper.GetWindowTextString());
  else if (id == kStopCheckId)
    portfolio->stop = m_stop.GetCheck() == BST_CHECKED;
  ShowPortfolioRow(static_cast<size_t>(m_chosen));
}

void FundWarnSettingsDlg::OnAddPortfolio() {
  FundWarnPortfolio portfolio;
  // The id is worked out from the portfolios already there, so it is taken before the new one is
  // appended.
  portfolio.id = Qn::Business::NewFundWarnPortfolioId(m_portfolios);
  portfolio.name = u"新组合";
  m_portfolios.push_back(portfolio);
  const int row = static_cast<int>(m_portfolios.size() - 1);
  m_portfolioList.InsertItem(row, portfolio.name);
  ShowPortfolioRow(static_cast<size_t>(row));
  // The selection notice runs ChoosePortfolio before the next line, so the name edit is enabled
  // and shows the new name when it gets the focus with all its text selected.
  m_portfolioList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_name.SetFocus();
  m_name.SetSel(0, -1);
}

void FundWarnSettingsDlg::OnRemovePortfolio() {
  if (!Chosen())
    return;
  // The index is copied because m_chosen is cleared before the row is deleted.
  const int removed = m_chosen;
  m_portfolios.erase(m_portfolios.begin() + removed);
  // The list's own notice of the removal must not choose a row the model no longer has.
  m_chosen = -1;
  m_portfolioList.DeleteItem(removed);
  if (m_portfolios.empty()) {
    ChoosePortfolio(-1);
    return;
  }
  // The portfolio that moved up takes the selection, or the new last one: of three, removing index
  // 0 selects 0 and removing index 2 selects min(2, 1) = 1. With m_chosen at -1, the notice for
  // that row counts as a change and refills the fields.
  const int next = std::min(removed, static_cast<int>(m_portfolios.size()) - 1);
  m_portfolioList.SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Checks the code, the units and the date in that order and stops at the first bad one. The
// holding is added only when all three are good.
void FundWarnSettingsDlg::OnAddHolding() {
  FundWarnPortfolio* portfolio = Chosen();
  if (!portfolio)
    return;
  const CString code = Trimmed(m_fundCode.GetWindowTextString());
  const int fundId = FundIdByCode(code);
  if (fundId < 0) {
    Warn(u"请输入有效的基金代码。");
    m_fundCode.SetFocus();
    return;
  }
  const CString units = Trimmed(m_units.GetWindowTextString());
  // The number serves the check alone; the holding keeps the units as the text the user typed.
  double value = 0;
  if (!IsNumber(units, value) || value <= 0) {
    Warn(u"持有份额应为大于0的数字。");
    m_units.SetFocus();
    return;
  }
  COleDateTime start;
  if (!m_startDate.GetTime(start)) {
    Warn(u"请选择起始日期。");
    return;
  }
  // The day is packed as year, month and day in one integer: 5 March 2024 gives 20240000 + 300 + 5
  // = 20240305.
  portfolio->holdings.push_back({fundId, start.GetYear() * 10000 + start.GetMonth() * 100 + start.GetDay(), units});
  FillHoldings();
  // The code and units are cleared for the next fund without starting a search; the start date is
  // left as it is.
  m_filling = true;
  m_fundCode.SetWindowText(u"");
  m_units.SetWindowText(u"");
  m_filling = false;
}

void FundWarnSettingsDlg::OnRemoveHolding() {
  FundWarnPortfolio* portfolio = Chosen();
  const int row = m_holdingList.GetNextItem(-1, LVNI_SELECTED);
  // GetNextItem gives -1 when no row is selected, so the sign is tested before the cast to size_t,
  // which would turn it into a huge index.
  if (!portfolio || row < 0 || static_cast<size_t>(row) >= portfolio->holdings.size())
    return;
  portfolio->holdings.erase(portfolio->holdings.begin() + row);
  FillHoldings();
}

// Only typing opens the search. Text set by OnSearchChosen or cleared by OnAddHolding comes here
// with m_filling set and is ignored.
void FundWarnSettingsDlg::OnFundCodeChange() {
  if (m_filling)
    return;
  const CString typed = m_fundCode.GetWindowTextString();
  if (!typed.IsEmpty())
    m_wizard.Show(typed);
}

// Writes the code without its suffix, the form that FundIdByCode compares. The id itself is not
// kept: OnAddHolding looks the code up again. The flag stops the new text from opening the search
// once more.
void FundWarnSettingsDlg::OnSearchChosen(int id) {
  const Qn::Data::Security* fund = GetSecurity(id);
  if (!fund)
    return;
  m_filling = true;
  m_fundCode.SetWindowText(fund->GetCode(false));
  m_filling = false;
  m_units.SetFocus();
}

void FundWarnSettingsDlg::Warn(const CString& text) { ::MessageBox(m_hWnd, text, kCaption, MB_OK | MB_ICONWARNING); }

bool FundWarnSettingsDlg::CheckValues() {
  for (size_t i = 0; i < m_portfolios.size(); ++i) {
    const FundWarnPortfolio& portfolio = m_portfolios[i];
    CString problem;
    // An empty bound means no bound and is not parsed, so its 0 is never compared. With both set,
    // equal bounds are refused too: 5 and 5 fail lower < upper.
    double lower = 0;
    double upper = 0;
    if (portfolio.name.IsEmpty())
      problem = u"组合名称不能为空。";
    else if (!portfolio.lower.IsEmpty() && !IsNumber(portfolio.lower, lower))
      problem = FormatString(u"组合“%s”的收益率下限不是有效的数字。", portfolio.name.GetString());
    else if (!portfolio.upper.IsEmpty() && !IsNumber(portfolio.upper, upper))
      problem = FormatString(u"组合“%s”的收益率上限不是有效的数字。", portfolio.name.GetString());
    else if (!portfolio.lower.IsEmpty() && !portfolio.upper.IsEmpty() && lower >= upper)
      problem = FormatString(u"组合“%s”的收益率下限应小于上限。", portfolio.name.GetString());
    if (problem.IsEmpty())
      continue;
    const int row = static_cast<int>(i);
    // The selection notice loads the faulty portfolio into the fields, so the user sees the bad
    // value behind the message box.
    m_portfolioList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_portfolioList.EnsureVisible(row, FALSE);
    Warn(problem);
    return false;
  }
  const CString seconds = Trimmed(m_seconds.GetWindowTextString());
  size_t used = 0;
  bool overflow = false;
  const int32_t value = ParseDecimalLong(seconds.GetString(), &used, &overflow);
  // The whole text must be digits of a number in range: "10s" reads 2 of 3 characters and is
  // refused, and so are 0, an empty field and an overflow.
  if (used == 0 || used != static_cast<size_t>(seconds.GetLength()) || overflow || value <= 0) {
    Warn(u"弹出显示时间应为正整数（秒）。");
    m_seconds.SetFocus();
    return false;
  }
  return true;
}

// `cancel` starts as true so that each early return keeps the dialog open. It becomes false only
// after the save has succeeded.
void FundWarnSettingsDlg::_BeforeOnOK(bool& cancel) {
  cancel = true;
  if (!CheckValues())
    return;
  Qn::Business::WriteFundWarnPortfolios(m_cfg, m_portfolios);
  // Parsed again without checks, which relies on CheckValues having accepted this same text just
  // before.
  m_cfg.m_nLast = ParseDecimalLong(Trimmed(m_seconds.GetWindowTextString()).GetString());
  m_cfg.m_nPause = m_pause.GetCheck() == BST_CHECKED ? 1 : 0;
  if (!m_cfg.SaveExt()) {
    Warn(u"预警设置保存失败，请检查预警目录是否可写。");
    return;
  }
  cancel = false;
}

// Handled commands return 0 at once. List notices, OK, Cancel and the rest go on to the base
// class.
LRESULT FundWarnSettingsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSearchChosenMsg) {
    // The search posts the id, a value, never an object that may be gone.
    if (m_fundCode.m_hWnd)
      OnSearchChosen(static_cast<int>(wParam));
    return 0;
  }
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const auto* notice = reinterpret_cast<const NMLISTVIEW*>(lParam);
    // The exclusive-or lets through only changes of the selected bit, so a notice about focus
    // alone is ignored. `notice` is read only after the code shows that the structure is an
    // NMLISTVIEW.
    if (header->idFrom == kPortfolioListId && header->code == LVN_ITEMCHANGED &&
        ((notice->uNewState ^ notice->uOldState) & LVIS_SELECTED)) {
      // The list is asked for its present selection instead of trusting the row in the notice.
      // When nothing is selected this gives -1, which ChoosePortfolio takes as none. Comparing
      // with m_chosen avoids refilling the fields for a row already shown.
      const int row = m_portfolioList.GetNextItem(-1, LVNI_SELECTED);
      if (row != m_chosen)
        ChoosePortfolio(row);
    }
  }
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // The same ids can send other codes, such as focus changes, so the notification code is tested
    // along with the id.
    if (code == EN_CHANGE && (id == kNameEditId || id == kLowerEditId || id == kUpperEditId)) {
      OnFieldChange(id);
      return 0;
    }
    if (code == EN_CHANGE && id == kFundCodeEditId) {
      OnFundCodeChange();
      return 0;
    }
    if (code == BN_CLICKED) {
      switch (id) {
        case kStopCheckId: OnFieldChange(id); return 0;
        case kAddPortfolioId: OnAddPortfolio(); return 0;
        case kRemovePortfolioId: OnRemovePortfolio(); return 0;
        case kAddHoldingId: OnAddHolding(); return 0;
        case kRemoveHoldingId: OnRemoveHolding(); return 0;
        default: break;
      }
    }
  }
  return DialogWithoutResource::WindowProc(message, wParam, lParam);
}
