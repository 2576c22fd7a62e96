/*
 * Keeps one number that stands for the latest date, a report period or a calendar date, and shows
 * it through three radio buttons, two lists and a date picker. StoreReport sets the number and its
 * text together, so the two agree. User actions arrive in WindowProc and end in SetReport, which
 * stores the new value, brings the widgets in line and tells the parent. The widgets are made
 * during WM_CREATE from the value stored by then. Two flags steer this: m_widgetsCreated bars work
 * on widgets that are not complete, and m_updating marks changes made by the code itself.
 */
#include "parampanel/param/ParamDateReport.h"

#include <span>

#include "parampanel/param/CalcConstants.h"
#include "parampanel/param/ParamDates.h"
#include "parampanel/param/ParamFitSize.h"
#include "parampanel/param/ParamWidgets.h"

namespace {

// Below this the value means the latest date.
constexpr int32_t kReportValuesFrom = 100;
// The report button's first check stops below this; SetReport takes every
// value above the one before as a date.
constexpr int32_t kReportButtonBelow = 250099;
// Read as a period this is year 2500, code 98; the next number up is already taken as a date.
constexpr int32_t kReportLastPeriodValue = 250098;
// Dates from the day after this one.
constexpr int32_t kReportDatesAfter = 19700101;
// Years and codes strictly inside these are shown in the lists.
constexpr int32_t kReportYearsAfter = 1970;
constexpr int32_t kReportYearsBefore = 2100;
// Together with the year limits this admits years 1971 to 2099 and codes 1 to 9.
constexpr int32_t kReportCodesBefore = 10;

constexpr int kReportRowHeight = 21;
constexpr int kReportButtonWidth = 80;
constexpr int kReportListWidth = 120;
// For a drop-down list the height given to MoveWindow includes the opened part, hence far more
// than a row.
constexpr int kReportListHeight = 200;
constexpr int kReportPickerWidth = 120;

}  // namespace

IMPLEMENT_DYNCREATE(ParamDateReport, ParamControlBase)

ParamDateReport::ParamDateReport()
    : m_latestButton(std::make_unique<CButton>()),
      m_reportButton(std::make_unique<CButton>()),
      m_dateButton(std::make_unique<CButton>()),
      m_yearList(std::make_unique<CComboBox>()),
      m_periodList(std::make_unique<CComboBox>()),
      m_picker(std::make_unique<CDateTimeCtrl>()) {
  m_id = 501;
  m_promptText = u"截止日期:";
  StoreReport(1);
  // Fills m_periods, which CreateWidgets later puts into the period list.
  SetSinglePeriod(false);
}

ParamDateReport::ParamDateReport(const CString& script)
    : ParamControlBase(script),
      m_latestButton(std::make_unique<CButton>()),
      m_reportButton(std::make_unique<CButton>()),
      m_dateButton(std::make_unique<CButton>()),
      m_yearList(std::make_unique<CComboBox>()),
      m_periodList(std::make_unique<CComboBox>()),
      m_picker(std::make_unique<CDateTimeCtrl>()) {
  m_id = 501;
  CString value;
  // Without "VALUE" the value is 1, the latest date. Storing the number also rewrites m_value as
  // its plain decimal text.
  StoreReport(ParseValue(script, u"VALUE", value) ? ScriptInt(value) : 1);
  bool singlePeriod = false;
  ParseBool(script, u"SINGLEPERIOD", singlePeriod);
  SetSinglePeriod(singlePeriod);
}

CString ParamDateReport::GetControlName() const { return u"截止日期"; }

void ParamDateReport::StoreReport(int32_t value) {
  m_report = value;
  m_value.Format(u"%d", value);
}

void ParamDateReport::SetSinglePeriod(bool singlePeriod) {
  m_singlePeriod = singlePeriod;
  // The words are copied into m_periods, so a later change of mode replaces the whole set.
  const std::span<const ParamWord> periods = CalcYearPeriods(singlePeriod);
  m_periods.assign(periods.begin(), periods.end());
}

