#pragma once
// The search of the pop-ups' dictionaries: the list gets the display line of
// every entry that matches the typed text, in dictionary order (the list
// does not sort), with the entry's id as item data, and the first is
// selected. The entry count is asked again before every index.
#include "platform/mfc/CListBox.h"

namespace Qn::Core {

// Dict gives GetCount(typed), GetItem(index, text, id, typed), CheckWord(text,
// typed) and GetDisplayText(id); lineHeight > 0 is set on every added line.
template <class Dict>
void FillSearchList(Dict& dict, const CString& typed, CListBox* list, int lineHeight) {
  if (!list || !::IsWindow(list->m_hWnd)) return;
  list->ResetContent();
  for (int i = 0; i < dict.GetCount(typed); ++i) {
    CString text;
    ULONG id = 0;
    if (!dict.GetItem(i, text, id, typed) || !dict.CheckWord(text, typed)) continue;
    const int line = list->AddString(dict.GetDisplayText(id));
    list->SetItemData(line, id);
    if (lineHeight > 0) list->SetItemHeight(line, static_cast<UINT>(lineHeight));
  }
  if (list->GetCount() > 0) list->SetCurSel(0);
}

}  // namespace Qn::Core
