#include "platform/mfc/CListBox.h"

#include <vector>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(u"ListBox", nullptr, style, rect, parent, id);
}

void CListBox::GetText(int index, CString& text) const {
  const int length = GetTextLen(index);
  if (length < 0) {
    text.Empty();
    return;
  }
  std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1);
  Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  text = CString(buffer.data(), length);
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& outside) const {
  const auto answer = static_cast<uintptr_t>(Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))));
  outside = HIWORD(answer) != 0;
  return LOWORD(answer);
}
