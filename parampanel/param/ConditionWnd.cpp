/*
 * Edits one screening condition: an operator, one or two values and a unit, shown in controls that
 * suit the indicator's data type. SetParam fills the controls from the set and records the state
 * in m_limitText and m_compWord. User input then updates that state and posts
 * WM_PARAM_DATA_CHANGED to the window itself, which passes it on to the parent. Only the operator
 * is written to the set here; the limit text and the unit stay in the two members. m_refreshing
 * keeps changes made by the code from being taken for user input.
 */
#include "parampanel/param/ConditionWnd.h"

#include <utility>

#include "formula/condition/CompOp.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/table/TColInfo.h"
#include "parampanel/common/CalcGDI.h"
#include "parampanel/param/CalcConstants.h"
#include "parampanel/param/ParamControlBase.h"
#include "parampanel/param/ParamDates.h"
#include "parampanel/param/ParamWidgets.h"
#include "platform/mfc/CDC.h"
#include "widgets/panes/DecimalText.h"

namespace {

constexpr int kConditionTitleWidth = 60;
constexpr int kConditionListWidth = 90;
constexpr int kConditionDropHeight = 200;
// The operator list ends at 60 + 90 = 150, so the value field starts 8 pixels after it.
constexpr int kConditionValueLeft = 158;
// The 90 pixels of the magnitude list plus a gap of 8.
constexpr int kConditionValueRightGap = 98;
constexpr int kConditionRowHeight = 21;
constexpr int kConditionSecondRowOffset = 29;

// The text before the first comma, or all of it.
CString BeforeComma(const CString& text) {
  const int comma = text.Find(u',');
  return comma < 0 ? text : text.Left(comma);
}

// The two values of 介于: the parts around the first comma, or the text twice.
void SplitBetween(const CString& text, CString& first, CString& second) {
  const int comma = text.Find(u',');
  first = comma < 0 ? text : text.Left(comma);
  second = comma < 0 ? text : text.Mid(comma + 1);
}

// The unit goes in the high 16 bits and the operator in the low 16: unit 3 with operator 2 gives
// 0x00030002. Masking keeps the sign bits of a negative operator out of the unit.
int32_t MakeCompWord(int unit, int op) {
  return static_cast<int32_t>((static_cast<uint32_t>(unit & 0xFFFF) << 16) | static_cast<uint32_t>(op & 0xFFFF));
}

// The cast to 16 bits restores the sign, so a stored 0xFFFF reads as -1 again.
int CompWordOperator(int32_t word) { return static_cast<int16_t>(word & 0xFFFF); }

void ShowControl(CWnd& control, bool show) { control.ShowWindow(show ? SW_SHOW : SW_HIDE); }

}  // namespace

IMPLEMENT_DYNAMIC(ConditionWnd, CWnd)

BEGIN_MESSAGE_MAP(ConditionWnd, CWnd)
  ON_NOTIFY(DTN_DATETIMECHANGE, ConditionWnd::kDatePickerId, &ConditionWnd::OnDateChange)
  ON_NOTIFY(DTN_DATETIMECHANGE, ConditionWnd::kSecondDatePickerId, &ConditionWnd::OnSecondDateChange)
END_MESSAGE_MAP()

ConditionWnd::ConditionWnd()
    : m_operatorList(std::make_unique<CComboBox>()),
      m_valueEdit(std::make_unique<NumberEdit>()),
      m_secondValueEdit(std::make_unique<NumberEdit>()),
      m_magnitudeList(std::make_unique<CComboBox>()),
      m_datePicker(std::make_unique<CDateTimeCtrl>()),
      m_secondDatePicker(std::make_unique<CDateTimeCtrl>()) {}

ConditionWnd::~ConditionWnd() = default;

void ConditionWnd::ResetControls() {
  // SetParam may be called before the window exists; there is nothing to reset then.
  if (!m_operatorList->m_hWnd || !m_magnitudeList->m_hWnd) return;
  m_operatorList->ResetContent();
  m_magnitudeList->ResetContent();
  ShowControl(*m_valueEdit, true);
  ShowControl(*m_datePicker, false);
  ShowControl(*m_secondValueEdit, false);
  ShowControl(*m_secondDatePicker, false);
}

