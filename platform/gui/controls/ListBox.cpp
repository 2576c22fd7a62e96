// The list box: single or multiple selection (LBS_MULTIPLESEL: a click or
// the space bar toggles an item, the arrows move only the caret; in a
// single-selection list the selection follows a held button), item data, fixed or owner-measured item
// heights, owner drawing, keyboard and mouse selection, wheel and
// WM_VSCROLL scrolling by items, the LBN_* notifications of LBS_NOTIFY and
// the parent's say over keys with LBS_WANTKEYBOARDINPUT.
#include <algorithm>
#include <vector>

#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/Controls.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/SystemMetrics.h"

namespace {

// One row. A list that keeps strings fills text on insertion, and one that does not fills data
// instead; LB_SETITEMDATA can set data in both.
struct ListBoxItem {
  CString text;
  ULONG_PTR data = 0;
  // Used for layout only with LBS_OWNERDRAWVARIABLE; other lists take the common itemHeight.
  int height = 0;
  bool marked = false;  // selected, in a multiple-selection list
};

struct ListBoxState {
  std::vector<ListBoxItem> items;
  int selected = -1;  // the selection, or the caret of a multiple-selection list
  // Index of the first item shown. SetTop is the one place that changes it, so it stays within 0
  // and MaxTop.
  int top = 0;
  int itemHeight = 0;
  HFONT font = nullptr;
  bool scrollBar = false;  // created with WS_VSCROLL
};

// The state pointer sits in the window's extra bytes at offset 0, which ListBoxClass reserves.
ListBoxState& ListBoxStateOf(HWND hwnd) { return *reinterpret_cast<ListBoxState*>(GetWindowLongPtr(hwnd, 0)); }
bool OwnerDrawn(HWND hwnd) { return (ControlStyle(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
// Owner-drawn lists without LBS_HASSTRINGS keep the value given as item data.
bool KeepsStrings(HWND hwnd) { return !OwnerDrawn(hwnd) || (ControlStyle(hwnd) & LBS_HASSTRINGS); }
int ListBoxCount(HWND hwnd) { return static_cast<int>(ListBoxStateOf(hwnd).items.size()); }
bool MultipleSel(HWND hwnd) { return (ControlStyle(hwnd) & LBS_MULTIPLESEL) != 0; }
// The index must be valid in a multiple-selection list, where it is used to read the item.
bool IsSelected(HWND hwnd, int index) {
  const ListBoxState& st = ListBoxStateOf(hwnd);
  return MultipleSel(hwnd) ? st.items[static_cast<size_t>(index)].marked : index == st.selected;
}

// Text height of the list's font, or of what ControlFont gives when none was set. The old font
// goes back into the DC before the DC is released.
int DefaultItemHeight(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(ListBoxStateOf(hwnd).font));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return tm.tmHeight;
}

int ClientHeight(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r.bottom - r.top;
}

// The items' heights and the room for them, read once for a walk over many.
struct Heights {
  // Style and client height are copied here while the items are read through a reference, so build
  // a new one after a resize or a style change.
  explicit Heights(HWND hwnd)
      : st(ListBoxStateOf(hwnd)),
        variable((ControlStyle(hwnd) & LBS_OWNERDRAWVARIABLE) != 0),
        room(ClientHeight(hwnd)) {}
  int Of(int index) const { return variable ? st.items[static_cast<size_t>(index)].height : st.itemHeight; }
  int Count() const { return static_cast<int>(st.items.size()); }
  const ListBoxState& st;
  bool variable;
  int room;
};

// Items that fit whole below the top one (at least one).
int ItemsInView(HWND hwnd, int top) {
  const Heights h(hwnd);
  int y = 0;
  int n = 0;
  for (int i = top; i < h.Count(); ++i) {
    y += h.Of(i);
    // With room for 50 and items of 20 the sum passes 50 at the third item, giving 2. A first item
    // taller than the view still counts.
    if (y > h.room && n > 0) break;
    ++n;
  }
  // An empty list also answers 1, so paging has a step of at least one item.
  return std::max(n, 1);
}

// The last top index that still fills the view.
int MaxTop(HWND hwnd) {
  const Heights h(hwnd);
  int y = 0;
  for (int i = h.Count() - 1; i >= 0; --i) {
    y += h.Of(i);
    // Adds heights from the end upward. Ten items of 20 in a room of 50 overflow at index 7, so
    // the answer is 8 and items 8 and 9 fill the view. The min keeps a last item taller than the
    // view as a valid top.
    if (y > h.room) return std::min(i + 1, h.Count() - 1);
  }
  return 0;
}

// The bar shows the items as its range, those in view as its page and the
// top one as its position; it hides itself when they all fit.
void UpdateScrollBar(HWND hwnd) {
  const ListBoxState& st = ListBoxStateOf(hwnd);
  if (!st.scrollBar) return;
  // A scroll bar's last position is its maximum less page plus one: for ten items with 2 in view
  // that is 9 - 2 + 1 = 8, the same limit as MaxTop.
  const SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, ListBoxCount(hwnd) - 1,
                        static_cast<UINT>(ItemsInView(hwnd, st.top)), st.top, 0};
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

// Clamps the top index to what fills the view, and keeps the bar in step.
void SetTop(HWND hwnd, int top) {
  ListBoxState& st = ListBoxStateOf(hwnd);
  // Callers may pass any index, even a negative one or the item count. Passing the current top
  // again pulls it back after items or room have changed.
  top = std::clamp(top, 0, MaxTop(hwnd));
  if (top != st.top) {
    st.top = top;
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  // Runs even when the top stays, because the item count or the page may have changed.
  UpdateScrollBar(hwnd);
}

// Scrolls as little as needed: an item above the view becomes the top one, and an item below it
// becomes the last one that fits.
void ScrollToItem(HWND hwnd, int index) {
  const ListBoxState& st = ListBoxStateOf(hwnd);
  // No selection (-1) leaves the view where it is.
  if (index < 0) return;
  if (index < st.top) SetTop(hwnd, index);
  else if (index >= st.top + ItemsInView(hwnd, st.top)) {
    // Walks up from the wanted item while the ones above still fit. With room for 50, items of 20
    // and index 5, item 4 makes 40 and item 3 would make 60, so the top becomes 4.
    const Heights h(hwnd);
    int top = index;
    int y = h.Of(index);
    while (top > 0 && y + h.Of(top - 1) <= h.room) y += h.Of(--top);
    SetTop(hwnd, top);
  }
}

// The rectangle is relative to the client area and may lie outside it: with the top at 3 and items
// of 20, item 1 spans -40 to -20. The index must be valid.
RECT ListBoxItemRect(HWND hwnd, int index) {
  const Heights h(hwnd);
  RECT r;
  GetClientRect(hwnd, &r);
  int y = 0;
  if (index >= h.st.top)
    for (int i = h.st.top; i < index; ++i) y += h.Of(i);
  else
    for (int i = index; i < h.st.top; ++i) y -= h.Of(i);
  return {r.left, y, r.right, y + h.Of(index)};
}

// Answers -1 below the last item. A y above the client area is less than the first bottom edge and
// gives the top item, so WM_MOUSEMOVE tests for a negative y itself.
int ListBoxItemAt(HWND hwnd, int y) {
  const Heights h(hwnd);
  for (int i = h.st.top, top = 0; i < h.Count(); ++i) {
    top += h.Of(i);
    if (y < top) return i;
  }
  return -1;
}

// The item must already be in the list, because its index and data go to the parent.
void MeasureListBoxItem(HWND hwnd, int index) {
  ListBoxState& st = ListBoxStateOf(hwnd);
  ListBoxItem& item = st.items[static_cast<size_t>(index)];
  item.height = st.itemHeight;
  if (!(ControlStyle(hwnd) & LBS_OWNERDRAWVARIABLE)) return;
  // The common height goes out as the proposal, so a parent that leaves the structure alone keeps
  // it.
  MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(index), 0,
                        static_cast<UINT>(st.itemHeight), item.data};
  SendMessage(GetParent(hwnd), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  item.height = static_cast<int>(mis.itemHeight);
}

// The value is a string pointer or plain item data, depending on the style. A negative index or
// one past the end appends, which is how LB_ADDSTRING uses it with -1.
LRESULT InsertListBoxItem(HWND hwnd, int index, LPARAM value) {
  ListBoxState& st = ListBoxStateOf(hwnd);
  if (index < 0 || index > ListBoxCount(hwnd)) index = ListBoxCount(hwnd);
  ListBoxItem item;
  if (KeepsStrings(hwnd)) item.text = reinterpret_cast<LPCTSTR>(value);
  else item.data = static_cast<ULONG_PTR>(value);
  st.items.insert(st.items.begin() + index, item);
  // Keeps the selection on the same item: with item 3 selected, an insert at 3 moves the selection
  // to 4. A selection of -1 is less than any index and stays.
  if (st.selected >= index) ++st.selected;
  MeasureListBoxItem(hwnd, index);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateScrollBar(hwnd);
  return index;
}

// Moves the selection, or the caret of a multiple-selection list, whose marks stay as they are; -1
// clears it.
void SelectListBoxItem(HWND hwnd, int index, bool notify) {
  ListBoxState& st = ListBoxStateOf(hwnd);
  index = ListBoxCount(hwnd) ? std::clamp(index, -1, ListBoxCount(hwnd) - 1) : -1;
  // Comes before the early return, so selecting the current item again still brings it into view.
  ScrollToItem(hwnd, index);
  if (index == st.selected) return;
  st.selected = index;
  InvalidateRect(hwnd, nullptr, TRUE);
  // Moving the caret is no selection change in a multiple-selection list; there Toggle sends the
  // notification.
  if (notify && !MultipleSel(hwnd) && (ControlStyle(hwnd) & LBS_NOTIFY)) NotifyParent(hwnd, LBN_SELCHANGE);
}

// A multiple-selection list's click or space bar: the caret's item changes state.
void Toggle(HWND hwnd, int index) {
  ListBoxState& st = ListBoxStateOf(hwnd);
  // Moves the caret without a notification, so the parent hears once, after the mark has changed.
  // The index must be valid.
  SelectListBoxItem(hwnd, index, false);
  st.items[static_cast<size_t>(index)].marked = !st.items[static_cast<size_t>(index)].marked;
  InvalidateRect(hwnd, nullptr, TRUE);
  if (ControlStyle(hwnd) & LBS_NOTIFY) NotifyParent(hwnd, LBN_SELCHANGE);
}

// LB_SETSEL: one item, or all for index -1; multiple-selection lists only.
LRESULT SetSel(HWND hwnd, bool select, int index) {
  // Changes marks only: the caret and the scroll position stay, and the parent is not notified.
  ListBoxState& st = ListBoxStateOf(hwnd);
  if (!MultipleSel(hwnd) || index < -1 || index >= ListBoxCount(hwnd)) return LB_ERR;
  for (int i = 0; i < ListBoxCount(hwnd); ++i)
    if (index == -1 || i == index) st.items[static_cast<size_t>(i)].marked = select;
  InvalidateRect(hwnd, nullptr, TRUE);
  return 0;
}

// LB_GETSELITEMS: the selected items' indexes in order, at most max of them.
LRESULT SelectedItems(HWND hwnd, int max, int* out) {
  const ListBoxState& st = ListBoxStateOf(hwnd);
  if (!MultipleSel(hwnd)) return LB_ERR;
  int n = 0;
  for (int i = 0; i < ListBoxCount(hwnd); ++i)
    if (st.items[static_cast<size_t>(i)].marked) {
      if (out && n < max) out[n] = i;
      // Counts past max as well. With five items marked and max 3, three indexes are written and 3
      // is the answer; with a null buffer the answer is 5, which LB_GETSELCOUNT relies on.
      ++n;
    }
  return out ? std::min(n, max) : n;
}

void PaintListBoxItem(HWND hwnd, HDC hdc, int index, const RECT& r) {
  const ListBoxState& st = ListBoxStateOf(hwnd);
  const ListBoxItem& item = st.items[static_cast<size_t>(index)];
  const bool selected = IsSelected(hwnd, index);
  // The focus mark follows the caret, which in a multiple-selection list can be on an item that is
  // not selected.
  const bool focused = index == st.selected && GetFocus() == hwnd;
  // The parent paints the whole item, selection and focus included, from the state flags; the
  // default drawing below is skipped.
  if (OwnerDrawn(hwnd)) {
    DRAWITEMSTRUCT dis{ODT_LISTBOX,
                       static_cast<UINT>(GetDlgCtrlID(hwnd)),
                       static_cast<UINT>(index),
                       ODA_DRAWENTIRE,
                       (selected ? ODS_SELECTED : 0u) | (focused ? ODS_FOCUS : 0u) |
                           (IsWindowEnabled(hwnd) ? 0u : ODS_DISABLED),
                       hwnd,
                       hdc,
                       r,
                       item.data};
    SendMessage(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  RECT box = r;
  if (selected) {
    FillRect(hdc, &box, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  }
  // Lets the highlight or the list's background show behind the letters.
  SetBkMode(hdc, TRANSPARENT);
  RECT text = box;
  text.left += 2;
  // DT_NOPREFIX draws an ampersand as it is instead of underlining the next letter.
  DrawText(hdc, item.text, item.text.GetLength(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (focused) DrawFocusRect(hdc, &box);
}

void PaintListBox(HWND hwnd, HDC hdc) {
  const ListBoxState& st = ListBoxStateOf(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
  // The parent may supply the background brush; the window colour stands in when it gives none.
  HBRUSH brush = ParentBrush(hwnd, hdc, WM_CTLCOLORLISTBOX);
  FillRect(hdc, &client, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
  HGDIOBJ old = SelectObject(hdc, ControlFont(st.font));
  const Heights h(hwnd);
  // Starts at the top item and stops at the first one wholly below the client area, so a last item
  // that is cut off is still drawn.
  for (int i = st.top, y = 0; i < h.Count() && y < client.bottom; ++i) {
    const int height = h.Of(i);
    PaintListBoxItem(hwnd, hdc, i, {client.left, y, client.right, y + height});
    y += height;
  }
  SelectObject(hdc, old);
}

// Case-insensitive whole-text search from the item after start, wrapping
// round; lists without strings compare the item data.
LRESULT FindExact(HWND hwnd, int start, LPARAM wanted) {
  const ListBoxState& st = ListBoxStateOf(hwnd);
  const int count = ListBoxCount(hwnd);
  if (KeepsStrings(hwnd) && !wanted) return LB_ERR;
  // An index out of range starts the search at item 0, because the first step below adds 1 to -1.
  if (start < 0 || start >= count) start = -1;
  for (int n = 1; n <= count; ++n) {
    // With five items and start 3 the order is 4, 0, 1, 2, 3: the start item is looked at last.
    const ListBoxItem& item = st.items[static_cast<size_t>((start + n) % count)];
    const bool found = KeepsStrings(hwnd) ? item.text.CompareNoCase(reinterpret_cast<LPCTSTR>(wanted)) == 0
                                          : item.data == static_cast<ULONG_PTR>(wanted);
    if (found) return (start + n) % count;
  }
  return LB_ERR;
}

// With LBS_WANTKEYBOARDINPUT the parent answers a key first: -2 when it
// handled it, an index to have the key act from that item, -1 to leave it.
int KeyCaret(HWND hwnd, UINT vk) {
  const int selected = ListBoxStateOf(hwnd).selected;
  // Without the style the key acts from the current selection, which is -1 when there is none.
  if (!(ControlStyle(hwnd) & LBS_WANTKEYBOARDINPUT)) return selected;
  const auto answer = static_cast<int>(SendMessage(GetParent(hwnd), WM_VKEYTOITEM,
                                                   MAKEWPARAM(static_cast<WORD>(vk), static_cast<WORD>(selected)),
                                                   reinterpret_cast<LPARAM>(hwnd)));
  // The parent may destroy the list while it answers. Reporting the key as handled keeps the
  // caller away from state that is gone.
  if (answer == -2 || !IsWindow(hwnd)) return -2;
  // An index outside the list counts as no answer, and the key acts from the selection.
  return answer >= 0 && answer < ListBoxCount(hwnd) ? answer : selected;
}

// Asks the parent first, then turns the key into a target index and selects it.
void OnListBoxKeyDown(HWND hwnd, UINT vk) {
  const int caret = KeyCaret(hwnd, vk);
  if (caret == -2) return;
  // Fetched only after KeyCaret, which may have found the window destroyed.
  const ListBoxState& st = ListBoxStateOf(hwnd);
  const int page = ItemsInView(hwnd, st.top);
  const int from = std::max(caret, 0);
  int to = caret;
  switch (vk) {
    // With nothing selected, both the up and down arrows pick the first item.
    case VK_UP: to = caret < 0 ? 0 : from - 1; break;
    case VK_DOWN: to = caret < 0 ? 0 : from + 1; break;
    // Paging keeps one item in common: with 5 in view and the caret on 10, page up goes to 6 and
    // page down to 14.
    case VK_PRIOR: to = from - (page - 1); break;
    case VK_NEXT: to = from + (page - 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = ListBoxCount(hwnd) - 1; break;
    case VK_SPACE:
      if (MultipleSel(hwnd) && ListBoxCount(hwnd)) Toggle(hwnd, from);
      return;
    default: return;
  }
  // The clamp stops keys at both ends, so up from item 0 stays on 0, and since nothing changes
  // then, no notification is sent.
  if (ListBoxCount(hwnd)) SelectListBoxItem(hwnd, std::clamp(to, 0, ListBoxCount(hwnd) - 1), true);
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result;
  ListBoxState* state = ControlState<ListBoxState>(hwnd, message, wParam, lParam, result);
  // Without state the message has already been dealt with, and result holds its answer.
  if (!state) return result;
  ListBoxState& st = *state;
  // Counted before the message acts; cases that change the items ask ListBoxCount again for their
  // answer.
  const int count = ListBoxCount(hwnd);
  // The cast to int turns an index of -1 passed as WPARAM back into a negative number, so it is
  // refused.
  const auto valid = [count](WPARAM index) { return static_cast<int>(index) >= 0 && static_cast<int>(index) < count; };
  switch (message) {
    case WM_CREATE:
      // Must come before the parent is asked, because this height is the proposal it receives.
      st.itemHeight = DefaultItemHeight(hwnd);
      // Fixed owner-drawn lists ask once, here; lists with LBS_OWNERDRAWVARIABLE ask for each item
      // in MeasureListBoxItem.
      if (ControlStyle(hwnd) & LBS_OWNERDRAWFIXED) {
        MEASUREITEMSTRUCT mis{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, 0,
                              static_cast<UINT>(st.itemHeight), 0};
        SendMessage(GetParent(hwnd), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        st.itemHeight = static_cast<int>(mis.itemHeight);
      }
      st.scrollBar = (ControlStyle(hwnd) & WS_VSCROLL) != 0;
      UpdateScrollBar(hwnd);
      return 0;
    case WM_PAINT:
      // A DC given with the message (a window drawing the list into its own buffer) takes the whole list.
      if (wParam) {
        PaintListBox(hwnd, reinterpret_cast<HDC>(wParam));
        return 0;
      }
      return PaintControl(hwnd, PaintListBox);
    // PaintListBox fills the whole client area itself, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
      st.font = reinterpret_cast<HFONT>(wParam);
      // Owner-drawn lists keep the height the parent chose, whatever the font.
      if (!OwnerDrawn(hwnd)) st.itemHeight = DefaultItemHeight(hwnd);
      // A new item height changes how many items fit, so the top index and the bar are worked out
      // again.
      SetTop(hwnd, st.top);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st.font);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      if (ControlStyle(hwnd) & LBS_NOTIFY) NotifyParent(hwnd, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    // A taller view may leave empty room below the last item; clamping the same top again scrolls
    // back to fill it.
    case WM_SIZE: SetTop(hwnd, st.top); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(hwnd);
      // Keeps mouse moves and the button release coming when the pointer leaves the list.
      SetCapture(hwnd);
      const int index = ListBoxItemAt(hwnd, GET_Y_LPARAM(lParam));
      // The second press of a double click does not toggle again, so the mark set by the first
      // press stays; it only moves the caret.
      if (index >= 0 && MultipleSel(hwnd) && message == WM_LBUTTONDOWN) Toggle(hwnd, index);
      else if (index >= 0) SelectListBoxItem(hwnd, index, true);
      if (message == WM_LBUTTONDBLCLK && index >= 0 && (ControlStyle(hwnd) & LBS_NOTIFY))
        NotifyParent(hwnd, LBN_DBLCLK);
      return 0;
    }
    case WM_MOUSEMOVE:
      // With the button held the selection of a single-selection list follows the mouse over the items.
      if (GetCapture() == hwnd && (wParam & MK_LBUTTON) && !MultipleSel(hwnd))
        if (const int index = ListBoxItemAt(hwnd, GET_Y_LPARAM(lParam)); index >= 0 && GET_Y_LPARAM(lParam) >= 0)
          SelectListBoxItem(hwnd, index, true);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    // One notch of 120 moves three items, and up is positive, hence the minus. The division is in
    // whole numbers, so a delta of 60 moves nothing.
    case WM_MOUSEWHEEL: SetTop(hwnd, st.top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3); return 0;
    case WM_VSCROLL:
      switch (LOWORD(wParam)) {
        case SB_LINEUP: SetTop(hwnd, st.top - 1); break;
        case SB_LINEDOWN: SetTop(hwnd, st.top + 1); break;
        case SB_PAGEUP: SetTop(hwnd, st.top - ItemsInView(hwnd, st.top)); break;
        case SB_PAGEDOWN: SetTop(hwnd, st.top + ItemsInView(hwnd, st.top)); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: SetTop(hwnd, HIWORD(wParam)); break;
        case SB_TOP: SetTop(hwnd, 0); break;
        // One past the last item is fine here, since SetTop clamps it to MaxTop.
        case SB_BOTTOM: SetTop(hwnd, count); break;
      }
      return 0;
    case WM_KEYDOWN: OnListBoxKeyDown(hwnd, static_cast<UINT>(wParam)); return 0;
    case LB_ADDSTRING: return InsertListBoxItem(hwnd, -1, lParam);
    case LB_INSERTSTRING: return InsertListBoxItem(hwnd, static_cast<int>(wParam), lParam);
    case LB_DELETESTRING:
      if (!valid(wParam)) return LB_ERR;
      st.items.erase(st.items.begin() + static_cast<int>(wParam));
      // Deleting the selected item clears the selection. Otherwise it stays on its item: with 5
      // selected, deleting 2 makes it 4.
      if (st.selected == static_cast<int>(wParam)) st.selected = -1;
      else if (st.selected > static_cast<int>(wParam)) --st.selected;
      SetTop(hwnd, st.top);
      // SetTop repaints only when the top index changes, but the items shown have changed either
      // way.
      InvalidateRect(hwnd, nullptr, TRUE);
      return ListBoxCount(hwnd);
    case LB_RESETCONTENT:
      st.items.clear();
      st.selected = -1;
      // Runs after the clear, so the bar is updated for an empty list.
      SetTop(hwnd, 0);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case LB_GETCOUNT: return count;
    case LB_SETCURSEL:
      // An invalid index, -1 included, clears the selection and answers LB_ERR. The parent is not
      // notified of a change it asked for by message.
      SelectListBoxItem(hwnd, valid(wParam) ? static_cast<int>(wParam) : -1, false);
      return valid(wParam) ? static_cast<LRESULT>(wParam) : LB_ERR;
    case LB_GETCURSEL: return st.selected;
    case LB_GETSEL: return valid(wParam) ? static_cast<LRESULT>(IsSelected(hwnd, static_cast<int>(wParam))) : LB_ERR;
    case LB_SETSEL: return SetSel(hwnd, wParam != 0, static_cast<int>(lParam));
    case LB_GETSELCOUNT: return SelectedItems(hwnd, 0, nullptr);
    case LB_GETSELITEMS: return SelectedItems(hwnd, static_cast<int>(wParam), reinterpret_cast<int*>(lParam));
    case LB_FINDSTRINGEXACT: return FindExact(hwnd, static_cast<int>(wParam), lParam);
    case LB_GETTEXTLEN:
      // Without strings LB_GETTEXT copies the item data: a buffer sized by this answer must hold it.
      if (!valid(wParam)) return LB_ERR;
      // Counted in characters: 8 bytes of item data with 2-byte characters make 4.
      if (!KeepsStrings(hwnd)) return static_cast<LRESULT>(sizeof(ULONG_PTR) / sizeof(WCHAR));
      return st.items[wParam].text.GetLength();
    case LB_GETTEXT: {
      if (!valid(wParam)) return LB_ERR;
      const ListBoxItem& item = st.items[wParam];
      if (!KeepsStrings(hwnd)) {
        *reinterpret_cast<ULONG_PTR*>(lParam) = item.data;
        return sizeof(ULONG_PTR);
      }
      auto* out = reinterpret_cast<WCHAR*>(lParam);
      // Copies the closing null too, so the buffer needs one character more than the length
      // answered here and by LB_GETTEXTLEN.
      std::copy_n(static_cast<LPCTSTR>(item.text), item.text.GetLength() + 1, out);
      return item.text.GetLength();
    }
    case LB_GETITEMDATA: return valid(wParam) ? static_cast<LRESULT>(st.items[wParam].data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!valid(wParam)) return LB_ERR;
      st.items[wParam].data = static_cast<ULONG_PTR>(lParam);
      return LB_OKAY;
    case LB_SETITEMHEIGHT: {
      // Heights are 1 to 255 pixels; variable lists set one item's.
      const int height = static_cast<int>(LOWORD(static_cast<uintptr_t>(lParam)));
      if (height < 1 || height > 255) return LB_ERR;
      if (ControlStyle(hwnd) & LBS_OWNERDRAWVARIABLE) {
        // Only variable lists look at the index; in the others one height serves all items and
        // wParam is ignored.
        if (!valid(wParam)) return LB_ERR;
        st.items[wParam].height = height;
      } else {
        st.itemHeight = height;
      }
      // Other heights change what fits, so the top index is clamped again and the bar's page
      // follows.
      SetTop(hwnd, st.top);
      InvalidateRect(hwnd, nullptr, TRUE);
      return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
      if (ControlStyle(hwnd) & LBS_OWNERDRAWVARIABLE) return valid(wParam) ? st.items[wParam].height : LB_ERR;
      return st.itemHeight;
    case LB_GETTOPINDEX: return st.top;
    case LB_SETTOPINDEX:
      // An empty list accepts any index, and SetTop turns it into 0.
      if (count && !valid(wParam)) return LB_ERR;
      SetTop(hwnd, static_cast<int>(wParam));
      return LB_OKAY;
    case LB_GETITEMRECT:
      if (!valid(wParam)) return LB_ERR;
      *reinterpret_cast<RECT*>(lParam) = ListBoxItemRect(hwnd, static_cast<int>(wParam));
      return 1;
    case LB_ITEMFROMPOINT: {
      // Low word the nearest item, high word 1 when the point is outside the items.
      const int index = ListBoxItemAt(hwnd, GET_Y_LPARAM(lParam));
      if (index >= 0) return MAKELRESULT(static_cast<WORD>(index), 0);
      // Below the last of three items this gives 2 in the low word and 1 in the high word. An
      // empty list gives 0 and 1, so callers must check the high word before using the index.
      return MAKELRESULT(static_cast<WORD>(std::max(count - 1, 0)), 1);
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

WNDCLASSEX ListBoxClass() {
  // The extra bytes hold the state pointer that ListBoxStateOf reads. Without CS_DBLCLKS the
  // window would get no WM_LBUTTONDBLCLK, and LBN_DBLCLK would not be sent.
  return ControlClass(u"ListBox", ListBoxProc, CS_DBLCLKS, static_cast<int>(sizeof(LONG_PTR)), IDC_ARROW);
}
