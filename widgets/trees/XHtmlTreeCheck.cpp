// The check-box tree's marks: plain and smart check boxes, their images and
// the counts.
#include <algorithm>

#include "widgets/trees/XHtmlTree.h"

// Keeps each item's check mark and turns it into a state image, in a plain mode where marks are
// independent and a smart mode where a parent's mark follows its branch. SetCheck is the way in:
// in smart mode it marks downwards through SetCheckChildren and MarkBranch, then carries the
// change in the number of checked items upwards through SetCheckParent. The running totals live in
// the records' nCheckedChildren, which counts descendants at every depth and is compared with
// nChildren. The count and search methods read those totals or walk the tree with GetCheck.
int CXHtmlTree::GetStateImage(HTREEITEM item) const {
  const XHTMLTREEDATA* rec = Record(item);
  if (!rec) return 0;
  int index = rec->bChecked ? kChecked : kUnchecked;
  if (m_bSmartCheck && rec->nChildren > 0)
    index = rec->nCheckedChildren == 0                 ? kUnchecked
            : rec->nCheckedChildren == rec->nChildren ? kChecked
                                                      : kPartlyChecked;
  return index + (rec->bEnabled ? 0 : kDisabled);
}

// Adds change to this ancestor's total and returns what the next ancestor up must add, which
// includes this item's own mark if it turned. With 2 of 3 descendants checked and a change of 1,
// the total reaches 3, the mark turns on and 2 is returned.
int CXHtmlTree::SetCheckParent(HTREEITEM item, int change) {
  XHTMLTREEDATA* rec = Record(item);
  if (!rec) return change;
  rec->nCheckedChildren = std::max(0, rec->nCheckedChildren + change);
  const BOOL was = rec->bChecked;
  rec->bChecked = rec->nCheckedChildren == rec->nChildren;
  RefreshCheckImage(item);
  // The grandparent counts this item too when its own mark turned.
  if (was == rec->bChecked) return change;
  return rec->bChecked ? change + 1 : change - 1;
}

CXHtmlTree& CXHtmlTree::SetCheck(HTREEITEM item, BOOL check) {
  XHTMLTREEDATA* rec = Record(item);
  if (!m_bCheckBoxes || !rec || !rec->bEnabled) return *this;
  const BOOL old = rec->bChecked;
  rec->bChecked = check;
  RefreshCheckImage(item);
  if (m_bSmartCheck && old != check) {
    // The ancestors count this item and its checked descendants before and after.
    const int before = (old ? 1 : 0) + rec->nCheckedChildren;
    SetCheckChildren(item, check);
    // For an unchecked item with 3 enabled descendants, 1 of them checked, before is 1 and
    // checking gives 1 + 3 - 1 = 3 for the ancestors.
    int change = (rec->bChecked ? 1 : 0) + rec->nCheckedChildren - before;
    for (HTREEITEM p = GetParentItem(item); p; p = GetParentItem(p)) change = SetCheckParent(p, change);
  }
  // Sent once the totals are settled, even if the mark did not change. It carries the requested
  // value, which a partly checked item does not end up with.
  SendRegisteredMessage(WM_XHTMLTREE_CHECKBOX_CLICKED, item, check);
  return *this;
}

void CXHtmlTree::SetCheckChildren(HTREEITEM item, BOOL check) {
  SetItemStateChildren(item, check);
  const int checked = MarkBranch(item, check);
  // A disabled descendant keeps its mark, so the item may be only partly checked.
  XHTMLTREEDATA* rec = Record(item);
  if (!rec || !rec->bEnabled || rec->nChildren == 0) return;
  rec->nCheckedChildren = checked;
  rec->bChecked = checked == rec->nChildren;
  RefreshCheckImage(item);
}

// Marks the branch below item from the leaves up and returns how many descendants end up checked.
// Disabled leaves keep their marks, so checking three leaf children of which one is disabled and
// unchecked returns 2.
int CXHtmlTree::MarkBranch(HTREEITEM item, BOOL check) {
  int checked = 0;
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
    XHTMLTREEDATA* rec = Record(child);
    const int below = ItemHasChildren(child) ? MarkBranch(child, check) : 0;
    if (rec && rec->nChildren > 0) {
      rec->nCheckedChildren = below;
      if (rec->bEnabled) rec->bChecked = below == rec->nChildren;
      RefreshCheckImage(child);
    } else if (rec && rec->bEnabled) {
      SetItemStateChildren(child, check);
    }
    checked += below + (rec && rec->bChecked ? 1 : 0);
  }
  return checked;
}