// The set is kept by pointer and the operator handlers write to it later, so it must outlive its
// use here or be replaced by another SetParam call. A null set, or one without an indicator,
// leaves the lists empty and an empty-handed value field showing.
void ConditionWnd::SetParam(Ind_Param* param) {
  m_param = param;
  ResetControls();
  if (!param || !param->indicator) return;
  const IndicatorInfo& indicator = *param->indicator;
  const int logic = indicator.GetFilterLogic();
  const int type = indicator.GetDataType();
  // Filling an edit sends EN_CHANGE at once through WM_COMMAND; without the flag, merely showing a
  // set would be reported as a user's change.
  m_refreshing = true;
  int op = param->compOp;
  int unit = param->compRatio;
  // A condition without a unit takes the indicator's default, but only where the indicator shows
  // units and an operator is set.
  if (op != 0 && unit == 0 && indicator.GetShowUnit() == 1) unit = indicator.GetDefaultUnit();
  // A new condition starts from the operator its data type suggests; the
  // set keeps its own until the user picks one.
  if (logic == 0) op = 0;
  else if (op < 0) op = type == kTypeText ? kCompContains : type == kTypeDate ? kCompEqual : kCompGreater;
  CompOp::FillToComboBox(logic, m_operatorList.get(), op);
  // Must come before ShowValue, which builds the magnitude entries from this text.
  m_dataUnit = indicator.GetDataUnit(false);
  const CString shown = ShowValue(type, op, unit, param->limits);
  m_refreshing = false;
  m_operatorList->EnableWindow(logic != 0);
  // The state is taken over without PostChange, since showing a set is not a change by the user.
  m_limitText = shown;
  m_compWord = MakeCompWord(unit, op);
}

// Shows the fields that fit the data type and returns the text they now stand for, which SetParam
// keeps as the limit text. Needs m_param and m_dataUnit to be set already.
CString ConditionWnd::ShowValue(int dataType, int op, int unit, const CString& value) {
  switch (dataType) {
    case kTypeDate: return ShowDates(op, value);
    case kTypeInteger: {
      const CString shown = ShowNumbers(NumberEdit::kInteger, op, value);
      m_magnitudeList->ResetContent();
      const int entry = m_magnitudeList->AddString(m_dataUnit);
      // Whole numbers are not scaled, so the only entry has code 0 and the list is disabled.
      m_magnitudeList->SetItemData(entry, 0);
      m_magnitudeList->EnableWindow(FALSE);
      return shown;
    }
    case kTypeReal: {
      const CString shown = ShowNumbers(NumberEdit::kFloat, op, value);
      FillMagnitudes(m_param->indicator->GetShowUnit() == 1, op, unit);
      return shown;
    }
    default:
      // Text, and the types without a field of their own, take free text.
      ShowControl(*m_datePicker, false);
      ShowControl(*m_secondDatePicker, false);
      ShowControl(*m_secondValueEdit, false);
      ShowControl(*m_valueEdit, true);
      m_valueEdit->EnableWindow(op != 0);
      m_valueEdit->SetDataType(NumberEdit::kFreeText);
      m_valueEdit->SetValue(value);
      m_magnitudeList->EnableWindow(FALSE);
      return value;
  }
}

CString ConditionWnd::ShowDates(int op, const CString& value) {
  const bool between = op == kCompBetween;
  ShowControl(*m_valueEdit, false);
  ShowControl(*m_secondValueEdit, false);
  ShowControl(*m_datePicker, true);
  m_datePicker->EnableWindow(op != 0);
  ShowControl(*m_secondDatePicker, between);
  m_secondDatePicker->EnableWindow(op != 0);
  m_magnitudeList->EnableWindow(FALSE);
  // Both pickers start from today, so neither keeps a date from the set shown before.
  const int32_t today = TodayYmd();
  ShowYmdInPicker(*m_datePicker, today);
  ShowYmdInPicker(*m_secondDatePicker, today);
  CString first = BeforeComma(value);
  CString second;
  if (between) SplitBetween(value, first, second);
  // A value that is no date leaves today.
  if (const int32_t ymd = Qn::UI::DecimalInt(first); ymd > 0) ShowYmdInPicker(*m_datePicker, ymd);
  if (const int32_t ymd = Qn::UI::DecimalInt(second); between && ymd > 0) ShowYmdInPicker(*m_secondDatePicker, ymd);
  // Without 介于 only the first date is returned: "20240101,20240630" becomes "20240101". The set's
  // own limits are not changed here.
  return between ? value : first;
}

CString ConditionWnd::ShowNumbers(int32_t kind, int op, const CString& value) {
  const bool between = op == kCompBetween;
  ShowControl(*m_datePicker, false);
  ShowControl(*m_secondDatePicker, false);
  ShowControl(*m_valueEdit, true);
  m_valueEdit->EnableWindow(op != 0);
  m_valueEdit->SetDataType(kind);
  ShowControl(*m_secondValueEdit, between);
  m_secondValueEdit->EnableWindow(op != 0);
  m_secondValueEdit->SetDataType(kind);
  CString first = BeforeComma(value);
  CString second;
  if (between) SplitBetween(value, first, second);
  m_valueEdit->SetValue(first);
  // The second field is hidden without 介于, and its value is then not used by OnValueChange either.
  if (between) m_secondValueEdit->SetValue(second);
  return between ? value : first;
}

