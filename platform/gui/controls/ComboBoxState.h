#pragma once
// Inside the combo box control: its state, and what its editable kind
// (CBS_DROPDOWN, ComboBoxEdit.cpp) and the drop-down list (ComboBox.cpp)
// need of each other. The editable kind keeps its text in a child "Edit"
// that fills the face left of the drop button; the list's selection stays
// as last chosen while the user types.
#include "platform/base/CString.h"
#include "platform/gui/Window.h"

namespace combobox {

struct ComboState {
  HWND list = nullptr;
  HWND edit = nullptr;  // the editable kind's text field; null for a drop-down list
  int dropHeight = 0;   // the face's and the open list's, as last asked for
  bool dropped = false;
  bool scrolling = false;    // a press on the list's scroll bar is tracked
  bool settingText = false;  // the combo itself is filling the edit: no CBN_EDIT* for it
  int selectedBeforeDrop = -1;
  HFONT font = nullptr;
};

// The combo's state, null once it is being destroyed.
ComboState* ComboStateOf(HWND combo);
// The list's selected item, or -1.
int Selected(const ComboState& st);
// An item's text; empty for an index out of range.
CString ItemText(const ComboState& st, int index);
// The drop button, at the right of the face inside its sunken edge.
RECT DropButtonRect(HWND combo);
// The keys both kinds answer: Up and Down move the selection (the open
// list's highlight while dropped), F4 opens or closes, Return and Escape
// close the open list choosing or not.
void OnComboKeyDown(HWND combo, ComboState& st, UINT vk);
// Closing keeps the list's selection (accept) or restores the one before.
void CloseDropDown(HWND combo, ComboState& st, bool accept);

// The editable kind (ComboBoxEdit.cpp).
constexpr int kComboEditId = 1001;
// Makes the edit child holding the text; false when it cannot be made.
bool CreateComboEdit(HWND combo, ComboState& st, LPCTSTR text);
// Fits the edit into the face left of the drop button.
void PlaceComboEdit(HWND combo, const ComboState& st);
// Sets the edit's text as the combo's own, without CBN_EDITCHANGE.
LRESULT SetComboEditText(ComboState& st, LPCTSTR text);
// Puts the selected item's text, or nothing, into the edit, all selected.
void ShowSelectedText(ComboState& st);
// The edit's EN_UPDATE and EN_CHANGE for typed text become the combo's
// CBN_EDITUPDATE and CBN_EDITCHANGE to its parent.
void ForwardEditChange(HWND combo, const ComboState& st, WORD code);

}  // namespace combobox