// Touches this one item only. The total is set as if the whole branch followed, so a caller with
// disabled descendants must correct it afterwards, as SetCheckChildren does.
void CXHtmlTree::SetItemStateChildren(HTREEITEM item, BOOL check) {
  XHTMLTREEDATA* rec = Record(item);
  if (!rec || !rec->bEnabled) return;
  rec->bChecked = check;
  rec->nCheckedChildren = check ? rec->nChildren : 0;
  // Only the mark part of the image changes; the disabled and hot bits are carried over.
  SetStateImageIndex(item, (check ? kChecked : kUnchecked) | (StateImageIndex(item) & (kDisabled | kHot)));
}

BOOL CXHtmlTree::GetCheck(HTREEITEM item) const {
  const XHTMLTREEDATA* rec = Record(item);
  if (!m_bCheckBoxes || !rec) return FALSE;
  if (m_bSmartCheck && rec->nChildren > 0)
    return rec->nCheckedChildren > 0 && rec->nCheckedChildren == rec->nChildren;
  return rec->bChecked;
}

CXHtmlTree& CXHtmlTree::CheckAll(BOOL check) {
  if (!m_bCheckBoxes) return *this;
  if (m_bSmartCheck) {
    // The marks travel down from each root. A partly checked root already
    // holds an unchecked mark of its own, so SetCheck alone would not reach
    // its branch: the branch is marked first.
    for (HTREEITEM root = GetRootItem(); root; root = GetNextSiblingItem(root)) {
      const XHTMLTREEDATA* rec = Record(root);
      // A disabled root is passed over with its whole branch.
      if (rec && rec->bEnabled) SetCheckChildren(root, check);
      SetCheck(root, check);
    }
    return *this;
  }
  for (HTREEITEM item = GetRootItem(); item; item = GetNextItem(item)) SetCheck(item, check);
  return *this;
}

int CXHtmlTree::GetCheckedCount() const {
  if (!m_bCheckBoxes) return 0;
  int n = 0;
  for (HTREEITEM item = GetRootItem(); item; item = GetNextItem(item)) n += GetCheck(item) ? 1 : 0;
  return n;
}

// disabledOnly takes precedence over checkedOnly, and an item without a record counts as disabled.
int CXHtmlTree::CountDescendants(HTREEITEM item, bool checkedOnly, bool disabledOnly) const {
  int n = 0;
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
    const XHTMLTREEDATA* rec = Record(child);
    const bool counts = disabledOnly ? !rec || !rec->bEnabled : !checkedOnly || GetCheck(child);
    n += (counts ? 1 : 0) + CountDescendants(child, checkedOnly, disabledOnly);
  }
  return n;
}

int CXHtmlTree::GetChildrenCheckedCount(HTREEITEM item) const {
  // No item means the first root, so with several roots the result covers just the first one's
  // branch.
  if (!item) item = GetRootItem();
  if (!m_bCheckBoxes || !item) return 0;
  if (m_bSmartCheck) {
    const XHTMLTREEDATA* rec = Record(item);
    return rec ? rec->nCheckedChildren : 0;
  }
  return CountDescendants(item, true, false);
}

int CXHtmlTree::GetChildrenCount(HTREEITEM item) const {
  if (!item) item = GetRootItem();
  if (!item) return 0;
  if (m_bSmartCheck) {
    const XHTMLTREEDATA* rec = Record(item);
    return rec ? rec->nChildren : 0;
  }
  return CountDescendants(item, false, false);
}

int CXHtmlTree::GetChildrenDisabledCount(HTREEITEM item) const {
  if (!item) item = GetRootItem();
  return item ? CountDescendants(item, false, true) : 0;
}

HTREEITEM CXHtmlTree::GetFirstCheckedItem() const {
  if (!m_bCheckBoxes) return nullptr;
  HTREEITEM item = GetRootItem();
  while (item && !GetCheck(item)) item = GetNextItem(item);
  return item;
}

HTREEITEM CXHtmlTree::GetNextCheckedItem(HTREEITEM item) const {
  if (!m_bCheckBoxes) return nullptr;
  for (item = GetNextItem(item); item && !GetCheck(item);) item = GetNextItem(item);
  return item;
}

HTREEITEM CXHtmlTree::GetPrevCheckedItem(HTREEITEM item) const {
  if (!m_bCheckBoxes) return nullptr;
  for (item = GetPrevItem(item); item && !GetCheck(item);) item = GetPrevItem(item);
  return item;
}
