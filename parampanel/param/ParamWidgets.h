#pragma once
// The widgets the date, report and security parameter controls build
// inside themselves, each in the calculation font and with an empty
// rectangle that the control's layout fills in: radio buttons, drop-down
// lists whose item data are codes, and long-date pickers.
#include <cstdint>
#include <initializer_list>
#include <span>

#include "formula/param/ParamWords.h"
#include "parampanel/param/NumberEdit.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CDateTimeCtrl.h"
#include "platform/mfc/CSpinButtonCtrl.h"

// The range of the count boxes' spin buttons.
inline constexpr int32_t kParamCountLowest = 1;
inline constexpr int32_t kParamCountHighest = 50;

// The first year the year lists offer, counting down from the clock's year.
inline constexpr int32_t kParamFirstYear = 1989;

// An automatic radio button and tab stop; startsGroup adds WS_GROUP.
bool CreateParamRadio(CButton& button, const CString& caption, bool startsGroup, bool checked, CWnd* parent, UINT id);
// Checks `on` and clears the other buttons of the group; buttons without a
// window are skipped.
void CheckParamRadio(std::initializer_list<CButton*> group, const CButton* on);
// A drop-down list with a vertical scroll bar, filled with the words, each
// word's code as its item data; nothing selected.
bool CreateParamList(CComboBox& list, std::span<const ParamWord> words, CWnd* parent, UINT id);
// The same filled with the years from the clock's year down to 1989, each
// year ("%d") with itself as item data.
bool CreateParamYearList(CComboBox& list, CWnd* parent, UINT id);
// An edit box (of the edit's data type) with a sunken edge and automatic
// horizontal scrolling.
bool CreateParamEdit(NumberEdit& edit, CWnd* parent, UINT id);
// A spin button, 13 × 21, on the right edge of the edit box, setting its
// number without thousands separators, from lower to upper.
bool CreateParamSpin(CSpinButtonCtrl& spin, NumberEdit& edit, int32_t lower, int32_t upper, CWnd* parent, UINT id);
// A count box: an edit box with a spin button from 1 to 50; false only when
// the edit box cannot be made (the spin button is then left out too).
bool CreateParamCountEdit(NumberEdit& edit, CSpinButtonCtrl& spin, CWnd* parent, UINT editId, UINT spinId);
// A long-date picker.
bool CreateParamDatePicker(CDateTimeCtrl& picker, CWnd* parent, UINT id);

// Selects the first entry whose item data is the code; false, selection
// unchanged, when no entry has it.
bool SelectParamCode(CComboBox& list, int32_t code);
// Selects the entry of the code, or else the first entry.
void SelectParamCodeOrFirst(CComboBox& list, int32_t code);
// The selected entry's item data as a code; `none` when nothing is selected.
int32_t SelectedParamCode(const CComboBox& list, int32_t none);
// year × 100 + period code from the selected entries of a year list and a
// period list; 0 when either has no selection.
int32_t SelectedReportPeriod(const CComboBox& years, const CComboBox& periods);

// The picker's date as yyyymmdd; 0 when it cannot be read.
int32_t PickerYmd(const CDateTimeCtrl& picker);
// Shows the yyyymmdd date; false, picker unchanged, for no date or one
// outside the picker's range.
bool ShowYmdInPicker(CDateTimeCtrl& picker, int32_t ymd);
