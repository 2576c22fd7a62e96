// The list view's label editor: an "Edit" child over the item's label,
// subclassed by the list so that Enter, Escape and losing the focus end it.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Window.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/LabelEditor.h"
#include "platform/gui/controls/ListViewState.h"

namespace listview {
namespace {

LRESULT NotifyEdit(HWND hwnd, UINT code, const ListState& st, int item, LPTSTR text) {
  NMLVDISPINFOW nm{};
  nm.hdr = {hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
  nm.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
  nm.item.iItem = item;
  nm.item.pszText = text;
  nm.item.cchTextMax = text ? static_cast<int>(std::char_traits<char16_t>::length(text)) + 1 : 0;
  nm.item.lParam = st.items[static_cast<size_t>(item)].param;
  nm.item.iImage = st.items[static_cast<size_t>(item)].image;
  HWND parent = GetParent(hwnd);
  return parent ? SendMessage(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
}

bool Alive(HWND hwnd, const ListState& st) { return IsWindow(hwnd) && &State(hwnd) == &st; }

// Over the label; one line at the top of the icon view's label.
RECT EditorRect(HWND hwnd, const ListState& st, int item) {
  const Grid grid = GridOf(hwnd, st);
  RECT rect = PartsOf(hwnd, st, grid, item).label;
  if (grid.view == LVS_ICON) rect.bottom = std::min<int>(rect.bottom, rect.top + ItemHeight(hwnd, st));
  return rect;
}

// The list's end of an edit, for the editor's subclass.
bool EndOf(HWND list, bool cancel) { return EndLabelEdit(list, State(list), cancel); }

}  // namespace

HWND BeginLabelEdit(HWND hwnd, ListState& st, int item) {
  if (st.edit) EndLabelEdit(hwnd, st, false);
  if (!(GetWindowLongPtr(hwnd, GWL_STYLE) & LVS_EDITLABELS)) return nullptr;
  if (item < 0 || item >= static_cast<int>(st.items.size())) return nullptr;
  const CString text = st.items[static_cast<size_t>(item)].Text(0);
  std::vector<char16_t> buffer(text.GetString(), text.GetString() + text.GetLength() + 1);
  if (NotifyEdit(hwnd, LVN_BEGINLABELEDITW, st, item, buffer.data())) return nullptr;
  // The parent may have deleted the item or the list while it had its say.
  if (!Alive(hwnd, st) || item >= static_cast<int>(st.items.size())) return nullptr;
  HWND edit = labeleditor::Create(hwnd, EditorRect(hwnd, st, item), text, st.font, EndOf);
  if (!edit) return nullptr;
  st.edit = edit;
  st.editing = item;
  SetFocus(edit);
  return edit;
}

bool EndLabelEdit(HWND hwnd, ListState& st, bool cancel) {
  if (!st.edit) return false;
  const int item = st.editing;
  const int length = GetWindowTextLength(st.edit);
  std::vector<char16_t> text(static_cast<size_t>(length) + 1);
  GetWindowText(st.edit, text.data(), length + 1);
  // Cleared before anything else runs, so that the focus leaving the editor ends nothing twice.
  HWND edit = st.edit;
  st.edit = nullptr;
  const LRESULT take = NotifyEdit(hwnd, LVN_ENDLABELEDITW, st, item, cancel ? nullptr : text.data());
  if (!Alive(hwnd, st)) return false;
  st.edit = edit;
  DropLabelEdit(st);
  const bool taken = !cancel && take && item < static_cast<int>(st.items.size());
  if (taken) st.items[static_cast<size_t>(item)].texts.at(0) = CString(text.data());
  InvalidateRect(hwnd, nullptr, TRUE);
  return taken;
}

void DropLabelEdit(ListState& st) {
  HWND edit = st.edit;
  st.edit = nullptr;
  st.editing = -1;
  labeleditor::Destroy(edit);
}

}  // namespace listview
