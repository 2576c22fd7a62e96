/*
 * Keeps a report code in m_report, with its text in m_value, and mirrors it in two rows of
 * widgets. The window procedure builds the widgets after WM_CREATE; later commands go through
 * OnCommand to SetReport, which stores the code, shows it, enables the lists of the checked row
 * and notifies. Layout, display and enabling wait for m_widgetsCreated, and m_updating keeps
 * changes made by the code from being taken as the user's. Derived classes decide through
 * _SingleRelativeCode whether row 1 has a list, and they choose the periods of row 2 before the
 * window is created.
 */
#include "parampanel/param/ParamReportBase.h"

#include "parampanel/param/CalcConstants.h"
#include "parampanel/param/ParamFitSize.h"
#include "parampanel/param/ParamWidgets.h"

namespace {

constexpr int kReportCtlRowHeight = 21;  // also the side of the bare radio buttons
constexpr int kReportCtlListWidth = 120;
constexpr int kReportCtlListDrop = 200;
constexpr int32_t kReportCtlLastRelative = 8;
// Fixed periods below this code are not shown: year × 100 + t needs a year.
constexpr int32_t kReportCtlFirstFixed = 101;

}  // namespace

IMPLEMENT_DYNAMIC(ParamReportBase, ParamControlBase)

ParamReportBase::ParamReportBase() {
  m_promptText = u"报告期:";
  StoreReport(1);
  SetPeriods(kCalcBasePeriods);
}

ParamReportBase::ParamReportBase(const CString& script) : ParamControlBase(script) {
  CStringArray codes;
  // The set sorts the codes and drops duplicates, so "3,1,3" is kept as 1 and 3.
  if (ParseList(script, u"USING", codes))
    for (int i = 0; i < codes.GetSize(); ++i) m_using.insert(ScriptInt(codes[i]));
  CString value;
  // The default needs m_using, which must therefore be filled first.
  StoreReport(ParseValue(script, u"VALUE", value) ? ScriptInt(value) : FirstCodeInUse());
}

CString ParamReportBase::GetControlName() const { return u"报告期"; }

void ParamReportBase::StoreReport(int32_t report) {
  m_report = report;
  m_value.Format(u"%d", report);
}

int32_t ParamReportBase::FirstCodeInUse() const { return m_using.empty() ? 1 : *m_using.begin(); }

std::vector<ParamWord> ParamReportBase::WordsInUse(std::span<const ParamWord> table) const {
  std::vector<ParamWord> words;
  // An empty set means no limit, not an empty result.
  for (const ParamWord& word : table)
    if (m_using.empty() || m_using.contains(word.code)) words.push_back(word);
  return words;
}

void ParamReportBase::SetReport(int32_t report) {
  // The widgets yield 0 when nothing usable is selected; ignoring it keeps the last valid code.
  if (report <= 0 || report == m_report) return;
  StoreReport(report);
  // Comes before ChangeEnable, which goes by the radio button that ShowReport checks.
  if (m_hWnd && m_widgetsCreated) ShowReport();
  ChangeEnable();
  _NotifyDataChanged();
}

void ParamReportBase::ShowReport() {
  m_updating = true;
  if (m_report <= kReportCtlLastRelative) {
    CheckParamRadio({&m_relative, &m_fixed}, &m_relative);
    if (m_relativeList.m_hWnd) SelectParamCode(m_relativeList, m_report);
  } else {
    // 202309 splits into year 2023 and period 9. A code such as 50 gives year 0 and leaves the
    // widgets as they are.
    const int32_t year = m_report / 100;
    const int32_t period = m_report % 100;
    if (year > 1970 && year < 2100 && period > 0 && period < 10) {
      CheckParamRadio({&m_relative, &m_fixed}, &m_fixed);
      SelectParamCode(m_years, year);
      SelectParamCode(m_periodList, period);
    }
  }
  m_updating = false;
}

void ParamReportBase::ChangeEnable() {
  if (!m_widgetsCreated || !m_relative.m_hWnd) return;
  const bool relative = m_relative.GetCheck() == BST_CHECKED;
  if (m_relativeList.m_hWnd) m_relativeList.EnableWindow(relative);
  m_years.EnableWindow(!relative);
  m_periodList.EnableWindow(!relative);
}

