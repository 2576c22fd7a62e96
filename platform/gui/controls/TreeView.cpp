// The tree view control. Items live in an owned tree; the rows shown are the
// expanded part of it, flattened once after each change.
#include "platform/gui/controls/TreeView.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gui/Cursor.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/StyleChange.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/Window.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/Controls.h"
#include "platform/gui/controls/TreeViewState.h"
#include "platform/gui/gdi/FrameControl.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"

namespace {

// Bits that TVM_SETITEM and insertion store as they are given. TVIS_SELECTED
// follows the caret, and a multi-selecting owner may set it on other items
// or take it from the caret item.
constexpr UINT kStoredState = TVIS_SELECTED | TVIS_DROPHILITED | TVIS_BOLD | TVIS_STATEIMAGEMASK;

// The caret moves, and the selected state with it.
void MoveCaret(treeview::TreeState& st, treeview::Item* item) {
  // The old caret loses its bit before the new one gains it, so passing the current caret again
  // leaves it selected, and passing null just clears the selection. This writes through
  // st.selected, which is why DeleteTreeItem resets that pointer when the caret's item goes.
  if (st.selected) st.selected->state &= ~TVIS_SELECTED;
  st.selected = item;
  if (item) item->state |= TVIS_SELECTED;
}

// The index sits in bits 12 to 15 of the state, so 0x2000 gives 2. Index 0 means the item has no
// state image.
UINT StateImageIndex(const treeview::Item* item) { return (item->state & TVIS_STATEIMAGEMASK) >> 12; }

// A missing list, or one that can't tell its size, counts as zero width, so layout can add the
// result without a test.
int ImageWidth(HIMAGELIST list) {
  int cx = 0;
  int cy = 0;
  return list && ImageList_GetIconSize(list, &cx, &cy) ? cx : 0;
}


// Rebuilds the cached row list only when rowsDirty is set, so code that changes the tree or an
// expanded flag must set it first. The reference is to st.rows itself, and a later rebuild changes
// its contents under the caller.
std::vector<treeview::Item*>& Rows(treeview::TreeState& st) {
  if (!st.rowsDirty) return st.rows;
  st.rows.clear();
  std::vector<treeview::Item*> stack;
  // Children go on the stack last to first, so they come off in display order. With roots A and B,
  // and A expanded over A1 and A2, the rows come out as A, A1, A2, B.
  for (auto it = st.root.children.rbegin(); it != st.root.children.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    treeview::Item* item = stack.back();
    stack.pop_back();
    st.rows.push_back(item);
    if (item->expanded)
      for (auto it = item->children.rbegin(); it != item->children.rend(); ++it) stack.push_back(it->get());
  }
  st.rowsDirty = false;
  return st.rows;
}

// A linear search, giving -1 for an item that lies under a collapsed ancestor and so has no row.
int RowOf(treeview::TreeState& st, const treeview::Item* item) {
  const auto& rows = Rows(st);
  const auto found = std::find(rows.begin(), rows.end(), item);
  return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

int TreeItemHeight(HWND hwnd, const treeview::TreeState& st) {
  // A height set by the owner wins; 0 means the height is worked out from the font and the image
  // lists on each call.
  if (st.itemHeight > 0) return st.itemHeight;
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(st.font));
  SIZE size{};
  GetTextExtentPoint32(dc, u"M", 1, &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  // For example, text 13 pixels high gives 16, a 16-pixel image raises that to 17, and 17 is
  // returned. The result is never below 16, so callers may divide by it.
  int height = size.cy + 3;
  int cx = 0;
  int cy = 0;
  for (HIMAGELIST list : {st.images, st.stateImages})
    if (list && ImageList_GetIconSize(list, &cx, &cy)) height = std::max(height, cy + 1);
  return std::max(height, 16);
}

// Counts only rows that fit completely, and at least one, so that paging and scrolling still work
// in a client area lower than a row.
int VisibleRows(HWND hwnd, const treeview::TreeState& st) {
  RECT client;
  GetClientRect(hwnd, &client);
  return std::max<int>(1, (client.bottom - client.top) / TreeItemHeight(hwnd, st));
}

// Brings st.top back into range and then passes the rows to the scroll bar. Callers may therefore
// put any value into st.top and rely on this function to limit it.
void UpdateTreeScroll(HWND hwnd, treeview::TreeState& st) {
  st.scrollDirty = false;
  const int rows = static_cast<int>(Rows(st).size());
  const int page = VisibleRows(hwnd, st);
  // With 10 rows and a page of 4, top can be at most 6. With 3 rows the inner minimum is negative
  // and the outer maximum makes it 0.
  st.top = std::max(0, std::min(st.top, rows - page));
  // With no bar showing and all rows fitting there is nothing to tell. When the bar is showing the
  // call still goes on, so that it learns that the rows now fit.
  if (!(GetWindowLongPtr(hwnd, GWL_STYLE) & WS_VSCROLL) && rows <= page) return;
  // The range is inclusive, hence rows - 1. For 10 rows and a page of 4 the bar's last position is
  // 9 - 4 + 1 = 6, the same limit as the one on st.top.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, rows - 1), static_cast<UINT>(page), st.top, 0};
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

// The immediate way to announce a change of rows or of their measures: mark, measure, repaint.
// InsertTreeItem puts the scroll bar off instead, because flattening the tree once for each new
// item would be costly.
void RowsChanged(HWND hwnd, treeview::TreeState& st) {
  st.rowsDirty = true;
  UpdateTreeScroll(hwnd, st);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Where the parts of a row lie: the button's, the state image's and the
// image's left, the label's rectangle.
struct RowLayout {
  // Negative for root items without TVS_LINESATROOT; painting and hit testing take that to mean
  // that the row has no room for a button or line.
  int button;
  int stateImage;
  int image;
  RECT label;
};

// The one source of row geometry for painting, hit testing and item rectangles, so the three
// agree. The row is passed in because finding it takes a search; it is an index into all rows, not
// one counted from the top of the window.
RowLayout LayoutRow(HWND hwnd, treeview::TreeState& st, const treeview::Item* item, int row) {
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
  const int height = TreeItemHeight(hwnd, st);
  // With TVS_LINESATROOT the whole tree shifts one indent to the right. At an indent of 20, a
  // level 1 item has depth 2, its button column at 20 and its state image at 40; without the style
  // these are 0 and 20.
  const int depth = item->level + ((style & TVS_LINESATROOT) ? 1 : 0);
  RowLayout layout{};
  layout.button = (depth - 1) * st.indent;
  layout.stateImage = depth * st.indent;
  layout.image = layout.stateImage + ImageWidth(st.stateImages);
  // A normal image list brings 3 pixels of space between the image and the label.
  const int imageWidth = st.images ? ImageWidth(st.images) + 3 : 0;
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(st.font));
  SIZE size{};
  GetTextExtentPoint32(dc, item->text, item->text.GetLength(), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  // Relative to the first shown row, so rows scrolled off above get a negative position.
  const int y = (row - st.top) * height;
  // The 4 extra pixels are the label's side margins; PaintRow moves the text in by 2 of them.
  layout.label = RECT{layout.image + imageWidth, y, layout.image + imageWidth + size.cx + 4, y + height};
  return layout;
}

// Sends a WM_NOTIFY about one or two items to the parent and returns its answer. The parent may
// run any code in the meantime, so callers must check their window and items again before using
// them.
LRESULT NotifyTree(HWND hwnd, UINT code, UINT action, const treeview::Item* oldItem, const treeview::Item* newItem) {
  NMTREEVIEW nm{};
  nm.hdr = {hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
  nm.action = action;
  const auto fill = [](TVITEM& tv, const treeview::Item* item) {
    // A null item leaves its half of the structure zeroed, mask included, so the parent can tell
    // that there is no old or new item.
    if (!item) return;
    tv.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tv.hItem = treeview::Handle(item);
    tv.lParam = item->param;
    // The expanded flag is kept apart from the state bits and joined to them only when the state
    // is handed out.
    tv.state = item->state | (item->expanded ? TVIS_EXPANDED : 0);
    tv.iImage = item->image;
    tv.iSelectedImage = item->selectedImage;
  };
  fill(nm.itemOld, oldItem);
  fill(nm.itemNew, newItem);
  nm.ptDrag = CursorPosition();
  HWND parent = GetParent(hwnd);
  // Without a parent the answer is 0, which the callers take as consent.
  return parent ? SendMessage(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
}

// Expands, collapses or toggles an item. True means that the item is now in the state asked for;
// an item without children, a null item and a refusal by the parent all give false.
bool Expand(HWND hwnd, treeview::TreeState& st, treeview::Item* item, UINT code, bool notify) {
  if (!item || item->children.empty()) return false;
  // TVE_COLLAPSE is 1, TVE_EXPAND is 2 and TVE_TOGGLE is 3, so the mask keeps the action and drops
  // further flags.
  code &= TVE_TOGGLE;
  const bool expand = code == TVE_TOGGLE ? !item->expanded : code == TVE_EXPAND;
  // An item that is already as asked counts as success, without notifications or a repaint. A
  // toggle never ends here, since it always asks for the opposite state.
  if (code == 0 || expand == item->expanded) return code != 0 && code != TVE_TOGGLE;
  const UINT action = expand ? TVE_EXPAND : TVE_COLLAPSE;
  // A nonzero answer to TVN_ITEMEXPANDING forbids the change, so this has to come before the flag
  // is touched.
  if (notify && NotifyTree(hwnd, TVN_ITEMEXPANDING, action, nullptr, item)) return false;
  // The parent may have deleted the item while it had its say.
  if (!IsWindow(hwnd) || !treeview::Find(st, treeview::Handle(item))) return false;
  item->expanded = expand;
  // A caret inside the collapsed branch would have no row left, so it moves up to the collapsed
  // item. This goes through MoveCaret directly and sends no selection notifications.
  if (!expand && st.selected)
    for (const treeview::Item* p = st.selected->parent; p; p = p->parent)
      if (p == item) MoveCaret(st, item);
  RowsChanged(hwnd, st);
  if (notify) NotifyTree(hwnd, TVN_ITEMEXPANDED, action, nullptr, item);
  return true;
}

// Moves the caret with the parent's consent: TVN_SELCHANGING may refuse, then the state changes,
// then TVN_SELCHANGED reports it. A null item clears the selection in the same way.
bool SelectTreeItem(HWND hwnd, treeview::TreeState& st, treeview::Item* item, UINT action) {
  if (item == st.selected) {
    // Selecting the caret again shows it selected, should an owner have taken the state away.
    if (item && !(item->state & TVIS_SELECTED)) {
      item->state |= TVIS_SELECTED;
      InvalidateRect(hwnd, nullptr, TRUE);
    }
    return true;
  }
  treeview::Item* old = st.selected;
  if (NotifyTree(hwnd, TVN_SELCHANGING, action, old, item)) return false;
  // The parent may have deleted either item while it had its say.
  if (!IsWindow(hwnd) || (item && !treeview::Find(st, treeview::Handle(item)))) return false;
  // Read again because the parent may have moved the caret or deleted its item, which would leave
  // the earlier pointer out of date for MoveCaret's neighbours and for the second notification.
  old = st.selected;
  MoveCaret(st, item);
  // This may expand collapsed ancestors, so selecting a hidden item can change the rows as well as
  // the scroll position.
  if (item) treeview::EnsureVisible(hwnd, st, item);
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyTree(hwnd, TVN_SELCHANGED, action, old, item);
  return true;
}

// Builds an item from the fields its mask names, links it among its siblings and returns its
// handle. A null structure or an unknown parent handle gives null and leaves the tree alone.
HTREEITEM InsertTreeItem(HWND hwnd, treeview::TreeState& st, const TVINSERTSTRUCT* ins) {
  if (!ins) return nullptr;
  treeview::Item* parent =
      ins->hParent == nullptr || ins->hParent == TVI_ROOT ? &st.root : treeview::Find(st, ins->hParent);
  if (!parent) return nullptr;
  auto item = std::make_unique<treeview::Item>();
  const TVITEM& tv = ins->item;
  if ((tv.mask & TVIF_TEXT) && tv.pszText) item->text = tv.pszText;
  if (tv.mask & TVIF_IMAGE) item->image = tv.iImage;
  if (tv.mask & TVIF_SELECTEDIMAGE) item->selectedImage = tv.iSelectedImage;
  if (tv.mask & TVIF_PARAM) item->param = tv.lParam;
  if (tv.mask & TVIF_STATE) {
    // Expansion may be set before the item has any children; they will then show as soon as they
    // are inserted.
    if (tv.stateMask & TVIS_EXPANDED) item->expanded = tv.state & TVIS_EXPANDED;
    item->state = tv.state & tv.stateMask & kStoredState;
  }
  // With check boxes an item starts at image 1, the unchecked box, unless the caller chose an
  // index of its own.
  if ((GetWindowLongPtr(hwnd, GWL_STYLE) & TVS_CHECKBOXES) && StateImageIndex(item.get()) == 0)
    item->state |= INDEXTOSTATEIMAGEMASK(1);
  item->parent = parent;
  // Items directly under the hidden root are level 0, and the level is fixed here for the item's
  // lifetime.
  item->level = parent == &st.root ? 0 : parent->level + 1;
  auto& siblings = parent->children;
  auto where = siblings.end();
  if (ins->hInsertAfter == TVI_FIRST) {
    where = siblings.begin();
  } else if (ins->hInsertAfter != TVI_LAST && ins->hInsertAfter) {
    // A handle that is unknown, or that belongs to another parent's child, isn't found among the
    // siblings, and the new item then goes to the end as with TVI_LAST.
    const treeview::Item* after = treeview::Find(st, ins->hInsertAfter);
    const auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == after; });
    if (found != siblings.end()) where = found + 1;
  }
  // Taken before the move, which empties the unique_ptr. The item itself stays at the same address
  // when the sibling vector grows, so this pointer can serve as its handle.
  treeview::Item* raw = item.get();
  siblings.insert(where, std::move(item));
  // From here on Find accepts the handle; leaving this out would make the item unreachable by
  // messages.
  st.live.insert(raw);
  // A new item under a collapsed parent changes no row.
  bool shown = true;
  // The item has a row only if all its ancestors up to the root are expanded.
  for (const treeview::Item* p = parent; p != &st.root; p = p->parent) shown = shown && p->expanded;
  if (shown) {
    // The scroll bar follows at the next paint, so filling a tree stays linear.
    st.rowsDirty = true;
    st.scrollDirty = true;
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  return treeview::Handle(raw);
}

// Deletes an item with everything below it; TVI_ROOT or a null handle empties the whole tree.
// Handles and pointers to the branch are cleared first, and only then is the memory freed.
bool DeleteTreeItem(HWND hwnd, treeview::TreeState& st, HTREEITEM handle) {
  treeview::Item* item = handle == TVI_ROOT || handle == nullptr ? &st.root : treeview::Find(st, handle);
  if (!item) return false;
  // Walks the branch while it is still intact, since the sibling erase further down destroys the
  // children along with their parent.
  std::vector<treeview::Item*> stack{item};
  bool selectedGone = false;
  while (!stack.empty()) {
    treeview::Item* doomed = stack.back();
    stack.pop_back();
    selectedGone = selectedGone || doomed == st.selected;
    // Label editing, the insert mark and the tip each remember an item, so each has to let go of
    // it before it is destroyed. A new pointer to an item in the state needs the same treatment
    // here.
    treeview::DropLabelEdit(st, doomed);
    if (st.insertMark == doomed) st.insertMark = nullptr;
    if (st.tipItem == doomed) st.tipItem = nullptr;
    st.live.erase(doomed);
    for (auto& child : doomed->children) stack.push_back(child.get());
  }
  if (selectedGone) st.selected = nullptr;
  if (item == &st.root) {
    // The root is a member of the state and stays; only its children go.
    st.root.children.clear();
  } else {
    auto& siblings = item->parent->children;
    siblings.erase(std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == item; }));
  }
  RowsChanged(hwnd, st);
  return true;
}

// Answers the relations of TVM_GETNEXTITEM. The first switch takes those that work without a valid
// item, the second those that start from one.
HTREEITEM Next(treeview::TreeState& st, UINT code, HTREEITEM handle) {
  treeview::Item* item = treeview::Find(st, handle);
  const auto sibling = [](const treeview::Item* of, int step) -> treeview::Item* {
    const auto& list = of->parent->children;
    const auto at = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.get() == of; });
    // The step can lead to -1 or to one past the end, and both give null: the first sibling has no
    // previous one and the last has no next one.
    const auto index = (at - list.begin()) + step;
    return index >= 0 && index < static_cast<long>(list.size()) ? list[static_cast<size_t>(index)].get() : nullptr;
  };
  const auto& rows = Rows(st);
  switch (code) {
    case TVGN_ROOT:
      return st.root.children.empty() ? nullptr : treeview::Handle(st.root.children.front().get());
    case TVGN_CARET:
      return treeview::Handle(st.selected);
    case TVGN_FIRSTVISIBLE:
      return st.top < static_cast<int>(rows.size()) ? treeview::Handle(rows[static_cast<size_t>(st.top)]) : nullptr;
    case TVGN_CHILD:
      // For the root the first child is the first top-level item, so a null handle or TVI_ROOT is
      // accepted here although Find knows neither.
      if (handle == nullptr || handle == TVI_ROOT) item = &st.root;
      return item && !item->children.empty() ? treeview::Handle(item->children.front().get()) : nullptr;
    default:
      break;
  }
  if (!item) return nullptr;
  switch (code) {
    case TVGN_NEXT:
      return treeview::Handle(sibling(item, 1));
    case TVGN_PREVIOUS:
      return treeview::Handle(sibling(item, -1));
    case TVGN_PARENT:
      // The hidden root is never handed out; a top-level item has no parent as far as the caller
      // can see.
      return item->parent == &st.root ? nullptr : treeview::Handle(item->parent);
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      // An item in a collapsed branch has position -1 and gets no visible neighbour, even though
      // -1 + 1 would be a valid row.
      const int at = RowOf(st, item);
      const int row = at + (code == TVGN_NEXTVISIBLE ? 1 : -1);
      return at >= 0 && row >= 0 && row < static_cast<int>(rows.size())
                 ? treeview::Handle(rows[static_cast<size_t>(row)])
                 : nullptr;
    }
    default:
      return nullptr;
  }
}