// With showsUnits the user can choose among codes 1 to 5; otherwise a single disabled entry shows
// the unit in force. Code 1 has an empty word, so its entry is the bare data unit, or the prompt
// 选数量级 if that is empty too.
void ConditionWnd::FillMagnitudes(bool showsUnits, int op, int unit) {
  m_magnitudeList->ResetContent();
  if (!showsUnits) {
    const char16_t* word = unit >= 1 && unit <= 5 ? FindParamWord(kCalcUnitWords, unit) : u"";
    const int entry = m_magnitudeList->AddString(CString(word) + m_dataUnit);
    // The unit is stored even when it has no word, so that it can be read back from the entry.
    // Going through uint32_t keeps a negative value from being sign-extended in a 64-bit
    // DWORD_PTR.
    m_magnitudeList->SetItemData(entry, static_cast<DWORD_PTR>(static_cast<uint32_t>(unit)));
    m_magnitudeList->SetCurSel(entry);
    m_magnitudeList->EnableWindow(FALSE);
    return;
  }
  for (int code = 1; code <= 5; ++code) {
    CString text = CString(FindParamWord(kCalcUnitWords, code)) + m_dataUnit;
    if (text.IsEmpty()) text = u"选数量级";
    const int entry = m_magnitudeList->AddString(text);
    m_magnitudeList->SetItemData(entry, static_cast<DWORD_PTR>(code));
  }
  SelectParamCodeOrFirst(*m_magnitudeList, unit);
  m_magnitudeList->EnableWindow(op != 0);
}

bool ConditionWnd::ShowsParam() const { return m_param && m_param->indicator; }

int ConditionWnd::SelectedOperator() const { return SelectedParamCode(*m_operatorList, 0); }

// Posting rather than sending lets the control's notification finish before the parent reacts, so
// the parent can refill the controls in its answer.
void ConditionWnd::PostChange() { PostMessage(WM_PARAM_DATA_CHANGED, kChangeCode, 0); }

void ConditionWnd::OnValueChange() {
  CString first;
  m_valueEdit->GetValue(first);
  // The operator comes from m_compWord, the state last shown. Under 介于 the fields 5 and 10 give
  // "5,10"; under other operators a comma and what follows it are dropped, so "1,5" gives "1".
  if (CompWordOperator(m_compWord) == kCompBetween) {
    CString second;
    m_secondValueEdit->GetValue(second);
    m_limitText = first + u"," + second;
  } else {
    m_limitText = BeforeComma(first);
  }
  PostChange();
}

void ConditionWnd::OnSecondValueChange() {
  if (CompWordOperator(m_compWord) != kCompBetween) return;
  CString first;
  m_valueEdit->GetValue(first);
  CString second;
  m_secondValueEdit->GetValue(second);
  m_limitText = first + u"," + second;
  PostChange();
}

// Choosing 无条件 and leaving it both rebuild the controls from the set, including its unit. A change
// between two real operators goes through OnMagnitudeChange instead, so that the unit chosen in
// the list survives.
void ConditionWnd::OnOperatorChange() {
  if (!ShowsParam()) return;
  // FillToComboBox puts "无条件" first.
  if (m_operatorList->GetCurSel() == 0) {
    m_param->SetCompOp(kCompNone);
    SetParam(m_param);
  } else if (m_param->compOp == 0) {
    m_param->SetCompOp(SelectedOperator());
    SetParam(m_param);
  } else {
    OnMagnitudeChange();
    // OnMagnitudeChange has already posted the change; going on would report it twice.
    return;
  }
  PostChange();
}

void ConditionWnd::OnMagnitudeChange() {
  if (!ShowsParam()) return;
  // Operator and unit must be read before SetParam, which empties both lists.
  const int op = SelectedOperator();
  const int unit = SelectedParamCode(*m_magnitudeList, 0);
  m_param->SetCompOp(op);
  SetParam(m_param);
  // SetParam has just selected the set's own unit and put it into m_compWord, so the user's choice
  // has to be restored in both, and only after that call.
  SelectParamCode(*m_magnitudeList, unit);
  m_compWord = MakeCompWord(unit, op);
  PostChange();
}