// The early return for the current value also ends any repeat call made with a value just stored.
// Before the window exists the value is only stored, and CreateWidgets picks it up from m_report.
void ParamDateReport::SetReport(int32_t value) {
  if (value <= 0 || value == m_report) return;
  StoreReport(value);
  if (!m_hWnd) return;
  if (m_widgetsCreated) {
    // Checking buttons and selecting items below may send notices like those of a user; while this
    // is set, WindowProc ignores the ones from the lists, the picker and the date button.
    m_updating = true;
    const auto buttons = {m_latestButton.get(), m_reportButton.get(), m_dateButton.get()};
    if (value < kReportValuesFrom) {
      CheckParamRadio(buttons, m_latestButton.get());
    } else if (value > kReportLastPeriodValue) {
      CheckParamRadio(buttons, m_dateButton.get());
      ShowYmdInPicker(*m_picker, value);
    } else {
      // 202403 splits into year 2024 and code 3, and both are selected. 210003 is also a period by
      // its size, but its year is outside the limits, so the button is checked and the lists stay
      // as they were.
      CheckParamRadio(buttons, m_reportButton.get());
      const int32_t year = value / 100;
      const int32_t code = value % 100;
      if (year > kReportYearsAfter && year < kReportYearsBefore && code > 0 && code < kReportCodesBefore) {
        SelectParamCode(*m_yearList, year);
        SelectParamCode(*m_periodList, code);
      }
    }
    m_updating = false;
    // The enabled state is read from the radio buttons, so this has to follow the checks above.
    UpdateEnabled();
  }
  _NotifyDataChanged();
}

CSize ParamDateReport::GetFitSize() const {
  CSize size = ParamControlBase::GetFitSize();
  // Adds the second and third rows, each with its margin: with a margin of 4 that is 2 × (4 + 21)
  // = 50. The sum is formed in 64 bits, so it can't overflow before ParamFitSum gets it.
  size.cy = ParamFitSum(int64_t{size.cy} + 2 * (int64_t{m_vMargin} + kReportRowHeight));
  return size;
}

void ParamDateReport::ModifyByScript(const CString& script, bool relayout) {
  // The base is told not to lay out, so that this happens once, after the new mode is read.
  ParamControlBase::ModifyByScript(script, false);
  bool singlePeriod = false;
  // A script without "SINGLEPERIOD" leaves the mode and the periods alone.
  if (ParseBool(script, u"SINGLEPERIOD", singlePeriod)) SetSinglePeriod(singlePeriod);
  if (relayout) _Relayout();
}

void ParamDateReport::ToScriptString(CString& out, bool withValue) const {
  ParamControlBase::ToScriptString(out, withValue);
  out.AppendFormat(u"|SINGLEPERIOD=%d", m_singlePeriod ? 1 : 0);
}

void ParamDateReport::ToGenerateScript(CString& out, bool withValue) const {
  ParamControlBase::ToGenerateScript(out, withValue);
  out += kCalcSinglePeriodDesignerLine;
  // Continues the designer line just appended, so nothing may come between them. The value here is
  // the single-period flag, not the date.
  if (withValue) out.AppendFormat(u"|VALUE=%d", m_singlePeriod ? 1 : 0);
}

// Three rows: the latest button, the report button with its two lists, the date button with the
// picker. With left 10 and a margin of 5 the year list and the picker start at 10 + 80 + 5 = 95,
// and the period list at 95 + 120 + 5 = 220.
void ParamDateReport::_Relayout() {
  if (!m_widgetsCreated || m_rcContent.IsRectEmpty()) return;
  const int x = m_rcContent.left;
  const int listX = x + kReportButtonWidth + m_hMargin;
  const int rowStep = kReportRowHeight + m_vMargin;
  int y = m_rcContent.top;
  m_latestButton->MoveWindow(x, y, kReportButtonWidth, kReportRowHeight, TRUE);
  y += rowStep;
  m_reportButton->MoveWindow(x, y, kReportButtonWidth, kReportRowHeight, TRUE);
  m_yearList->MoveWindow(listX, y, kReportListWidth, kReportListHeight, TRUE);
  m_periodList->MoveWindow(listX + kReportListWidth + m_hMargin, y, kReportListWidth, kReportListHeight, TRUE);
  y += rowStep;
  m_dateButton->MoveWindow(x, y, kReportButtonWidth, kReportRowHeight, TRUE);
  m_picker->MoveWindow(listX, y, kReportPickerWidth, kReportRowHeight, TRUE);
}

