/*
 * Implements the list box calls that need more than one message, and hands owner-draw requests to
 * virtual methods. A parent's reflected message enters at OnChildNotify and goes on to DrawItem or
 * MeasureItem, which do nothing until a subclass overrides them.
 */
#include "platform/mfc/CListBox.h"

#include <vector>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(u"ListBox", nullptr, style, rect, parent, id);
}

void CListBox::GetText(int index, CString& text) const {
  // An owner-drawn list without strings keeps item data in their place, which is no text.
  const DWORD style = GetStyle();
  const bool strings = !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (style & LBS_HASSTRINGS);
  const int length = strings ? GetTextLen(index) : -1;
  if (length < 0) {
    text.Empty();
    return;
  }
  // One more than the length, for the terminating null that LB_GETTEXT writes.
  std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1);
  Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  text = CString(buffer.data(), length);
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& outside) const {
  const auto answer = static_cast<uintptr_t>(Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))));
  // The answer packs two values: 0x00010004 is item 4 with the point outside.
  outside = HIWORD(answer) != 0;
  return LOWORD(answer);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Both owner-draw messages are answered as handled with TRUE; everything else goes to the base
  // class.
  if (message == WM_DRAWITEM) DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  else if (message == WM_MEASUREITEM) MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
  else return CWnd::OnChildNotify(message, wParam, lParam, result);
  *result = TRUE;
  return TRUE;
}
