#pragma once
// Operations on one entry of a list box that keep what the entry carries:
// its item data and, in lists with strings, its text.
#include "platform/base/CString.h"

class CListBox;

// Moves entry `from` to land before index `to` (to == count: the end) and
// selects it (multiple-selection lists: adds it to the selection). False,
// changing nothing, with fewer than two entries, for from == to and for
// either index outside the list.
bool MoveListBoxItem(CListBox& list, int from, int to);

// Replaces an entry's text keeping its item data, its selection state (in
// multiple-selection lists) and the list's top entry. The entry's index, or
// -1 for a list without strings or an index out of range.
int ReplaceListBoxText(CListBox& list, int index, const CString& text);
