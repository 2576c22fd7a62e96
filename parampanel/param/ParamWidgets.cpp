/*
 * Creates the child widgets of parameter controls and translates between what they show and
 * integer codes. List entries carry their code as item data, written by AddCode and read back by
 * the selecting functions, so callers need neither positions nor texts. The creating functions
 * return false when the main window cannot be made, and the reading functions give a caller's
 * default or 0 when there is nothing to read.
 */
#include "parampanel/param/ParamWidgets.h"

#include "parampanel/common/CalcGDI.h"
#include "parampanel/param/ParamDates.h"

namespace {

constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr int kSpinWidth = 13;
constexpr int kSpinHeight = 21;
constexpr DWORD kSpinStyle =
    WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;

void AddCode(CComboBox& list, const CString& text, int32_t code) {
  const int index = list.AddString(text);
  // AddString returns a negative index on failure. Going through uint32_t keeps a negative code to
  // 32 bits, and the cast back to int32_t on reading restores it.
  if (index >= 0) list.SetItemData(index, static_cast<DWORD_PTR>(static_cast<uint32_t>(code)));
}

}  // namespace

bool CreateParamRadio(CButton& button, const CString& caption, bool startsGroup, bool checked, CWnd* parent, UINT id) {
  // WS_GROUP on the first button only lets the automatic buttons after it clear one another.
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | (startsGroup ? WS_GROUP : 0);
  if (!button.Create(caption, style, CRect(), parent, id)) return false;
  button.SetFont(CalcGDI::Font(), TRUE);
  button.SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
  return true;
}

void CheckParamRadio(std::initializer_list<CButton*> group, const CButton* on) {
  // Setting a check from code does not clear the other buttons as a click does, so each one is set
  // explicitly.
  for (CButton* button : group)
    if (button->m_hWnd) button->SetCheck(button == on ? BST_CHECKED : BST_UNCHECKED);
}

bool CreateParamList(CComboBox& list, std::span<const ParamWord> words, CWnd* parent, UINT id) {
  if (!list.Create(kListStyle, CRect(), parent, id)) return false;
  list.SetFont(CalcGDI::Font(), TRUE);
  for (const ParamWord& word : words) AddCode(list, word.text, word.code);
  return true;
}

bool CreateParamYearList(CComboBox& list, CWnd* parent, UINT id) {
  if (!list.Create(kListStyle, CRect(), parent, id)) return false;
  list.SetFont(CalcGDI::Font(), TRUE);
  // A clock in 2024 gives 36 entries, 2024 first and 1989 last; a clock before 1989 gives an empty
  // list.
  for (int32_t year = COleDateTime::GetCurrentTime().GetYear(); year >= kParamFirstYear; --year) {
    CString text;
    text.Format(u"%d", year);
    AddCode(list, text, year);
  }
  return true;
}

bool CreateParamEdit(NumberEdit& edit, CWnd* parent, UINT id) {
  if (!edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(), parent, id)) return false;
  // The edge is added after creation, so SWP_FRAMECHANGED is needed to have the frame
  // recalculated.
  edit.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  edit.SetFont(CalcGDI::Font(), TRUE);
  return true;
}

bool CreateParamSpin(CSpinButtonCtrl& spin, NumberEdit& edit, int32_t lower, int32_t upper, CWnd* parent, UINT id) {
  if (!spin.Create(kSpinStyle, CRect(0, 0, kSpinWidth, kSpinHeight), parent, id)) return false;
  spin.SetFont(CalcGDI::Font(), TRUE);
  // The edit box must already exist: the spin button attaches to its right edge and writes the
  // number into it.
  spin.SetBuddy(&edit);
  spin.SetRange32(lower, upper);
  return true;
}

bool CreateParamCountEdit(NumberEdit& edit, CSpinButtonCtrl& spin, CWnd* parent, UINT editId, UINT spinId) {
  if (!CreateParamEdit(edit, parent, editId)) return false;
  CreateParamSpin(spin, edit, kParamCountLowest, kParamCountHighest, parent, spinId);
  return true;
}

bool CreateParamDatePicker(CDateTimeCtrl& picker, CWnd* parent, UINT id) {
  if (!picker.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_LONGDATEFORMAT, CRect(), parent, id)) return false;
  picker.SetFont(CalcGDI::Font(), TRUE);
  return true;
}

bool SelectParamCode(CComboBox& list, int32_t code) {
  for (int i = 0; i < list.GetCount(); ++i)
    if (static_cast<int32_t>(list.GetItemData(i)) == code) {
      // Selecting from code sends the parent no CBN_SELCHANGE; callers that need a reaction must
      // start it themselves.
      list.SetCurSel(i);
      return true;
    }
  return false;
}

void SelectParamCodeOrFirst(CComboBox& list, int32_t code) {
  if (!SelectParamCode(list, code) && list.GetCount() > 0) list.SetCurSel(0);
}

int32_t SelectedParamCode(const CComboBox& list, int32_t none) {
  // A list that was never created counts as having no selection.
  const int selected = list.m_hWnd ? list.GetCurSel() : -1;
  return selected < 0 ? none : static_cast<int32_t>(list.GetItemData(selected));
}

int32_t SelectedReportPeriod(const CComboBox& years, const CComboBox& periods) {
  const int32_t year = SelectedParamCode(years, 0);
  const int32_t period = SelectedParamCode(periods, 0);
  // 2023 and 9 give 202309; 0 can mark a missing part because no year or period code is 0.
  return year == 0 || period == 0 ? 0 : year * 100 + period;
}

int32_t PickerYmd(const CDateTimeCtrl& picker) {
  COleDateTime date;
  return picker.m_hWnd && picker.GetTime(date) ? YmdFromDate(date) : 0;
}

bool ShowYmdInPicker(CDateTimeCtrl& picker, int32_t ymd) {
  const COleDateTime date = DateFromYmd(ymd);
  // The status is tested first, so an impossible date never reaches the picker.
  return date.GetStatus() == COleDateTime::valid && picker.SetTime(date);
}
