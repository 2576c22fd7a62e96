/*
 * Creates the combo box and copies out an item's text, asking for its length first.
 */
#include "platform/mfc/CComboBox.h"

#include <vector>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(u"ComboBox", nullptr, style, rect, parent, id);
}

void CComboBox::GetLBText(int index, CString& text) const {
  const int length = GetLBTextLen(index);
  // A bad index answers CB_ERR, which is negative.
  if (length < 0) {
    text.Empty();
    return;
  }
  // CB_GETLBTEXT also writes the terminating null.
  std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1);
  Send(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  text = CString(buffer.data(), length);
}
