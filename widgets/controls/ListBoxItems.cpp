/*
 * Both functions rebuild an entry by inserting and deleting instead of editing it in place, so its
 * data is read first and put back on the new entry.
 */
#include "widgets/controls/ListBoxItems.h"

#include "platform/mfc/CListBox.h"

bool MoveListBoxItem(CListBox& list, int from, int to) {
  const int count = list.GetCount();
  // A target past the end would fail to insert, and the entry must not be
  // deleted then.
  if (count < 2 || from == to || from < 0 || from >= count || to < 0 || to > count) return false;
  const DWORD_PTR data = list.GetItemData(from);
  CString text;
  if (list.GetStyle() & LBS_HASSTRINGS) list.GetText(from, text);
  const int at = list.InsertString(to, text);
  if (at < 0) return false;
  list.SetItemData(at, data);
  // The copy shifts what follows it. Moving 3 to 1 pushes the original to 4, which is deleted.
  // Moving 1 to 3 leaves the original at 1, and deleting it slides the copy from 3 to 2.
  if (to < from) {
    list.DeleteString(static_cast<UINT>(from + 1));
  } else {
    list.DeleteString(static_cast<UINT>(from));
    --to;
  }
  if (list.GetStyle() & LBS_MULTIPLESEL) list.SetSel(to, TRUE);
  else list.SetCurSel(to);
  return true;
}

int ReplaceListBoxText(CListBox& list, int index, const CString& text) {
  if (!(list.GetStyle() & LBS_HASSTRINGS) || index < 0 || index >= list.GetCount()) return -1;
  const DWORD_PTR data = list.GetItemData(index);
  const int selected = list.GetSel(index);
  const int top = list.GetTopIndex();
  list.DeleteString(static_cast<UINT>(index));
  const int at = list.InsertString(index, text);
  list.SetItemData(at, data);
  list.SetSel(at, selected > 0);
  list.SetTopIndex(top);
  return at;
}
