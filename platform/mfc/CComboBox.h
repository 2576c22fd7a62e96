/*
 * Turns each list operation into a CB_ message to the control, which holds the items, so nothing
 * is cached here. Answers that fit an int go through Send, where CB_ERR (-1) marks a failure.
 */
#pragma once
// CComboBox: a combo box of the "ComboBox" class, drop-down list or editable.
#include "platform/gui/controls/ControlMessages.h"
#include "platform/mfc/CWnd.h"

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Answers the new item's index, which CBS_SORT can place anywhere in the list.
  int AddString(LPCTSTR text) { return Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
  // Index -1 appends; the list is not sorted, even with CBS_SORT.
  int InsertString(int index, LPCTSTR text) {
    return Send(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  }
  int DeleteString(UINT index) { return Send(CB_DELETESTRING, index, 0); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetCount() const { return Send(CB_GETCOUNT, 0, 0); }
  int GetCurSel() const { return Send(CB_GETCURSEL, 0, 0); }
  // Index -1 clears the selection and answers CB_ERR although it worked.
  int SetCurSel(int index) { return Send(CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
  int GetLBTextLen(int index) const { return Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0); }
  void GetLBText(int index, CString& text) const;
  // Avoids Send, whose int would cut a 64-bit pointer stored as item data.
  DWORD_PTR GetItemData(int index) const {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
  }
  int SetItemData(int index, DWORD_PTR data) {
    return Send(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
  }
  int GetItemHeight(int index) const { return Send(CB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0); }
  // The search begins after start and wraps round; -1 searches from the top.
  int FindStringExact(int start, LPCTSTR text) const {
    return Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text));
  }
  void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }
  BOOL GetDroppedState() const { return Send(CB_GETDROPPEDSTATE, 0, 0); }
  // The editable kind's edit selection: start in the low word, end in the high; CB_ERR for a drop-down list.
  DWORD GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
  // Both ends share one parameter: 2 and 5 travel as 0x00050002.
  BOOL SetEditSel(int start, int end) {
    return Send(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end)));
  }

 private:
  int Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return static_cast<int>(SendMessage(message, wParam, lParam));
  }
};