void ParamReportBase::CreateWidgets() {
  m_updating = true;
  const int32_t single = _SingleRelativeCode();
  const char16_t* caption = single ? FindParamWord(kCalcSpecialPeriods, single) : nullptr;
  // Only the first button starts a group and the second follows at once, so a click on one clears
  // the other.
  CreateParamRadio(m_relative, caption ? caption : u"", true, m_report < 100, this, kRelativeId);
  CreateParamRadio(m_fixed, u"", false, m_report > 100, this, kFixedId);
  if (!caption) {
    CreateParamList(m_relativeList, WordsInUse(kCalcSpecialPeriods), this, kRelativeListId);
    // Even when a fixed period is loaded the list gets a selection, so that a later click on row 1
    // finds a code to take.
    SelectParamCodeOrFirst(m_relativeList, m_report);
  }
  // Below 101 the lists start at their first entry: no year or period code is 0.
  const bool fixed = m_report >= kReportCtlFirstFixed;
  CreateParamYearList(m_years, this, kYearListId);
  // 202309 selects 2023 here and 9 below; a relative code such as 3 passes 0 to both and gets
  // their first entries.
  SelectParamCodeOrFirst(m_years, fixed ? m_report / 100 : 0);
  CreateParamList(m_periodList, m_periods, this, kPeriodListId);
  SelectParamCodeOrFirst(m_periodList, fixed ? m_report % 100 : 0);
  m_updating = false;
  // Set once all the widgets are made, and before ChangeEnable, which does nothing without it.
  m_widgetsCreated = true;
  ChangeEnable();
}

int32_t ParamReportBase::RelativeReport() const {
  // Without a list window, row 1 stands for its single period.
  if (!m_relativeList.m_hWnd) return _SingleRelativeCode();
  if (m_relativeList.GetCount() <= 0) return 0;
  const int selected = m_relativeList.GetCurSel();
  return static_cast<int32_t>(m_relativeList.GetItemData(selected < 0 ? 0 : selected));
}

void ParamReportBase::OnCommand(UINT id, WORD code) {
  // Button and list notification codes share small numbers, so the id is tested as well.
  if (code == BN_CLICKED && (id == kRelativeId || id == kFixedId)) {
    // Not left to SetReport, which returns early for 0 or an unchanged code and would leave the
    // wrong row enabled.
    ChangeEnable();
    SetReport(m_relative.GetCheck() == BST_CHECKED ? RelativeReport() : SelectedReportPeriod(m_years, m_periodList));
  } else if (code == CBN_SELCHANGE && id == kRelativeListId) {
    SetReport(SelectedParamCode(m_relativeList, 0));
  } else if (code == CBN_SELCHANGE && (id == kYearListId || id == kPeriodListId)) {
    SetReport(SelectedReportPeriod(m_years, m_periodList));
  }
}

LRESULT ParamReportBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ParamControlBase::WindowProc(message, wParam, lParam);
  // The base creates the window first; the widgets need it as their parent.
  if (message == WM_CREATE && result != -1) CreateWidgets();
  if (message == WM_COMMAND && m_widgetsCreated && !m_updating) OnCommand(LOWORD(wParam), HIWORD(wParam));
  return result;
}

void ParamReportBase::_Relayout() {
  if (!m_widgetsCreated || m_rcContent.IsRectEmpty()) return;
  const int left = m_rcContent.left;
  const int top = m_rcContent.top;
  if (m_relativeList.m_hWnd) {
    m_relative.MoveWindow(left, top, kReportCtlRowHeight, kReportCtlRowHeight);
    m_relativeList.MoveWindow(left + kReportCtlRowHeight, top, kReportCtlListWidth, kReportCtlListDrop);
  } else {
    // The caption gets the room of the button and the list.
    m_relative.MoveWindow(left, top, m_hMargin + kReportCtlRowHeight + kReportCtlListWidth, kReportCtlRowHeight);
  }
  // Row 2 lies one row height and one vertical margin lower: with top 10 and margin 4 it starts at
  // 35.
  const int fixedTop = top + kReportCtlRowHeight + m_vMargin;
  m_fixed.MoveWindow(left, fixedTop, kReportCtlRowHeight, kReportCtlRowHeight);
  m_years.MoveWindow(left + kReportCtlRowHeight, fixedTop, kReportCtlListWidth, kReportCtlListDrop);
  m_periodList.MoveWindow(left + kReportCtlRowHeight + kReportCtlListWidth + m_hMargin, fixedTop, kReportCtlListWidth,
                          kReportCtlListDrop);
}

CSize ParamReportBase::GetFitSize() const {
  const CSize size = ParamControlBase::GetFitSize();
  // Starting from int64_t makes the sum 64 bits wide before ParamFitSum limits it. A base width of
  // 100 and a margin of 5 give 100 + 20 + 282 = 402.
  return CSize(ParamFitSum(int64_t{size.cx} + 4 * m_hMargin + 2 * (kReportCtlRowHeight + kReportCtlListWidth)),
               ParamFitSum(int64_t{size.cy} + m_vMargin + kReportCtlRowHeight));
}

void ParamReportBase::ModifyByScript(const CString& script, bool relayout) {
  ParamControlBase::ModifyByScript(script, false);
  // Turns the value text back into a number, so that m_report follows whatever text the base left
  // in m_value.
  StoreReport(ScriptInt(m_value));
  if (relayout) _Relayout();
}

void ParamReportBase::ToScriptString(CString& out, bool withValue) const {
  ParamControlBase::ToScriptString(out, withValue);
  if (m_using.empty()) return;
  out += u"|USING=";
  for (const int32_t code : m_using) out.AppendFormat(u"%d,", code);
}