void ConditionWnd::OnDateChange(NMHDR*, LRESULT*) {
  if (m_refreshing) return;
  const int32_t first = PickerYmd(*m_datePicker);
  // An unreadable date leaves the previous limit text in force and reports nothing.
  if (first <= 0) return;
  if (CompWordOperator(m_compWord) == kCompBetween) {
    const int32_t second = PickerYmd(*m_secondDatePicker);
    if (second <= 0) return;
    m_limitText.Format(u"%d,%d", first, second);
  } else {
    m_limitText.Format(u"%d", first);
  }
  PostChange();
}

void ConditionWnd::OnSecondDateChange(NMHDR*, LRESULT*) {
  // The second date counts only under 介于, and then both dates are needed for the pair.
  if (m_refreshing || CompWordOperator(m_compWord) != kCompBetween) return;
  const int32_t first = PickerYmd(*m_datePicker);
  const int32_t second = PickerYmd(*m_secondDatePicker);
  if (first <= 0 || second <= 0) return;
  m_limitText.Format(u"%d,%d", first, second);
  PostChange();
}

void ConditionWnd::CreateControls() {
  CreateParamList(*m_operatorList, {}, this, kOperatorListId);
  CreateParamList(*m_magnitudeList, {}, this, kMagnitudeListId);
  // SetWindowText below raises EN_CHANGE, which would otherwise post a change while the window is
  // still being created.
  m_refreshing = true;
  const std::pair<NumberEdit*, UINT> edits[] = {{m_valueEdit.get(), kValueEditId},
                                                {m_secondValueEdit.get(), kSecondValueEditId}};
  for (const auto& [edit, id] : edits) {
    if (!edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(), this, id)) continue;
    // An extended style added after creation shows only once the frame is recalculated, hence
    // SWP_FRAMECHANGED.
    edit->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    edit->SetFont(CalcGDI::Font(), TRUE);
    edit->SetWindowText(u"");
  }
  m_refreshing = false;
  CreateParamDatePicker(*m_datePicker, this, kDatePickerId);
  CreateParamDatePicker(*m_secondDatePicker, this, kSecondDatePickerId);
  ResetControls();
}

// Edit and date picker share each place because only one kind is visible at a time. In a client
// area 400 wide the value runs from 158 to 302 and the magnitude list from 310 to 400. The combo
// boxes' height includes the dropped list.
void ConditionWnd::Layout() {
  CRect client;
  GetClientRect(&client);
  const int valueLeft = client.left + kConditionValueLeft;
  const int valueWidth = client.right - kConditionValueRightGap - valueLeft;
  m_operatorList->MoveWindow(client.left + kConditionTitleWidth, client.top, kConditionListWidth, kConditionDropHeight);
  for (CWnd* first : {static_cast<CWnd*>(m_valueEdit.get()), static_cast<CWnd*>(m_datePicker.get())})
    first->MoveWindow(valueLeft, client.top, valueWidth, kConditionRowHeight);
  for (CWnd* second : {static_cast<CWnd*>(m_secondValueEdit.get()), static_cast<CWnd*>(m_secondDatePicker.get())})
    second->MoveWindow(valueLeft, client.top + kConditionSecondRowOffset, valueWidth, kConditionRowHeight);
  m_magnitudeList->MoveWindow(client.right - kConditionListWidth, client.top, kConditionListWidth,
                              kConditionDropHeight);
}

void ConditionWnd::Paint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // The whole area is filled here because WM_ERASEBKGND is answered without erasing.
  dc.FillSolidRect(&client, m_backColor);
  dc.SelectObject(CalcGDI::Font());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  CRect title(client.left, client.top, client.left + kConditionTitleWidth, client.top + kConditionRowHeight);
  dc.DrawText(m_title, &title, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

LRESULT ConditionWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // A result of -1 means the window is about to be destroyed, so no controls are created for
      // it.
      if (result != -1) CreateControls();
      return result;
    }
    case WM_SIZE: Layout(); break;
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PARAM_DATA_CHANGED:
      // The window's own posted message arrives here, and a child's would too; both go to the
      // parent with their parameters unchanged.
      if (const HWND parent = ::GetParent(m_hWnd)) ::SendMessage(parent, message, wParam, lParam);
      return 0;
    case WM_COMMAND: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // The base class has handled the command by now; only the reaction as user input is skipped
      // while the code fills the controls.
      if (m_refreshing) return result;
      const UINT id = LOWORD(wParam);
      const UINT code = HIWORD(wParam);
      if (code == EN_CHANGE && id == kValueEditId) OnValueChange();
      else if (code == EN_CHANGE && id == kSecondValueEditId) OnSecondValueChange();
      else if (code == CBN_SELCHANGE && id == kOperatorListId) OnOperatorChange();
      else if (code == CBN_SELCHANGE && id == kMagnitudeListId) OnMagnitudeChange();
      return result;
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
