#pragma once
// CListBox: a list box of the "ListBox" class; an owner-drawn one measures
// and draws its items in MeasureItem and DrawItem, which its parent reflects.
#include "platform/gui/controls/ControlMessages.h"
#include "platform/mfc/CWnd.h"

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)

 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int AddString(LPCTSTR text) { return Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
  int InsertString(int index, LPCTSTR text) {
    return Send(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  }
  int DeleteString(UINT index) { return Send(LB_DELETESTRING, index, 0); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  int GetCount() const { return Send(LB_GETCOUNT, 0, 0); }
  int GetCurSel() const { return Send(LB_GETCURSEL, 0, 0); }
  // Greater than 0 when the item is selected.
  int GetSel(int index) const { return Send(LB_GETSEL, static_cast<WPARAM>(index), 0); }
  // Multiple-selection lists only.
  int SetSel(int index, BOOL select = TRUE) { return Send(LB_SETSEL, static_cast<WPARAM>(select), index); }
  // Multiple-selection lists only; LB_ERR in others.
  int GetSelCount() const { return Send(LB_GETSELCOUNT, 0, 0); }
  // Fills items with up to max selected indexes in order; answers how many.
  int GetSelItems(int max, int* items) const {
    return Send(LB_GETSELITEMS, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(items));
  }
  int FindStringExact(int start, LPCTSTR text) const {
    return Send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text));
  }
  int SetCurSel(int index) { return Send(LB_SETCURSEL, static_cast<WPARAM>(index), 0); }
  int GetTextLen(int index) const { return Send(LB_GETTEXTLEN, static_cast<WPARAM>(index), 0); }
  // Empty for an index out of range, and in an owner-drawn list without strings.
  void GetText(int index, CString& text) const;
  DWORD_PTR GetItemData(int index) const {
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
  }
  int SetItemData(int index, DWORD_PTR data) {
    return Send(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
  }
  int SetItemHeight(int index, UINT height) {
    return Send(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELPARAM(static_cast<WORD>(height), 0));
  }
  int GetItemHeight(int index) const { return Send(LB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0); }
  int GetTopIndex() const { return Send(LB_GETTOPINDEX, 0, 0); }
  int SetTopIndex(int index) { return Send(LB_SETTOPINDEX, static_cast<WPARAM>(index), 0); }
  int GetItemRect(int index, LPRECT rect) const {
    return Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
  }
  // The nearest item; outside is TRUE when the point lies below the items.
  UINT ItemFromPoint(CPoint pt, BOOL& outside) const;
  virtual void DrawItem(LPDRAWITEMSTRUCT dis);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT mis);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  int Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return static_cast<int>(SendMessage(message, wParam, lParam));
  }
};
