// The check-box tree's expansion records, selection, traversal and search.
#include "platform/gui/Input.h"
#include "platform/gui/Paint.h"
#include "widgets/trees/XHtmlTree.h"

namespace {

// Digits, and letters outside ASCII, count as boundaries: a whole-word search for "item" also
// finds "item2".
bool IsWordChar(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }

// Whether what is found somewhere in text counts: with whole words, a match
// that a letter or an underscore touches does not, and the search goes on after it.
bool Matches(const CString& text, const CString& what, bool wholeWord) {
  // Going on from at + 1 also tries overlapping places. For "cat" in "concat cat" the hit at 3
  // fails on the n before it, then the one at 7 passes.
  for (int at = text.Find(what.GetString()); at >= 0; at = text.Find(what.GetString(), at + 1)) {
    if (!wholeWord) return true;
    const int end = at + what.GetLength();
    const bool before = at > 0 && IsWordChar(text[at - 1]);
    const bool after = end < text.GetLength() && IsWordChar(text[end]);
    if (!before && !after) return true;
  }
  return false;
}

}  // namespace

BOOL CXHtmlTree::Expand(HTREEITEM item, UINT code) {
  XHTMLTREEDATA* rec = Record(item);
  if (rec && rec->bEnabled && ItemHasChildren(item)) {
    const BOOL old = rec->bExpanded;
    // The mask keeps the action and drops extra flags: TVE_COLLAPSE | TVE_COLLAPSERESET is 0x8001,
    // which leaves 1 and lands in default.
    switch (code & TVE_TOGGLE) {
      case TVE_EXPAND: rec->bExpanded = TRUE; break;
      case TVE_TOGGLE: rec->bExpanded = !old; break;
      default: rec->bExpanded = FALSE; break;
    }
    // Stays set through later collapses, unlike bExpanded.
    if (rec->bExpanded) rec->bHasBeenExpanded = TRUE;
    if (old != rec->bExpanded) NotifyExpanded(item, rec->bExpanded);
  }
  return CTreeCtrl::Expand(item, code);
}

// Sets the record itself and then calls the base Expand, so an item is announced just when its
// record changes. A disabled item keeps its record, yet its children are still visited.
void CXHtmlTree::ExpandBranch(HTREEITEM item) {
  if (!item || !ItemHasChildren(item)) return;
  XHTMLTREEDATA* rec = Record(item);
  if (rec && rec->bEnabled) {
    const BOOL was = rec->bExpanded;
    rec->bExpanded = rec->bHasBeenExpanded = TRUE;
    if (!was) NotifyExpanded(item, TRUE);
  }
  CTreeCtrl::Expand(item, TVE_EXPAND);
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) ExpandBranch(child);
}

void CXHtmlTree::CollapseBranch(HTREEITEM item) {
  if (!item || !ItemHasChildren(item)) return;
  Expand(item, TVE_COLLAPSE);
  const HTREEITEM first = GetChildItem(item);
  if (first && ItemHasChildren(first))
    for (HTREEITEM child = first; child; child = GetNextSiblingItem(child)) CollapseBranch(child);
}

void CXHtmlTree::ExpandAll() {
  HTREEITEM keep = GetSelectedItem();
  if (!keep) keep = GetRootItem();
  if (!keep) return;
  SendMessage(WM_SETREDRAW, FALSE);
  for (HTREEITEM root = GetRootItem(); root; root = GetNextSiblingItem(root)) ExpandBranch(root);
  SelectItem(keep);
  // EnsureVisible has to follow the jump to the top, or the kept item could be scrolled out of
  // sight again.
  SendMessage(WM_VSCROLL, SB_TOP);
  EnsureVisible(keep);
  SendMessage(WM_HSCROLL, SB_LEFT);
  SendMessage(WM_SETREDRAW, TRUE);
  Invalidate();
}

void CXHtmlTree::CollapseAll() {
  const HTREEITEM first = GetRootItem();
  if (!first) return;
  for (HTREEITEM root = first; root; root = GetNextSiblingItem(root)) CollapseBranch(root);
  // The base call skips the enabled check and the parent message of this class's SelectItem, so a
  // disabled root can be chosen too.
  CTreeCtrl::SelectItem(first);
  SendMessage(WM_HSCROLL, SB_LEFT);
  UpdateWindow();
}

BOOL CXHtmlTree::IsExpanded(HTREEITEM item) const {
  const XHTMLTREEDATA* rec = Record(item);
  return rec && rec->bExpanded && ItemHasChildren(item);
}

BOOL CXHtmlTree::GetHasBeenExpanded(HTREEITEM item) const {
  const XHTMLTREEDATA* rec = Record(item);
  return rec ? rec->bHasBeenExpanded : FALSE;
}

