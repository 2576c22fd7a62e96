// The list view control's messages: items, sub-items and columns, item
// states with their notifications, the mouse, keys and scrolling.
#include "platform/gui/controls/ListView.h"

#include <algorithm>
#include <utility>

#include "platform/gui/Cursor.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/MouseTracking.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/StyleChange.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/Controls.h"
#include "platform/gui/controls/ListViewState.h"

namespace {

int ItemCount(const listview::ListState& st) { return static_cast<int>(st.items.size()); }
bool Valid(const listview::ListState& st, int index) { return index >= 0 && index < ItemCount(st); }

// The list is looked up again after every notification: the parent may have destroyed it.
listview::ListState* ListStillAlive(HWND hwnd, const listview::ListState* before) {
  // The window is checked before its slot is read, and the pointer found there must be the one the
  // caller held, so a destroyed list or replaced state yields null. Callers store the answer back
  // into their own pointer and stop on null.
  if (!IsWindow(hwnd)) return nullptr;
  auto* st = reinterpret_cast<listview::ListState*>(GetWindowLongPtr(hwnd, 0));
  return st == before ? st : nullptr;
}

// Builds and sends one WM_NOTIFY and returns the parent's answer. Without a parent the answer is
// 0, which callers take as consent: a state change goes ahead and DeleteAll still announces each
// item. The state reference is used before the send; after it the list may be gone.
LRESULT NotifyListView(HWND hwnd, UINT code, int index, UINT newState = 0, UINT oldState = 0, UINT changed = 0,
                       POINT pt = {-1, -1}, int subItem = 0) {
  const listview::ListState& st = listview::State(hwnd);
  NMLISTVIEW nm{};
  nm.hdr = {hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
  nm.iItem = index;
  nm.iSubItem = subItem;
  nm.uNewState = newState;
  nm.uOldState = oldState;
  nm.uChanged = changed;
  nm.ptAction = pt;
  // Notifications about no item, such as a heading click with index -1, carry 0 as item data.
  nm.lParam = Valid(st, index) ? st.items[static_cast<size_t>(index)].param : 0;
  HWND parent = GetParent(hwnd);
  return parent ? SendMessage(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
}

// The parent's answer is dropped, since nothing here can be refused. An iItem of -1 is passed on
// as it is, so the parent also hears of clicks beside the items.
void NotifyActivate(HWND hwnd, UINT code, const LVHITTESTINFO& hit) {
  NMITEMACTIVATE nm{};
  nm.hdr = {hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
  nm.iItem = hit.iItem;
  nm.iSubItem = hit.iSubItem;
  nm.ptAction = hit.pt;
  // GetKeyState reports a held key in its high bit, which makes the value negative.
  nm.uKeyFlags = ((GetKeyState(VK_CONTROL) < 0) ? LVKF_CONTROL : 0) | ((GetKeyState(VK_SHIFT) < 0) ? LVKF_SHIFT : 0);
  if (HWND parent = GetParent(hwnd)) SendMessage(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// Declared early because SetItemState and ClearOthers call each other. The recursion ends after
// one level: ClearOthers only takes bits away, and SetItemState calls it only when a bit is
// gained.
bool SetItemState(HWND hwnd, int index, UINT state, UINT mask);

// Takes the bits away from every other item, each change notified.
bool ClearOthers(HWND hwnd, int index, UINT bits) {
  // State and count are fetched again for each step, because SetItemState lets the parent run code
  // that can change the list. An index of -1 matches no item, so the bits are then taken from the
  // whole list. The first refusal ends the loop, and items already changed stay changed.
  for (int i = 0; i < ItemCount(listview::State(hwnd)); ++i)
    if (i != index && (listview::State(hwnd).items[static_cast<size_t>(i)].state & bits))
      if (!SetItemState(hwnd, i, 0, bits) || !IsWindow(hwnd)) return false;
  return true;
}

// Changes the masked state bits of one item, asking the parent first and telling it afterwards.
// False means a bad index, a refusal, or a list or item that vanished on the way. True does not
// promise that the window outlived the last notification, so callers look the list up again before
// touching it.
bool SetItemState(HWND hwnd, int index, UINT state, UINT mask) {
  // Selection and focus are the state bits kept here; others in the caller's mask are ignored.
  mask &= LVIS_SELECTED | LVIS_FOCUSED;
  listview::ListState* st = &listview::State(hwnd);
  if (!Valid(*st, index)) return false;
  const UINT old = st->items[static_cast<size_t>(index)].state;
  // Bits outside the mask keep their value. With old = focused (1) and state = selected (2), a
  // mask of 2 gives 3, while a mask of 3 gives 2 and takes the focus away.
  const UINT wanted = (old & ~mask) | (state & mask);
  // An unchanged state succeeds without a notification, so selecting an item that is already
  // selected and focused tells the parent nothing.
  if (wanted == old) return true;
  if (NotifyListView(hwnd, LVN_ITEMCHANGING, index, wanted, old, LVIF_STATE)) return false;
  // The handler may have destroyed the list or deleted items, so both the list and the index are
  // checked again before use.
  if (!(st = ListStillAlive(hwnd, st)) || !Valid(*st, index)) return false;
  // One item has the focus, and a single-selection list one selected item.
  UINT exclusive = 0;
  // wanted & ~old leaves the bits being gained. Losing a bit never disturbs other items.
  if (wanted & ~old & LVIS_FOCUSED) exclusive |= LVIS_FOCUSED;
  if ((wanted & ~old & LVIS_SELECTED) && (ControlStyle(hwnd) & LVS_SINGLESEL)) exclusive |= LVIS_SELECTED;
  // The others give up the bit first, so two items do not hold the focus at once. If one of them
  // is refused, this item stays as it was.
  if (exclusive && !ClearOthers(hwnd, index, exclusive)) return false;
  if (!(st = ListStillAlive(hwnd, st)) || !Valid(*st, index)) return false;
  listview::Item& item = st->items[static_cast<size_t>(index)];
  // The state is read afresh, since handlers may have changed it since old was taken. The mask is
  // applied to the current value so that such changes to other bits survive, and the parent is
  // told the true previous state.
  const UINT before = item.state;
  item.state = (before & ~mask) | (state & mask);
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyListView(hwnd, LVN_ITEMCHANGED, index, item.state, before, LVIF_STATE);
  return true;
}

// Scrolls by the least amount that brings the item into view, sideways in list view and by lines
// otherwise. An item already in view leaves the position alone.
void EnsureItemVisible(HWND hwnd, listview::ListState& st, int index) {
  if (!Valid(st, index)) return;
  const listview::Grid grid = listview::GridOf(hwnd, st);
  if (grid.view == LVS_LIST) {
    RECT client;
    GetClientRect(hwnd, &client);
    // Division comes first and gives the item's column. With 10 items per column, cells 150 wide
    // and a client width of 400, item 37 is in column 3, so left is 450; from scrollX 0 its right
    // edge at 600 needs scrollX 200.
    const int left = index / grid.perLine * grid.cellWidth;
    if (left < st.scrollX) st.scrollX = left;
    if (left + grid.cellWidth > st.scrollX + client.right) st.scrollX = left + grid.cellWidth - client.right;
  } else {
    const int line = index / grid.perLine;
    if (line < st.top) st.top = line;
    if (line >= st.top + grid.pageLines) st.top = line - grid.pageLines + 1;
  }
  listview::UpdateScroll(hwnd, st);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// A click or a key on an item: it alone is selected, it has the focus and the mark.
void SelectOnly(HWND hwnd, int index) {
  listview::ListState* st = &listview::State(hwnd);
  // The old selection goes before the new one is set. Each step can be refused or can end the
  // list, and then the mark and the scroll position stay untouched.
  if (!ClearOthers(hwnd, index, LVIS_SELECTED) || !(st = ListStillAlive(hwnd, st))) return;
  if (!SetItemState(hwnd, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED)) return;
  if (!(st = ListStillAlive(hwnd, st))) return;
  st->mark = index;
  EnsureItemVisible(hwnd, *st, index);
}

// size counts characters including the terminator, so at most size - 1 are copied: "Report" into a
// buffer of 5 becomes "Repo" and answers 4. A null buffer or a size of 0 or less writes nothing.
int CopyText(const CString& text, LPTSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const int n = std::min(text.GetLength(), size - 1);
  std::copy_n(static_cast<LPCTSTR>(text), n, buffer);
  buffer[n] = 0;
  return n;
}

// subItem must not be negative; callers check this or pass 0. The texts grow on demand, so setting
// sub-item 3 on an item with one text makes four, with empty ones between. A null text stores an
// empty string.
void SetItemText(listview::Item& item, int subItem, LPCTSTR text) {
  if (subItem >= static_cast<int>(item.texts.size())) item.texts.resize(static_cast<size_t>(subItem) + 1);
  item.texts[static_cast<size_t>(subItem)] = text ? CString(text) : CString();
}

// Indexes at or after a changed position move with the items.
void Shift(int& index, int at, int by) {
  // When item 4 is deleted, an index of 4 becomes -1, 6 becomes 5 and 2 stays. The equality test
  // must come first, or the index would slide to a neighbour instead of being dropped. An index of
  // -1 is below any position and stays put.
  if (by < 0 && index == at) index = -1;
  else if (index >= at) index += by;
}

// Creates whole items only, so a sub-item other than 0 is refused; sub-item texts are set
// afterwards on the existing item.
int InsertItem(HWND hwnd, listview::ListState& st, const LVITEM* lv) {
  if (!lv || lv->iSubItem != 0) return -1;
  // Positions out of range are pulled in rather than refused: in a list of 5, asking for 99
  // appends at 5 and -3 inserts at 0. The caller learns the real place from the answer.
  const int index = std::clamp(lv->iItem, 0, ItemCount(st));
  listview::Item item;
  if (lv->mask & LVIF_TEXT) SetItemText(item, 0, lv->pszText);
  if (lv->mask & LVIF_PARAM) item.param = lv->lParam;
  if (lv->mask & LVIF_IMAGE) item.image = lv->iImage;
  // The initial state is stored directly, without LVN_ITEMCHANGING or LVN_ITEMCHANGED. Bits
  // missing from stateMask are dropped.
  if (lv->mask & LVIF_STATE) item.state = lv->state & lv->stateMask & (LVIS_SELECTED | LVIS_FOCUSED);
  st.items.insert(st.items.begin() + index, std::move(item));
  Shift(st.mark, index, 1);
  Shift(st.hot, index, 1);
  listview::UpdateScroll(hwnd, st);
  InvalidateRect(hwnd, nullptr, TRUE);
  // The notification comes last, when the list is complete again, and st is not used after it.
  NotifyListView(hwnd, LVN_INSERTITEM, index);
  return index;
}

bool DeleteItem(HWND hwnd, int index) {
  listview::ListState* st = &listview::State(hwnd);
  if (!Valid(*st, index)) return false;
  // The parent is told while the item still exists, so it can read the item and receives its data
  // in lParam, for instance to release what that data refers to.
  NotifyListView(hwnd, LVN_DELETEITEM, index);
  if (!(st = ListStillAlive(hwnd, st)) || !Valid(*st, index)) return false;
  // The label edit is tied to an index: an edit of this item is dropped, and one of a later item
  // follows it down by one place.
  if (st->editing == index) listview::DropLabelEdit(*st);
  else if (st->editing > index) --st->editing;
  st->items.erase(st->items.begin() + index);
  Shift(st->mark, index, -1);
  Shift(st->hot, index, -1);
  listview::UpdateScroll(hwnd, *st);
  InvalidateRect(hwnd, nullptr, TRUE);
  return true;
}

bool DeleteAll(HWND hwnd) {
  listview::ListState* st = &listview::State(hwnd);
  // A nonzero answer skips the notifications for single items, but the items are deleted all the
  // same.
  const bool quiet = NotifyListView(hwnd, LVN_DELETEALLITEMS, -1) != 0;
  // The list is looked up again before each round and the count read afresh, because a handler may
  // shorten or destroy it.
  for (int i = 0; !quiet && (st = ListStillAlive(hwnd, st)) && i < ItemCount(*st); ++i)
    NotifyListView(hwnd, LVN_DELETEITEM, i);
  if (!(st = ListStillAlive(hwnd, st))) return false;
  listview::DropLabelEdit(*st);
  st->items.clear();
  st->mark = st->hot = -1;
  st->top = 0;
  listview::UpdateScroll(hwnd, *st);
  InvalidateRect(hwnd, nullptr, TRUE);
  return true;
}

// Serves both reading and writing; the mask decides which fields take part, and the others are
// left alone on either side.
bool ItemMessage(HWND hwnd, listview::ListState& st, UINT message, LVITEM* lv) {
  if (!lv || !Valid(st, lv->iItem) || lv->iSubItem < 0) return false;
  listview::Item& item = st.items[static_cast<size_t>(lv->iItem)];
  if (message == LVM_GETITEM) {
    if (lv->mask & LVIF_TEXT) CopyText(item.Text(lv->iSubItem), lv->pszText, lv->cchTextMax);
    if (lv->mask & LVIF_PARAM) lv->lParam = item.param;
    if (lv->mask & LVIF_IMAGE) lv->iImage = item.image;
    if (lv->mask & LVIF_STATE) lv->state = item.state & lv->stateMask;
    return true;
  }
  if (lv->mask & LVIF_TEXT) SetItemText(item, lv->iSubItem, lv->pszText);
  if (lv->mask & LVIF_PARAM) item.param = lv->lParam;
  if (lv->mask & LVIF_IMAGE) item.image = lv->iImage;
  listview::UpdateScroll(hwnd, st);
  InvalidateRect(hwnd, nullptr, TRUE);
  // The state goes last because it notifies the parent, after which the item reference may no
  // longer hold. If the parent refuses, the answer is false although text, data and image have
  // already been stored.
  return !(lv->mask & LVIF_STATE) || SetItemState(hwnd, lv->iItem, lv->state, lv->stateMask);
}

int InsertColumn(HWND hwnd, listview::ListState& st, int where, const LVCOLUMN* lc) {
  if (!lc) return -1;
  const int index = std::clamp(where, 0, static_cast<int>(st.columns.size()));
  listview::Column column;
  // Without an explicit sub-item, the column takes the clamped index, not the requested one:
  // position 9 in a list of 2 columns shows sub-item 2.
  column.subItem = (lc->mask & LVCF_SUBITEM) ? lc->iSubItem : index;
  if (lc->mask & LVCF_TEXT) column.heading = lc->pszText ? CString(lc->pszText) : CString();
  if (lc->mask & LVCF_WIDTH) column.width = std::max(0, lc->cx);
  if (lc->mask & LVCF_FMT) column.fmt = lc->fmt;
  st.columns.insert(st.columns.begin() + index, std::move(column));
  listview::UpdateScroll(hwnd, st);
  InvalidateRect(hwnd, nullptr, TRUE);
  return index;
}

// Reading and changing share the index check. A column's sub-item is separate from its position,
// so it can be changed without moving the column.
bool ColumnMessage(HWND hwnd, listview::ListState& st, UINT message, int index, LVCOLUMN* lc) {
  if (!lc || index < 0 || index >= static_cast<int>(st.columns.size())) return false;
  listview::Column& column = st.columns[static_cast<size_t>(index)];
  if (message == LVM_GETCOLUMN) {
    if (lc->mask & LVCF_TEXT) CopyText(column.heading, lc->pszText, lc->cchTextMax);
    if (lc->mask & LVCF_WIDTH) lc->cx = column.width;
    if (lc->mask & LVCF_FMT) lc->fmt = column.fmt;
    if (lc->mask & LVCF_SUBITEM) lc->iSubItem = column.subItem;
    return true;
  }
  if (lc->mask & LVCF_TEXT) column.heading = lc->pszText ? CString(lc->pszText) : CString();
  if (lc->mask & LVCF_WIDTH) column.width = std::max(0, lc->cx);
  if (lc->mask & LVCF_FMT) column.fmt = lc->fmt;
  if (lc->mask & LVCF_SUBITEM) column.subItem = lc->iSubItem;
  listview::UpdateScroll(hwnd, st);
  InvalidateRect(hwnd, nullptr, TRUE);
  return true;
}

// The search starts after from, so -1 starts at item 0. An item must carry all the wanted bits;
// with no flags nothing is wanted and the next item matches. The answer is -1 when none is left.
int NextItem(const listview::ListState& st, int from, UINT flags) {
  const UINT wanted = (flags & LVNI_SELECTED ? LVIS_SELECTED : 0) | (flags & LVNI_FOCUSED ? LVIS_FOCUSED : 0);
  for (int i = std::max(0, from + 1); i < ItemCount(st); ++i)
    if ((st.items[static_cast<size_t>(i)].state & wanted) == wanted) return i;
  return -1;
}

bool ListItemRect(HWND hwnd, const listview::ListState& st, int index, int subItem, RECT* rect) {
  // Sub-item 0 is accepted even without columns, so items have a rectangle before the first column
  // is inserted.
  if (!rect || !Valid(st, index) || subItem < 0 || subItem >= std::max<int>(1, static_cast<int>(st.columns.size())))
    return false;
  const listview::Grid grid = listview::GridOf(hwnd, st);
  // The part wanted arrives in rect->left, so it has to be read before the rectangle is
  // overwritten. In report view, bounds of sub-item 0 mean the whole row; other requests give one
  // cell.
  if (grid.view == LVS_REPORT) {
    *rect = subItem == 0 && rect->left == LVIR_BOUNDS ? listview::RowRect(hwnd, st, index)
                                                      : listview::CellRect(hwnd, st, index, subItem);
    return true;
  }
  const listview::ItemParts parts = listview::PartsOf(hwnd, st, grid, index);
  // Outside report view the sub-item plays no part; the rectangle is cut from the item's icon and
  // label.
  switch (rect->left) {
    case LVIR_ICON: *rect = parts.icon; break;
    case LVIR_LABEL: *rect = parts.label; break;
    case LVIR_SELECTBOUNDS: UnionRect(rect, &parts.icon, &parts.label); break;
    default: *rect = parts.bounds; break;
  }
  return true;
}

void ScrollTo(HWND hwnd, listview::ListState& st, int top, int x) {
  const int oldTop = st.top;
  const int oldX = st.scrollX;
  st.top = top;
  st.scrollX = x;
  listview::UpdateScroll(hwnd, st);
  // The comparison follows UpdateScroll, so any adjustment it makes counts, and a scroll that ends
  // where it began causes no repaint.
  if (st.top != oldTop || st.scrollX != oldX) InvalidateRect(hwnd, nullptr, TRUE);
}

// Turns a scroll bar code into a new position. The result may lie outside the range, as a page up
// from 2 with a page of 10 gives -8; ScrollTo passes it through UpdateScroll. Codes without a
// case, such as SB_ENDSCROLL, keep the position.
int ScrollTarget(UINT code, int pos, int line, int page, int track, int end) {
  switch (code) {
    case SB_LINEUP: return pos - line;
    case SB_LINEDOWN: return pos + line;
    case SB_PAGEUP: return pos - page;
    case SB_PAGEDOWN: return pos + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return track;
    case SB_TOP: return 0;
    case SB_BOTTOM: return end;
    default: return pos;
  }
}

// The icon and list views: the arrows move through the cells, and stop at their ends.
void OnCellKey(HWND hwnd, listview::ListState& st, const listview::Grid& grid, UINT vk) {
  const int focus = NextItem(st, -1, LVNI_FOCUSED);
  // Items run down the columns in list view and along the rows in the icon views, so the two steps
  // swap. With 10 per line, focus 12 goes right to 22 and down to 13 in list view; with 4 per
  // line, focus 5 goes right to 6 and down to 9 in an icon view.
  const int across = grid.view == LVS_LIST ? grid.perLine : 1;
  const int down = grid.view == LVS_LIST ? 1 : grid.perLine;
  const int page = grid.perLine * grid.pageLines;
  int to = focus;
  switch (vk) {
    case VK_LEFT: to = focus - across; break;
    case VK_RIGHT: to = focus + across; break;
    case VK_UP: to = focus - down; break;
    case VK_DOWN: to = focus + down; break;
    case VK_PRIOR: to = std::max(0, focus - page); break;
    case VK_NEXT: to = std::min(ItemCount(st) - 1, focus + page); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = ItemCount(st) - 1; break;
    default: return;
  }
  // Without a focused item, any of these keys goes to the first one, whatever was computed above.
  if (focus < 0) to = 0;
  // An arrow step that leaves the list is dropped instead of clamped: down from 5 to 9 in a list
  // of 8 items changes nothing. The page keys were already limited above.
  if (Valid(st, to)) SelectOnly(hwnd, to);
}

void OnListKey(HWND hwnd, listview::ListState& st, UINT vk) {
  if (st.items.empty()) return;
  // The empty list has been ruled out, which the clamps here and in OnCellKey rely on, since their
  // upper bound is the count minus one.
  if (const listview::Grid grid = listview::GridOf(hwnd, st); grid.view != LVS_REPORT)
    return OnCellKey(hwnd, st, grid, vk);
  const int focus = NextItem(st, -1, LVNI_FOCUSED);
  const int page = listview::ItemsPerPage(hwnd, st);
  int to = focus;
  switch (vk) {
    case VK_UP: to = focus < 0 ? 0 : focus - 1; break;
    case VK_DOWN: to = focus + 1; break;
    // A page moves by one row less than it shows: with 10 rows, focus 12 goes to 3 or to 21.
    case VK_PRIOR: to = focus - page + 1; break;
    case VK_NEXT: to = focus + page - 1; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = ItemCount(st) - 1; break;
    default: return;
  }
  // Keys past either end stop at the first or last item, and the item reached is selected again
  // even if it already had the focus.
  SelectOnly(hwnd, std::clamp(to, 0, ItemCount(st) - 1));
}

void OnButtonDown(HWND hwnd, listview::ListState& st, UINT message, LPARAM lParam) {
  SetFocus(hwnd);
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // Headings are tested before items. A press there ends here whatever the button, and since
  // buttonDown is not set by it, it does not lead to a click notification.
  if (const int heading = listview::HeadingAt(hwnd, st, pt); heading >= 0) {
    if (message == WM_LBUTTONDOWN) NotifyListView(hwnd, LVN_COLUMNCLICK, -1, 0, 0, 0, pt, heading);
    return;
  }
  LVHITTESTINFO hit{pt};
  listview::HitTest(hwnd, st, hit);
  st.pressed = hit.iItem;
  st.buttonDown = true;
  listview::ListState* live = &st;
  if (hit.iItem < 0) {
    // Index -1 spares no item, so a press on empty space clears the selection; the focus stays
    // where it is.
    ClearOthers(hwnd, -1, LVIS_SELECTED);
  } else if (message == WM_LBUTTONDOWN && (GetKeyState(VK_CONTROL) < 0) && !(ControlStyle(hwnd) & LVS_SINGLESEL)) {
    // With Ctrl held, the item's own selection is toggled and the other items keep theirs, while
    // the focus moves here in either case. A single-selection list takes the plain path below.
    const bool selected = st.items[static_cast<size_t>(hit.iItem)].state & LVIS_SELECTED;
    if (SetItemState(hwnd, hit.iItem, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED) &&
        (live = ListStillAlive(hwnd, live)))
      live->mark = hit.iItem;
  } else {
    SelectOnly(hwnd, hit.iItem);
  }
  // Selecting notifies the parent, so the list is checked before the double click is reported. The
  // hit still describes the place pressed.
  if (message == WM_LBUTTONDBLCLK && (live = ListStillAlive(hwnd, live))) NotifyActivate(hwnd, NM_DBLCLK, hit);
}

void OnButtonUp(HWND hwnd, listview::ListState& st, UINT code, LPARAM lParam) {
  // A release counts as a click only after a press that this list recorded, so a button pressed
  // elsewhere and released here is ignored.
  if (!st.buttonDown) return;
  // Cleared before the notification, because the state may be gone once the parent has answered.
  st.buttonDown = false;
  LVHITTESTINFO hit{{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}};
  listview::HitTest(hwnd, st, hit);
  NotifyActivate(hwnd, code, hit);
}

// LVS_EX_TRACKSELECT: the item under the mouse is hot, and selected when the mouse rests on it.
void OnMouseMove(HWND hwnd, listview::ListState& st, LPARAM lParam) {
  if (!(st.exStyle & LVS_EX_TRACKSELECT)) return;
  LVHITTESTINFO hit{{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}};
  listview::HitTest(hwnd, st, hit);
  // Tracking is requested on each move, since Windows ends it once it has delivered the hover or
  // leave message. It comes before the early return below, so moves within one item keep it going
  // too.
  TRACKMOUSEEVENT track{sizeof track, TME_HOVER | TME_LEAVE, hwnd, HOVER_DEFAULT};
  TrackMouseEvent(&track);
  if (hit.iItem == st.hot) return;
  listview::ListState* live = &st;
  // A refusal leaves the previous hot item in place. Moving off the items asks nobody.
  if (hit.iItem >= 0 && NotifyListView(hwnd, LVN_HOTTRACK, hit.iItem, 0, 0, 0, hit.pt, hit.iSubItem)) return;
  if (!(live = ListStillAlive(hwnd, live))) return;
  // The handler may have deleted items, so the index is checked again before it is stored.
  live->hot = Valid(*live, hit.iItem) ? hit.iItem : -1;
  InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // Where no state comes back, result is the whole answer. The pointer is good until the parent is
  // notified; cases that go on using the state after that look it up again.
  listview::ListState* st = ControlState<listview::ListState>(hwnd, message, wParam, lParam, result);
  if (!st) return result;
  switch (message) {
    case LVM_GETITEMCOUNT: return ItemCount(*st);
    case LVM_GETIMAGELIST:
      // wParam is unsigned, so one comparison keeps the index within the two slots.
      return wParam <= LVSIL_SMALL ? reinterpret_cast<LRESULT>(st->images[wParam]) : 0;
    case LVM_SETIMAGELIST: {
      if (wParam > LVSIL_SMALL) return 0;
      // The replaced image list is handed back to the caller and not destroyed here.
      HIMAGELIST previous = std::exchange(st->images[wParam], reinterpret_cast<HIMAGELIST>(lParam));
      listview::UpdateScroll(hwnd, *st);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(previous);
    }
    case LVM_EDITLABELW:
      if (static_cast<int>(wParam) < 0) {
        listview::EndLabelEdit(hwnd, *st, true);
        return 0;
      }
      return reinterpret_cast<LRESULT>(listview::BeginLabelEdit(hwnd, *st, static_cast<int>(wParam)));
    case LVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(st->edit);
    case LVM_INSERTITEM: return InsertItem(hwnd, *st, reinterpret_cast<const LVITEM*>(lParam));
    case LVM_DELETEITEM: return DeleteItem(hwnd, static_cast<int>(wParam));
    case LVM_DELETEALLITEMS: return DeleteAll(hwnd);
    case LVM_GETITEM:
    case LVM_SETITEM: return ItemMessage(hwnd, *st, message, reinterpret_cast<LVITEM*>(lParam));
    case LVM_GETITEMTEXT:
    case LVM_SETITEMTEXT: {
      auto* lv = reinterpret_cast<LVITEM*>(lParam);
      const int index = static_cast<int>(wParam);
      if (!lv || !Valid(*st, index) || lv->iSubItem < 0) return message == LVM_SETITEMTEXT ? FALSE : 0;
      listview::Item& item = st->items[static_cast<size_t>(index)];
      if (message == LVM_GETITEMTEXT) return CopyText(item.Text(lv->iSubItem), lv->pszText, lv->cchTextMax);
      SetItemText(item, lv->iSubItem, lv->pszText);
      listview::UpdateScroll(hwnd, *st);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LVM_SETITEMSTATE: {
      const auto* lv = reinterpret_cast<const LVITEM*>(lParam);
      if (!lv) return FALSE;
      const int index = static_cast<int>(wParam);
      // Index -1 addresses all items. A refusal for one item does not stop the others, and the
      // answer is TRUE regardless.
      if (index != -1) return SetItemState(hwnd, index, lv->state, lv->stateMask);
      const LVITEM copy = *lv;  // the parent may free it while it hears of the changes
      for (int i = 0; IsWindow(hwnd) && i < ItemCount(listview::State(hwnd)); ++i)
        SetItemState(hwnd, i, copy.state, copy.stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE:
      return Valid(*st, static_cast<int>(wParam)) ? st->items[wParam].state & static_cast<UINT>(lParam) : 0;
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(st->items.begin(), st->items.end(),
                           [](const listview::Item& i) { return i.state & LVIS_SELECTED; });
    case LVM_GETNEXTITEM: return NextItem(*st, static_cast<int>(wParam), static_cast<UINT>(LOWORD(lParam)));
    case LVM_INSERTCOLUMN:
      return InsertColumn(hwnd, *st, static_cast<int>(wParam), reinterpret_cast<const LVCOLUMN*>(lParam));
    case LVM_GETCOLUMN:
    case LVM_SETCOLUMN:
      return ColumnMessage(hwnd, *st, message, static_cast<int>(wParam), reinterpret_cast<LVCOLUMN*>(lParam));
    case LVM_DELETECOLUMN: {
      const int index = static_cast<int>(wParam);
      if (index < 0 || index >= static_cast<int>(st->columns.size())) return FALSE;
      st->columns.erase(st->columns.begin() + index);
      listview::UpdateScroll(hwnd, *st);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH: {
      // As an unsigned value, a negative column turns into a huge one and fails the same bound
      // check.
      const auto index = static_cast<size_t>(wParam);
      return index < st->columns.size() ? st->columns[index].width : 0;
    }
    case LVM_SETCOLUMNWIDTH: {
      const int index = static_cast<int>(wParam);
      LVCOLUMN lc;
      lc.mask = LVCF_WIDTH;
      // The low word is read as signed so that the special widths survive: 0xFFFF becomes -1,
      // LVSCW_AUTOSIZE. The fitted width has to replace it before ColumnMessage, which turns
      // negative widths into 0.
      lc.cx = static_cast<int16_t>(LOWORD(lParam));
      if ((lc.cx == LVSCW_AUTOSIZE || lc.cx == LVSCW_AUTOSIZE_USEHEADER) && index >= 0 &&
          index < static_cast<int>(st->columns.size()))
        lc.cx = listview::FittingColumnWidth(hwnd, *st, index, lc.cx == LVSCW_AUTOSIZE_USEHEADER);
      return ColumnMessage(hwnd, *st, LVM_SETCOLUMN, index, &lc);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return st->exStyle;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD old = st->exStyle;
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : ~0U;
      // Old bits outside the mask stay. With old 0x21, mask 0x08 and new bits 0x28, the result is
      // 0x29; the 0x20 in the new bits is ignored.
      st->exStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
      // Without tracking nothing would move or clear the hot item from the mouse, so it is dropped
      // at once.
      if (!(st->exStyle & LVS_EX_TRACKSELECT)) st->hot = -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case LVM_GETBKCOLOR: return st->bkColor;
    case LVM_SETBKCOLOR:
      st->bkColor = static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_GETTEXTCOLOR: return st->textColor;
    case LVM_SETTEXTCOLOR:
      st->textColor = static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_GETTOPINDEX: {
      // The icon views answer 0, as the desktop's do.
      const listview::Grid grid = listview::GridOf(hwnd, *st);
      if (grid.view == LVS_REPORT) return st->top;
      // Dividing first rounds down to a whole column: scrollX 320 with cells 150 wide is column 2,
      // and with 10 items per column the answer is 20.
      return grid.view == LVS_LIST ? st->scrollX / grid.cellWidth * grid.perLine : 0;
    }
    case LVM_GETCOUNTPERPAGE: {
      const listview::Grid grid = listview::GridOf(hwnd, *st);
      return grid.view == LVS_REPORT ? grid.pageLines : grid.perLine * grid.pageLines;
    }
    case LVM_ENSUREVISIBLE:
      EnsureItemVisible(hwnd, *st, static_cast<int>(wParam));
      return Valid(*st, static_cast<int>(wParam));
    case LVM_GETITEMRECT:
      return ListItemRect(hwnd, *st, static_cast<int>(wParam), 0, reinterpret_cast<RECT*>(lParam));
    case LVM_GETSUBITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      // The sub-item is passed by value, so it has been read from top before the same rectangle
      // receives the answer.
      return rect && ListItemRect(hwnd, *st, static_cast<int>(wParam), rect->top, rect);
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (!info) return -1;
      listview::HitTest(hwnd, *st, *info);
      // The plain hit test reports no column, although the shared test may have found one.
      if (message == LVM_HITTEST) info->iSubItem = 0;
      return info->iItem;
    }
    case LVM_GETHOTITEM: return st->hot;
    case LVM_SETHOTITEM: {
      const int old = st->hot;
      st->hot = Valid(*st, static_cast<int>(wParam)) ? static_cast<int>(wParam) : -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case LVM_GETSELECTIONMARK: return st->mark;
    case LVM_SETSELECTIONMARK: {
      const int old = st->mark;
      st->mark = Valid(*st, static_cast<int>(lParam)) ? static_cast<int>(lParam) : -1;
      return old;
    }
    case WM_SETFONT:
      st->font = reinterpret_cast<HFONT>(wParam);
      listview::UpdateScroll(hwnd, *st);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st->font);
    case WM_SIZE: listview::UpdateScroll(hwnd, *st); return 0;
    case WM_STYLECHANGED: {
      // Another view starts at its beginning; an edit in progress ends as when the focus leaves it.
      const auto* change = reinterpret_cast<const STYLESTRUCT*>(lParam);
      // The XOR leaves the bits that changed. Report (1) to list (3) leaves 2 and resets the view;
      // a change of LVS_SINGLESEL alone (4) falls outside the type mask and is ignored.
      if (wParam != static_cast<WPARAM>(GWL_STYLE) || !((change->styleOld ^ change->styleNew) & LVS_TYPEMASK)) return 0;
      listview::EndLabelEdit(hwnd, *st, false);
      // Ending the edit can reach the parent, so the list is looked up again before its scroll
      // position is reset.
      if (!(st = ListStillAlive(hwnd, st))) return 0;
      st->top = st->scrollX = 0;
      listview::UpdateScroll(hwnd, *st);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_PAINT: return PaintControl(hwnd, listview::PaintList);
    // Reports the background as erased, so DefWindowProc does not fill it before painting, which
    // would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    // In a dialog this brings the arrow keys to the list instead of moving between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: OnListKey(hwnd, *st, static_cast<UINT>(wParam)); return 0;
    case WM_VSCROLL: {
      const listview::Grid grid = listview::GridOf(hwnd, *st);
      // The thumb position comes from the window's scroll values, because the message itself has
      // room for only 16 bits of it.
      const int track = WindowScrollValues(hwnd, SB_VERT).trackPos;
      ScrollTo(hwnd, *st, ScrollTarget(LOWORD(wParam), st->top, 1, grid.pageLines, track, grid.lines), st->scrollX);
      return 0;
    }
    case WM_HSCROLL: {
      const listview::Grid grid = listview::GridOf(hwnd, *st);
      RECT client;
      GetClientRect(hwnd, &client);
      const int track = WindowScrollValues(hwnd, SB_HORZ).trackPos;
      const bool columns = grid.view == LVS_LIST;
      ScrollTo(hwnd, *st, st->top,
               ScrollTarget(LOWORD(wParam), st->scrollX, columns ? grid.cellWidth : 20, client.right, track,
                            columns ? grid.lines * grid.cellWidth : listview::TotalWidth(*st)));
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // The high word is signed: positive when the wheel turns away from the user, which scrolls
      // towards the start.
      const int delta = static_cast<int16_t>(HIWORD(wParam));
      const listview::Grid grid = listview::GridOf(hwnd, *st);
      if (grid.view == LVS_LIST) ScrollTo(hwnd, *st, 0, st->scrollX - delta * grid.cellWidth / 120);
      else ScrollTo(hwnd, *st, st->top - 3 * delta / 120, st->scrollX);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: OnButtonDown(hwnd, *st, message, lParam); return 0;
    case WM_LBUTTONUP: OnButtonUp(hwnd, *st, NM_CLICK, lParam); return 0;
    case WM_RBUTTONUP: OnButtonUp(hwnd, *st, NM_RCLICK, lParam); return 0;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, *st, lParam); return 0;
    case WM_MOUSEHOVER:
      // The hot index can be -1 or out of date by the time the mouse rests, hence the check before
      // selecting.
      if ((st->exStyle & LVS_EX_TRACKSELECT) && Valid(*st, st->hot)) SelectOnly(hwnd, st->hot);
      return 0;
    case WM_MOUSELEAVE:
      if (st->hot >= 0) InvalidateRect(hwnd, nullptr, TRUE);
      st->hot = -1;
      return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

// CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive at all. The extra window bytes hold one
// pointer, the slot at offset 0 that ListStillAlive reads.
WNDCLASSEX ListViewClass() {
  return ControlClass(u"SysListView32", ListViewProc, CS_DBLCLKS, static_cast<int>(sizeof(LONG_PTR)), IDC_ARROW);
}
