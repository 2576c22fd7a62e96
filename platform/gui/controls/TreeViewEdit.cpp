// The tree view's label editor: an "Edit" child over the label, subclassed by
// the tree so that Enter, Escape and losing the focus end the edit.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui/Dialog.h"
#include "platform/gui/Input.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Window.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/LabelEditor.h"
#include "platform/gui/controls/TreeViewState.h"

namespace treeview {
namespace {

LRESULT NotifyEdit(HWND hwnd, UINT code, const Item* item, LPTSTR text) {
  NMTVDISPINFO nm{};
  nm.hdr = {hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
  nm.item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
  nm.item.hItem = Handle(item);
  nm.item.pszText = text;
  nm.item.cchTextMax = text ? static_cast<int>(std::char_traits<char16_t>::length(text)) + 1 : 0;
  nm.item.lParam = item->param;
  nm.item.state = item->state;
  HWND parent = GetParent(hwnd);
  return parent ? SendMessage(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
}

// The tree's end of an edit, for the editor's subclass.
bool EndOf(HWND tree, bool cancel) {
  TreeState* st = StateOf(tree);
  return st && EndLabelEdit(tree, *st, cancel);
}

void DestroyEditor(TreeState& st) {
  HWND edit = st.edit;
  st.edit = nullptr;
  st.editing = nullptr;
  labeleditor::Destroy(edit);
}

}  // namespace

HWND BeginLabelEdit(HWND hwnd, TreeState& st, Item* item) {
  if (st.edit) EndLabelEdit(hwnd, st, false);
  if (!item || !Find(st, Handle(item))) return nullptr;
  EnsureVisible(hwnd, st, item);
  std::vector<char16_t> text(item->text.GetString(), item->text.GetString() + item->text.GetLength() + 1);
  if (NotifyEdit(hwnd, TVN_BEGINLABELEDIT, item, text.data())) return nullptr;
  // The parent may have deleted the item or the tree while it had its say.
  if (!IsWindow(hwnd) || StateOf(hwnd) != &st || !Find(st, Handle(item))) return nullptr;
  RECT label;
  if (!LabelRect(hwnd, st, item, label)) return nullptr;
  label.right += 16;
  HWND edit = labeleditor::Create(hwnd, label, item->text, st.font, EndOf);
  if (!edit) return nullptr;
  st.edit = edit;
  st.editing = item;
  SetFocus(edit);
  return edit;
}

bool EndLabelEdit(HWND hwnd, TreeState& st, bool cancel) {
  if (!st.edit) return false;
  Item* item = st.editing;
  const int length = GetWindowTextLength(st.edit);
  std::vector<char16_t> text(static_cast<size_t>(length) + 1);
  GetWindowText(st.edit, text.data(), length + 1);
  // Cleared before anything else runs, so that the focus leaving the editor ends nothing twice.
  HWND edit = st.edit;
  st.edit = nullptr;
  const LRESULT take = NotifyEdit(hwnd, TVN_ENDLABELEDIT, item, cancel ? nullptr : text.data());
  if (!IsWindow(hwnd) || StateOf(hwnd) != &st) return false;
  st.edit = edit;
  DestroyEditor(st);
  const bool taken = !cancel && take && Find(st, Handle(item));
  if (taken) item->text = CString(text.data());
  InvalidateRect(hwnd, nullptr, TRUE);
  return taken;
}

void DropLabelEdit(TreeState& st, const Item* going) {
  if (st.edit && (!going || going == st.editing)) DestroyEditor(st);
}

}  // namespace treeview