BOOL CXHtmlTree::SelectItem(HTREEITEM item) {
  const HTREEITEM current = GetSelectedItem();
  if (item == current) return TRUE;
  const XHTMLTREEDATA* rec = Record(item);
  // A refused item leaves the selection as it was. TRUE can still come back, so the result does
  // not prove that item was selected.
  if (!rec || !rec->bEnabled) return current ? CTreeCtrl::SelectItem(current) : TRUE;
  CWnd* to = GetParent();
  if (!to) to = GetOwner();
  if (to) {
    NMTREEVIEW nm{};
    nm.hdr = {m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), TVN_SELCHANGED};
    nm.itemNew.hItem = item;
    // This goes out before the base call moves the selection, so a handler has to take the new
    // item from itemNew.
    to->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
  }
  return CTreeCtrl::SelectItem(item);
}

HTREEITEM CXHtmlTree::GetNextItem(HTREEITEM item) const {
  if (!item) return nullptr;
  if (HTREEITEM child = GetChildItem(item)) return child;
  // Climbs until an ancestor has a next sibling. With B and D under A, and C under B, the item
  // after C is D.
  for (HTREEITEM at = item; at; at = GetParentItem(at))
    if (HTREEITEM next = GetNextSiblingItem(at)) return next;
  return nullptr;
}

// Null means the whole tree: start at the last root. From there each step goes to the last child,
// down to an item without children.
HTREEITEM CXHtmlTree::GetLastItem(HTREEITEM item) const {
  if (!item) {
    item = GetRootItem();
    while (HTREEITEM next = item ? GetNextSiblingItem(item) : nullptr) item = next;
  }
  while (HTREEITEM child = item ? GetChildItem(item) : nullptr) {
    while (HTREEITEM next = GetNextSiblingItem(child)) child = next;
    item = child;
  }
  return item;
}

HTREEITEM CXHtmlTree::GetPrevItem(HTREEITEM item) const {
  if (!item) return nullptr;
  // The mirror of GetNextItem: the item just before is the deepest last descendant of the previous
  // sibling, or else the parent.
  if (HTREEITEM previous = CTreeCtrl::GetNextItem(item, TVGN_PREVIOUS)) return GetLastItem(previous);
  return GetParentItem(item);
}

int CXHtmlTree::GetIndentLevel(HTREEITEM item) const {
  int level = 0;
  for (HTREEITEM p = item ? GetParentItem(item) : nullptr; p; p = GetParentItem(p)) ++level;
  return level;
}

BOOL CXHtmlTree::GetItemPath(HTREEITEM item, CStringArray& texts, std::vector<HTREEITEM>& items) const {
  texts.RemoveAll();
  items.clear();
  if (!item) item = GetSelectedItem();
  if (!item) return FALSE;
  std::vector<HTREEITEM> path;
  // Inserting at the front puts the root first, and texts and items share their indexes.
  for (HTREEITEM at = item; at; at = GetParentItem(at)) path.insert(path.begin(), at);
  for (HTREEITEM at : path) {
    texts.Add(CTreeCtrl::GetItemText(at));
    items.push_back(at);
  }
  return !items.empty();
}

HTREEITEM CXHtmlTree::FindItem(CString& text, BOOL matchCase, BOOL down, BOOL wholeWord, BOOL wrap, HTREEITEM start) {
  if (text.IsEmpty()) return nullptr;
  if (!start) start = GetSelectedItem();
  const auto step = [&](HTREEITEM from) { return down ? GetNextItem(from) : GetPrevItem(from); };
  const auto first = [&] { return down ? GetRootItem() : GetLastItem(nullptr); };
  CString what = text;
  if (!matchCase) what.MakeLower();
  HTREEITEM candidate = start ? step(start) : nullptr;
  if (!candidate) candidate = first();
  // Coming back to start ends a wrapped search, so the start item itself is not compared.
  while (candidate && candidate != start) {
    CString itemText = CTreeCtrl::GetItemText(candidate);
    if (!matchCase) itemText.MakeLower();
    if (Matches(itemText, what, wholeWord) && IsFindValid(candidate)) return candidate;
    HTREEITEM next = step(candidate);
    if (!next) {
      // Without a start item nothing would stop a wrapped search that finds no match, so it ends
      // after one pass.
      if (!wrap || !start) return nullptr;
      next = first();
    }
    candidate = next;
  }
  return nullptr;
}

HTREEITEM CXHtmlTree::IsOverItem(const POINT* point) const {
  CPoint pt;
  if (point) {
    pt = *point;
  } else {
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
  }
  UINT flags = 0;
  const HTREEITEM item = HitTest(pt, &flags);
  // TVHT_ONITEM covers the icon, the label and the state image; a hit on the indent or the expand
  // button gives null.
  return (flags & TVHT_ONITEM) ? item : nullptr;
}

void CXHtmlTree::RedrawItem(HTREEITEM item) {
  CRect row;
  // The rectangle is that of the whole row, and the call fails for an item that is not visible,
  // which then needs no painting.
  if (!item || !CTreeCtrl::GetItemRect(item, &row, FALSE)) return;
  InvalidateRect(&row, FALSE);
  UpdateWindow();
}