// Makes the widgets in turn and stops at the first failure. m_widgetsCreated then stays false, and
// layout, SetReport and the message handling leave the widgets alone.
void ParamDateReport::CreateWidgets() {
  const int32_t v = m_report;
  if (!CreateParamRadio(*m_latestButton, u"最新日期", true, v < kReportValuesFrom, this, kLatestButtonId) ||
      !CreateParamRadio(*m_reportButton, u"报告期", false, v > kReportValuesFrom && v < kReportButtonBelow, this,
                        kReportButtonId) ||
      !CreateParamRadio(*m_dateButton, u"指定日期", false, v > kReportDatesAfter, this, kDateButtonId) ||
      !CreateParamYearList(*m_yearList, this, kYearListId) ||
      !CreateParamList(*m_periodList, m_periods, this, kPeriodListId) ||
      !CreateParamDatePicker(*m_picker, this, kPickerId))
    return;
  // Codes 0 are in neither list: values below 101 show the first items.
  const bool period = v > kReportValuesFrom;
  // 202403 selects 2024 here and 3 in the period list.
  SelectParamCodeOrFirst(*m_yearList, period ? v / 100 : 0);
  SelectParamCodeOrFirst(*m_periodList, period ? v % 100 : 0);
  // A value that is no date leaves the picker on today, which becomes the value if the user then
  // chooses the date button.
  ShowYmdInPicker(*m_picker, v > kReportDatesAfter ? v : TodayYmd());
  // Set only after the lists and the picker are filled: until then WindowProc returns early, so
  // notices sent while filling can't change the value.
  m_widgetsCreated = true;
  UpdateEnabled();
}

// The picker is enabled whenever neither of the other two buttons is checked; the date button
// itself isn't asked.
void ParamDateReport::UpdateEnabled() {
  const bool latest = m_latestButton->GetCheck() == BST_CHECKED;
  const bool report = m_reportButton->GetCheck() == BST_CHECKED;
  m_yearList->EnableWindow(report);
  m_periodList->EnableWindow(report);
  m_picker->EnableWindow(!latest && !report);
}

void ParamDateReport::OnButtonClicked() {
  // Done here as well as in SetReport, which returns before its own update when the value is the
  // current one.
  UpdateEnabled();
  if (m_latestButton->GetCheck() == BST_CHECKED) SetReport(1);
  else if (m_reportButton->GetCheck() == BST_CHECKED) SetReport(SelectedReportPeriod(*m_yearList, *m_periodList));
  else SetReport(PickerYmd(*m_picker));
}

LRESULT ParamDateReport::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The base goes first, so the widgets are made only after it has accepted the creation; -1 means
  // the window is being refused.
  const LRESULT result = ParamControlBase::WindowProc(message, wParam, lParam);
  if (message == WM_CREATE && result != -1) CreateWidgets();
  if (!m_widgetsCreated) return result;
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Either list gives a whole new period, since the value joins the year and the code.
    if ((id == kYearListId || id == kPeriodListId) && code == CBN_SELCHANGE && !m_updating)
      SetReport(SelectedReportPeriod(*m_yearList, *m_periodList));
    if (code == BN_CLICKED && (id == kLatestButtonId || id == kReportButtonId || (id == kDateButtonId && !m_updating)))
      OnButtonClicked();
  }
  if (message == WM_NOTIFY && !m_updating) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == kPickerId && header->code == DTN_DATETIMECHANGE) SetReport(PickerYmd(*m_picker));
  }
  return result;
}