// Fills in the flags and the item for a client point. The item stays null outside the client area
// and below the last row.
void HitTestTree(HWND hwnd, treeview::TreeState& st, TVHITTESTINFO* info) {
  info->flags = 0;
  info->hItem = nullptr;
  RECT client;
  GetClientRect(hwnd, &client);
  const POINT pt = info->pt;
  // Outside the client area the flags may combine, such as left and above, and no item is looked
  // for.
  if (pt.x < client.left) info->flags |= TVHT_TOLEFT;
  if (pt.x >= client.right) info->flags |= TVHT_TORIGHT;
  if (pt.y < client.top) info->flags |= TVHT_ABOVE;
  if (pt.y >= client.bottom) info->flags |= TVHT_BELOW;
  if (info->flags) return;
  // With top 3, a row height of 16 and y at 40, this is 3 + 2 = row 5. The point can't be above
  // the client area here, so the division never sees a negative number.
  const int row = st.top + pt.y / TreeItemHeight(hwnd, st);
  const auto& rows = Rows(st);
  if (row >= static_cast<int>(rows.size())) {
    info->flags = TVHT_NOWHERE;
    return;
  }
  treeview::Item* item = rows[static_cast<size_t>(row)];
  const RowLayout layout = LayoutRow(hwnd, st, item, row);
  info->hItem = treeview::Handle(item);
  const bool buttons = GetWindowLongPtr(hwnd, GWL_STYLE) & TVS_HASBUTTONS;
  // The parts are tested from the right, so a branch that is reached already knows that the point
  // lies left of the ones before it.
  if (pt.x >= layout.label.right)
    info->flags = TVHT_ONITEMRIGHT;
  else if (pt.x >= layout.label.left)
    info->flags = TVHT_ONITEMLABEL;
  else if (pt.x >= layout.image)
    info->flags = TVHT_ONITEMICON;
  else if (pt.x >= layout.stateImage && StateImageIndex(item) > 0)
    info->flags = TVHT_ONITEMSTATEICON;
  else if (buttons && !item->children.empty() && layout.button >= 0 && pt.x >= layout.button)
    info->flags = TVHT_ONITEMBUTTON;
  else
    info->flags = TVHT_ONITEMINDENT;
}

}  // namespace

namespace treeview {

// A handle is the item's address. It is only compared with the set of live items and not read
// through, so null, TVI_ROOT or the handle of a deleted item gives null.
Item* Find(TreeState& st, HTREEITEM handle) {
  auto* item = reinterpret_cast<Item*>(handle);
  return st.live.count(item) ? item : nullptr;
}

// Returns false and leaves the rectangle untouched when the item has no row. The rectangle may
// still lie outside the window, as scrolling isn't considered.
bool LabelRect(HWND hwnd, TreeState& st, const Item* item, RECT& label) {
  const int row = RowOf(st, item);
  if (row < 0) return false;
  label = LayoutRow(hwnd, st, item, row).label;
  return true;
}

void EnsureVisible(HWND hwnd, TreeState& st, Item* item) {
  // Opens every collapsed ancestor without asking or telling the parent. The rows must be marked
  // before RowOf runs, or it would search the old list and miss the item.
  for (Item* p = item->parent; p && p != &st.root; p = p->parent)
    if (!p->expanded) {
      p->expanded = true;
      st.rowsDirty = true;
    }
  const int row = RowOf(st, item);
  const int page = VisibleRows(hwnd, st);
  // Scrolls as little as possible. With a page of 5 and top at 0, row 7 gives 7 - 5 + 1 = 3, which
  // puts it on the last full line.
  if (row < st.top) st.top = row;
  if (row >= st.top + page) st.top = row - page + 1;
  RowsChanged(hwnd, st);
}

// Only the image, label and state image count as the item; a point on its button, its indent or to
// the right of its label gives null.
Item* ItemAt(HWND hwnd, TreeState& st, POINT client) {
  TVHITTESTINFO info{client};
  HitTestTree(hwnd, st, &info);
  return (info.flags & TVHT_ONITEM) ? Find(st, info.hItem) : nullptr;
}

}  // namespace treeview

namespace {

// NM_CUSTOMDRAW to the parent at one stage; the parent may change the colours in nm.
LRESULT CustomDraw(HWND hwnd, NMTVCUSTOMDRAW& nm, DWORD stage) {
  // Filled in anew at each stage, so one structure can serve both the stage before and the stage
  // after painting and carry the parent's changes along.
  nm.nmcd.hdr = {hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), NM_CUSTOMDRAW};
  nm.nmcd.dwDrawStage = stage;
  HWND parent = GetParent(hwnd);
  return parent ? SendMessage(parent, WM_NOTIFY, nm.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : CDRF_DODEFAULT;
}

// A two-pixel line from the label to the right edge, above or below the
// label, with a short upright stroke at each end.
void PaintInsertMark(HDC dc, const treeview::TreeState& st, const RECT& label, const RECT& client) {
  // The line straddles the label's edge: for a top of 32 it covers pixel rows 31 and 32, and the
  // end strokes cover 29 to 34.
  const int y = st.insertMarkAfter ? label.bottom - 1 : label.top;
  const int right = std::max(label.right, client.right - 1);
  FillSolid(dc, RECT{label.left, y - 1, right, y + 1}, st.insertMarkColor);
  FillSolid(dc, RECT{label.left, y - 3, label.left + 2, y + 3}, st.insertMarkColor);
  FillSolid(dc, RECT{right - 2, y - 3, right, y + 3}, st.insertMarkColor);
}

// Paints one row onto a background that PaintTree has already filled. The parent's answer for the
// whole tree, paintAnswer, decides whether it is asked about this row too.
void PaintRow(HWND hwnd, HDC dc, treeview::TreeState& st, treeview::Item* item, int row, const RECT& client,
              LRESULT paintAnswer) {
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
  const bool focused = GetFocus() == hwnd;
  const bool selected = (item->state & TVIS_SELECTED) != 0;
  const RowLayout layout = LayoutRow(hwnd, st, item, row);
  NMTVCUSTOMDRAW nm{};
  nm.nmcd.hdc = dc;
  nm.nmcd.rc = RECT{client.left, layout.label.top, client.right, layout.label.bottom};
  nm.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(treeview::Handle(item));
  nm.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | (selected && focused ? CDIS_FOCUS : 0);
  nm.nmcd.lItemlParam = item->param;
  nm.iLevel = item->level;
  nm.clrText = GetSysColor(COLOR_WINDOWTEXT);
  nm.clrTextBk = GetSysColor(COLOR_WINDOW);
  // A selection without focus shows only with TVS_SHOWSELALWAYS, and then in the paler button
  // colour with normal text. A drop target shows in full highlight in either case.
  if ((selected && (focused || (style & TVS_SHOWSELALWAYS))) || (item->state & TVIS_DROPHILITED)) {
    const bool strong = focused || (item->state & TVIS_DROPHILITED);
    nm.clrTextBk = GetSysColor(strong ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    if (strong) nm.clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
  LRESULT answer = CDRF_DODEFAULT;
  // The colours are set before this call so that the parent sees the defaults and may replace
  // them; the painting below reads them back from nm.
  if (paintAnswer & CDRF_NOTIFYITEMDRAW) {
    answer = CustomDraw(hwnd, nm, CDDS_ITEMPREPAINT);
    if (answer & CDRF_SKIPDEFAULT) return;
  }
  // A font chosen by the parent stays for this row. Otherwise the control's font is selected
  // again, as the row before may have left another one in the device context.
  if (!(answer & CDRF_NEWFONT)) SelectObject(dc, ControlFont(st.font));
  const int middle = (layout.label.top + layout.label.bottom) / 2;
  const COLORREF lines = GetSysColor(COLOR_GRAYTEXT);
  if ((style & TVS_HASLINES) && layout.button >= 0)
    FillSolid(dc, RECT{layout.button + st.indent / 2, middle, layout.stateImage, middle + 1}, lines);
  if ((style & TVS_HASBUTTONS) && !item->children.empty() && layout.button >= 0) {
    // Centres the button in its indent column, which works because TVM_SETINDENT keeps the indent
    // wider than the button.
    const int left = layout.button + (st.indent - treeview::kButton) / 2;
    const RECT box{left, middle - treeview::kButton / 2, left + treeview::kButton,
                   middle - treeview::kButton / 2 + treeview::kButton};
    FillSolid(dc, box, GetSysColor(COLOR_WINDOW));
    HBRUSH frame = CreateSolidBrush(lines);
    FrameRect(dc, &box, frame);
    DeleteObject(frame);
    FillSolid(dc, RECT{box.left + 2, middle, box.right - 2, middle + 1}, GetSysColor(COLOR_WINDOWTEXT));
    // The horizontal stroke is there in both states; the upright one turns the minus of an
    // expanded item into the plus of a collapsed one.
    if (!item->expanded)
      FillSolid(dc, RECT{left + treeview::kButton / 2, box.top + 2, left + treeview::kButton / 2 + 1, box.bottom - 2},
                GetSysColor(COLOR_WINDOWTEXT));
  }
  int cx = 0;
  int cy = 0;
  if (st.stateImages && StateImageIndex(item) > 0 && ImageList_GetIconSize(st.stateImages, &cx, &cy))
    ImageList_Draw(st.stateImages, static_cast<int>(StateImageIndex(item)), dc, layout.stateImage, middle - cy / 2,
                   ILD_TRANSPARENT);
  // The selected image follows the item's own state bit rather than the caret, so several selected
  // items all show it.
  if (st.images && ImageList_GetIconSize(st.images, &cx, &cy))
    ImageList_Draw(st.images, selected ? item->selectedImage : item->image, dc, layout.image, middle - cy / 2,
                   ILD_TRANSPARENT);
  // The window colour is already there, so the label is filled only when its background differs.
  if (nm.clrTextBk != GetSysColor(COLOR_WINDOW)) FillSolid(dc, layout.label, nm.clrTextBk);
  SetTextColor(dc, nm.clrText);
  RECT label = layout.label;
  label.left += 2;
  DrawText(dc, item->text, item->text.GetLength(), &label, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  if (item == st.insertMark) PaintInsertMark(dc, st, layout.label, client);
  if (answer & CDRF_NOTIFYPOSTPAINT) CustomDraw(hwnd, nm, CDDS_ITEMPOSTPAINT);
}

// Paints the background, then the rows in view, with custom-draw calls around both. PaintControl
// takes it as a plain function, so it fetches the state from the window's extra bytes itself.
void PaintTree(HWND hwnd, HDC dc) {
  treeview::TreeState& st = *reinterpret_cast<treeview::TreeState*>(GetWindowLongPtr(hwnd, 0));
  RECT client;
  GetClientRect(hwnd, &client);
  FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
  NMTVCUSTOMDRAW nm{};
  nm.nmcd.hdc = dc;
  nm.nmcd.rc = client;
  const LRESULT answer = CustomDraw(hwnd, nm, CDDS_PREPAINT);
  if (answer & CDRF_SKIPDEFAULT) return;
  // Custom drawing may run any code: look the tree up again afterwards.
  if (!IsWindow(hwnd) || GetWindowLongPtr(hwnd, 0) != reinterpret_cast<LONG_PTR>(&st)) return;
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(st.font));
  SetBkMode(dc, TRANSPARENT);
  const int height = TreeItemHeight(hwnd, st);
  // Rounds up so that a partly visible last row is painted too: 100 pixels at a height of 16 give
  // 7 rows, while VisibleRows counts 6.
  const int last = st.top + (client.bottom + height - 1) / height;
  // A parent's custom drawing may change the rows, so they are looked up row by row.
  for (int row = st.top; row < last && row < static_cast<int>(Rows(st).size()); ++row)
    PaintRow(hwnd, dc, st, Rows(st)[static_cast<size_t>(row)], row, client, answer);
  // Puts the original font back, whatever a row or the parent has selected since.
  SelectObject(dc, oldFont);
  if (answer & CDRF_NOTIFYPOSTPAINT) CustomDraw(hwnd, nm, CDDS_POSTPAINT);
}

// The state images of TVS_CHECKBOXES: blank, unchecked, checked; each box
// sits in a 16-pixel square on a magenta mask.
void MakeCheckBoxImages(treeview::TreeState& st) {
  // An existing list, the owner's or the control's, is kept, so this can be called both at
  // creation and on a change of style.
  if (st.stateImages) return;
  constexpr int kSide = 16;
  constexpr COLORREF kMask = RGB(255, 0, 255);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(3 * kSide, kSide, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  FillSolid(dc, RECT{0, 0, 3 * kSide, kSide}, kMask);
  for (int k = 1; k < 3; ++k) {
    // Each box is 13 pixels square; for k = 1 it runs from 18 to 31 within the second square.
    // Square 0 stays pure mask, since index 0 means no image.
    RECT box{k * kSide + 2, 2, k * kSide + 15, 15};
    DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (k == 2 ? DFCS_CHECKED : 0));
  }
  // The bitmap has to leave the device context before the image list can read it.
  SelectObject(dc, old);
  DeleteDC(dc);
  st.stateImages = ImageList_Create(kSide, kSide, ILC_COLOR32 | ILC_MASK, 3, 1);
  ImageList_AddMasked(st.stateImages, bitmap, kMask);
  // The image list has made its own copy, so the bitmap is no longer needed.
  DeleteObject(bitmap);
  // Tells TVM_SETIMAGELIST to destroy this list when it is replaced, instead of returning it to a
  // caller who never supplied it.
  st.ownStateImages = true;
}

// The next state image of a check box, back to the first after the last.
void CycleStateImage(HWND hwnd, treeview::TreeState& st, treeview::Item* item) {
  // A negative count would turn into a huge number as unsigned, hence the maximum.
  const UINT count = static_cast<UINT>(std::max(0, ImageList_GetImageCount(st.stateImages)));
  if (count < 2) return;
  // Index 0 is skipped on the way round. With three images 1 goes to 2 and 2 goes back to 1, while
  // an item without a state image starts at 1.
  const UINT next = StateImageIndex(item) + 1 >= count ? 1 : StateImageIndex(item) + 1;
  item->state = (item->state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(next);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Takes any wanted top row, even a negative one, and leaves the limits to UpdateTreeScroll. The
// repaint depends on the limited value, so scrolling past an end paints nothing.
void Scroll(HWND hwnd, treeview::TreeState& st, int top) {
  // The edited label is about to move with its row, so editing is ended first, without cancelling
  // it.
  treeview::EndLabelEdit(hwnd, st, false);
  const int old = st.top;
  st.top = top;
  UpdateTreeScroll(hwnd, st);
  if (st.top != old) InvalidateRect(hwnd, nullptr, TRUE);
}

void OnTreeKey(HWND hwnd, treeview::TreeState& st, UINT vk) {
  const auto& rows = Rows(st);
  if (rows.empty()) return;
  treeview::Item* item = st.selected;
  const int row = item ? RowOf(st, item) : -1;
  const int page = VisibleRows(hwnd, st);
  // Limits the target to the existing rows, so the key cases can do plain arithmetic and needn't
  // check either end.
  const auto go = [&](int to) {
    to = std::max(0, std::min<int>(to, static_cast<int>(rows.size()) - 1));
    SelectTreeItem(hwnd, st, rows[static_cast<size_t>(to)], TVC_BYKEYBOARD);
  };
  switch (vk) {
    case VK_UP: go(row < 0 ? 0 : row - 1); break;
    case VK_DOWN: go(row + 1); break;
    // Paging keeps one row of overlap: from row 10 with a page of 5, Page Up goes to 6 and Page
    // Down to 14.
    case VK_PRIOR: go(row - page + 1); break;
    case VK_NEXT: go(row + page - 1); break;
    case VK_HOME: go(0); break;
    case VK_END: go(static_cast<int>(rows.size()) - 1); break;
    // Left closes an open branch first and moves to the parent only when there is nothing to
    // close; Right mirrors this by opening first and then entering the first child.
    case VK_LEFT:
      if (!item) break;
      if (item->expanded && !item->children.empty())
        Expand(hwnd, st, item, TVE_COLLAPSE, true);
      else if (item->parent != &st.root)
        SelectTreeItem(hwnd, st, item->parent, TVC_BYKEYBOARD);
      break;
    case VK_RIGHT:
      if (!item || item->children.empty()) break;
      if (!item->expanded)
        Expand(hwnd, st, item, TVE_EXPAND, true);
      else
        SelectTreeItem(hwnd, st, item->children.front().get(), TVC_BYKEYBOARD);
      break;
    case VK_SPACE:
      // Space is the check box's key only; it opens nothing.
      if (item && (GetWindowLongPtr(hwnd, GWL_STYLE) & TVS_CHECKBOXES)) CycleStateImage(hwnd, st, item);
      break;
    case VK_RETURN:
      if (item) Expand(hwnd, st, item, TVE_TOGGLE, true);
      break;
    default:
      break;
  }
}

LRESULT NotifyPlain(HWND hwnd, UINT code) {
  NMHDR hdr{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
  HWND parent = GetParent(hwnd);
  return parent ? SendMessage(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr)) : 0;
}

LRESULT CALLBACK TreeViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // Finds the state belonging to the window. When there is none, the result it filled in is the
  // answer to the message.
  treeview::TreeState* st = ControlState<treeview::TreeState>(hwnd, message, wParam, lParam, result);
  if (!st) return result;
  switch (message) {
    case TVM_INSERTITEM:
      return reinterpret_cast<LRESULT>(InsertTreeItem(hwnd, *st, reinterpret_cast<const TVINSERTSTRUCT*>(lParam)));
    case TVM_DELETEITEM:
      return DeleteTreeItem(hwnd, *st, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_EXPAND:
      // The last argument turns notifications off: a change the owner asks for by message isn't
      // reported back, unlike one made with the mouse or keyboard.
      return Expand(hwnd, *st, treeview::Find(*st, reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam),
                    false);
    case TVM_GETCOUNT:
      return static_cast<LRESULT>(st->live.size());
    case TVM_GETINDENT:
      return st->indent;
    case TVM_SETINDENT:
      st->indent = std::max(static_cast<int>(wParam), treeview::kButton + 1);  // the button and a pixel beside it
      RowsChanged(hwnd, *st);
      return 0;
    case TVM_GETITEMHEIGHT:
      return TreeItemHeight(hwnd, *st);
    case TVM_SETITEMHEIGHT: {
      const int old = TreeItemHeight(hwnd, *st);
      // Zero or a negative number, such as -1, stores 0, and TreeItemHeight then goes back to
      // measuring.
      st->itemHeight = static_cast<int>(static_cast<int16_t>(wParam)) > 0 ? static_cast<int>(wParam) : 0;
      RowsChanged(hwnd, *st);
      return old;
    }
    case TVM_GETINSERTMARKCOLOR:
      return static_cast<LRESULT>(st->insertMarkColor);
    case TVM_SETINSERTMARKCOLOR: {
      const COLORREF old = st->insertMarkColor;
      st->insertMarkColor = static_cast<COLORREF>(lParam);
      return static_cast<LRESULT>(old);
    }
    case TVM_SETINSERTMARK: {
      treeview::Item* item = treeview::Find(*st, reinterpret_cast<HTREEITEM>(lParam));
      // A null handle is valid and removes the mark; a handle that is no longer live is refused
      // and the present mark stays.
      if (lParam && !item) return FALSE;
      st->insertMark = item;
      st->insertMarkAfter = wParam != 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case TVM_EDITLABEL:
      if (!(GetWindowLongPtr(hwnd, GWL_STYLE) & TVS_EDITLABELS)) return 0;
      return reinterpret_cast<LRESULT>(
          treeview::BeginLabelEdit(hwnd, *st, treeview::Find(*st, reinterpret_cast<HTREEITEM>(lParam))));
    case TVM_GETEDITCONTROL:
      return reinterpret_cast<LRESULT>(st->edit);
    case TVM_ENDEDITLABELNOW:
      return treeview::EndLabelEdit(hwnd, *st, wParam != 0);
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header && st->tip && header->hwndFrom == st->tip && header->code == TTN_GETDISPINFOW)
        return treeview::InfoTipText(hwnd, *st, header);
      return 0;
    }
    case WM_MOUSEMOVE:
    case WM_RBUTTONDOWN:
      treeview::RelayInfoTip(hwnd, *st, MSG{hwnd, message, wParam, lParam, 0, {}});
      return 0;
    case WM_DESTROY:
      treeview::DropLabelEdit(*st, nullptr);
      if (st->tip) DestroyWindow(st->tip);
      st->tip = nullptr;
      return 0;
    case TVM_GETVISIBLECOUNT:
      return VisibleRows(hwnd, *st);
    case TVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? st->stateImages : st->images);
    case TVM_SETIMAGELIST: {
      if (wParam != TVSIL_NORMAL && wParam != TVSIL_STATE) return 0;
      HIMAGELIST& slot = wParam == TVSIL_STATE ? st->stateImages : st->images;
      HIMAGELIST old = slot;
      // The caller's list replaces the check-box images; the control frees its own.
      if (wParam == TVSIL_STATE && st->ownStateImages) {
        ImageList_Destroy(old);
        old = nullptr;
        st->ownStateImages = false;
      }
      slot = reinterpret_cast<HIMAGELIST>(lParam);
      RowsChanged(hwnd, *st);
      return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM:
      return reinterpret_cast<LRESULT>(Next(*st, static_cast<UINT>(wParam), reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_SELECTITEM:
      if (wParam != TVGN_CARET) return FALSE;
      // Without this test a stale handle would become null in Find and clear the selection, which
      // only an explicit null may do.
      if (lParam && !treeview::Find(*st, reinterpret_cast<HTREEITEM>(lParam))) return FALSE;
      return SelectTreeItem(hwnd, *st, treeview::Find(*st, reinterpret_cast<HTREEITEM>(lParam)), TVC_UNKNOWN);
    case TVM_ENSUREVISIBLE:
      if (treeview::Item* item = treeview::Find(*st, reinterpret_cast<HTREEITEM>(lParam)))
        treeview::EnsureVisible(hwnd, *st, item);
      return TRUE;
    case TVM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      // The caller passes the item's handle in the first bytes of the rectangle, so it has to be
      // read before the result overwrites it.
      treeview::Item* item = rect ? treeview::Find(*st, *reinterpret_cast<HTREEITEM*>(rect)) : nullptr;
      const int row = item ? RowOf(*st, item) : -1;
      if (row < 0) return FALSE;
      const RowLayout layout = LayoutRow(hwnd, *st, item, row);
      RECT client;
      GetClientRect(hwnd, &client);
      *rect = wParam ? layout.label : RECT{client.left, layout.label.top, client.right, layout.label.bottom};
      return TRUE;
    }
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
      if (!info) return 0;
      HitTestTree(hwnd, *st, info);
      return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_GETITEM:
    case TVM_SETITEM: {
      auto* tv = reinterpret_cast<TVITEM*>(lParam);
      treeview::Item* item = tv ? treeview::Find(*st, tv->hItem) : nullptr;
      if (!item) return FALSE;
      const bool get = message == TVM_GETITEM;
      if (tv->mask & TVIF_TEXT) {
        if (!get && tv->pszText) item->text = tv->pszText;
        if (get && tv->pszText && tv->cchTextMax > 0) {
          // Leaves room for the terminator: a buffer of 10 characters takes at most 9 of text, and
          // longer text is cut short.
          const int n = std::min(item->text.GetLength(), tv->cchTextMax - 1);
          std::copy_n(static_cast<LPCTSTR>(item->text), n, tv->pszText);
          tv->pszText[n] = 0;
        }
      }
      // The target and the source both depend on the direction, so one line serves reading and
      // writing.
      if (tv->mask & TVIF_IMAGE) (get ? tv->iImage : item->image) = get ? item->image : tv->iImage;
      if (tv->mask & TVIF_SELECTEDIMAGE)
        (get ? tv->iSelectedImage : item->selectedImage) = get ? item->selectedImage : tv->iSelectedImage;
      if (tv->mask & TVIF_PARAM) (get ? tv->lParam : item->param) = get ? item->param : tv->lParam;
      if (get && (tv->mask & TVIF_CHILDREN)) tv->cChildren = item->children.empty() ? 0 : 1;
      // An empty state mask returns all the bits when reading. When writing, the mask decides
      // alone, so an empty one changes nothing.
      if (get && (tv->mask & TVIF_STATE))
        tv->state = (item->state | (item->expanded ? TVIS_EXPANDED : 0)) &
                    (tv->stateMask ? tv->stateMask : ~0U);
      if (!get && (tv->mask & TVIF_STATE)) {
        // Only bits that are both named by the caller and stored may change. Expansion isn't among
        // them and is handled separately, because it changes the rows.
        const UINT mask = tv->stateMask & kStoredState;
        item->state = (item->state & ~mask) | (tv->state & mask);
        if ((tv->stateMask & TVIS_EXPANDED) && item->expanded != ((tv->state & TVIS_EXPANDED) != 0)) {
          item->expanded = (tv->state & TVIS_EXPANDED) != 0;
          RowsChanged(hwnd, *st);
        }
      }
      if (!get) InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case WM_SETFONT:
      st->font = reinterpret_cast<HFONT>(wParam);
      RowsChanged(hwnd, *st);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(st->font);
    case WM_SIZE:
      UpdateTreeScroll(hwnd, *st);
      return 0;
    case WM_CREATE:
      if (GetWindowLongPtr(hwnd, GWL_STYLE) & TVS_CHECKBOXES) MakeCheckBoxImages(*st);
      treeview::CreateInfoTip(hwnd, *st);
      return 0;
    case WM_STYLECHANGED: {
      const auto* change = reinterpret_cast<const STYLESTRUCT*>(lParam);
      if (wParam == static_cast<WPARAM>(GWL_STYLE) && change && (change->styleNew & TVS_CHECKBOXES)) {
        MakeCheckBoxImages(*st);
        RowsChanged(hwnd, *st);
      }
      return 0;
    }
    case WM_PAINT:
      // Does the scroll update that InsertTreeItem put off, before painting relies on st.top.
      if (st->scrollDirty) UpdateTreeScroll(hwnd, *st);
      return PaintControl(hwnd, PaintTree);
    case WM_ERASEBKGND:
      // Claims that the background is erased, as PaintTree fills it; erasing here as well would
      // make the control flicker.
      return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The selection's colours depend on the focus, so both changes need a repaint.
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      OnTreeKey(hwnd, *st, static_cast<UINT>(wParam));
      return 0;
    case WM_VSCROLL: {
      const int page = VisibleRows(hwnd, *st);
      switch (LOWORD(wParam)) {
        case SB_LINEUP: Scroll(hwnd, *st, st->top - 1); break;
        case SB_LINEDOWN: Scroll(hwnd, *st, st->top + 1); break;
        case SB_PAGEUP: Scroll(hwnd, *st, st->top - page); break;
        case SB_PAGEDOWN: Scroll(hwnd, *st, st->top + page); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: Scroll(hwnd, *st, static_cast<int16_t>(HIWORD(wParam))); break;
        case SB_TOP: Scroll(hwnd, *st, 0); break;
        // The row count is past the last valid top; Scroll brings it down to the last full page.
        case SB_BOTTOM: Scroll(hwnd, *st, static_cast<int>(Rows(*st).size())); break;
        default: break;
      }
      return 0;
    }
    case WM_MOUSEWHEEL:
      // One notch of the wheel is 120, so it moves three rows, towards the top when the value is
      // positive.
      Scroll(hwnd, *st, st->top - 3 * static_cast<int16_t>(HIWORD(wParam)) / 120);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      treeview::RelayInfoTip(hwnd, *st, MSG{hwnd, message, wParam, lParam, 0, {}});
      SetFocus(hwnd);
      st->pressed = true;
      // A parent that answers the double click keeps the item as it is.
      if (message == WM_LBUTTONDBLCLK && (NotifyPlain(hwnd, NM_DBLCLK) || !IsWindow(hwnd))) return 0;
      TVHITTESTINFO info{{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}};
      HitTestTree(hwnd, *st, &info);
      treeview::Item* item = treeview::Find(*st, info.hItem);
      if (!item) return 0;
      // Only with TVS_CHECKBOXES does the control change a state image on a click. The branches
      // exclude one another, so a click on a box or button leaves the caret alone.
      if ((info.flags & TVHT_ONITEMSTATEICON) && (GetWindowLongPtr(hwnd, GWL_STYLE) & TVS_CHECKBOXES))
        CycleStateImage(hwnd, *st, item);
      else if ((info.flags & TVHT_ONITEMBUTTON) || (message == WM_LBUTTONDBLCLK && (info.flags & TVHT_ONITEM)))
        Expand(hwnd, *st, item, TVE_TOGGLE, true);
      else if (info.flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL))
        // A click on a state image leaves the selection to whoever owns the images.
        SelectTreeItem(hwnd, *st, item, TVC_BYMOUSE);
      return 0;
    }
    case WM_LBUTTONUP:
      if (st->pressed) {
        // Cleared before the parent is told, since the state isn't to be touched after a call that
        // may destroy the window. A release without a press in this control sends no click.
        st->pressed = false;
        NotifyPlain(hwnd, NM_CLICK);
      }
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

WNDCLASSEX TreeViewClass() {
  // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive at all, and the extra bytes hold the state
  // pointer that PaintTree reads at offset 0.
  return ControlClass(u"SysTreeView32", TreeViewProc, CS_DBLCLKS, static_cast<int>(sizeof(LONG_PTR)), IDC_ARROW);
}
