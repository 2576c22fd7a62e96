// The editable combo box's text field: a single-line "Edit" child of the
// combo, subclassed so that the combo's keys (Up, Down, F4, Alt+Up/Down) work
// in it, Return and Escape close the open list, and losing the focus closes it.
// The edit stays a direct child of the combo, so a dialog tells "a key in the
// combo's edit" by the parent of the message's window.
#include <algorithm>

#include "platform/gui/controls/ComboBoxState.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/Controls.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/SystemMetrics.h"

namespace combobox {
namespace {

WNDPROC PlainEditProc() {
  static const WNDPROC proc = EditClass().lpfnWndProc;
  return proc;
}

bool ComboKey(const ComboState& st, UINT message, WPARAM vk) {
  if (message == WM_SYSKEYDOWN) return vk == VK_UP || vk == VK_DOWN;
  if (message != WM_KEYDOWN) return false;
  return vk == VK_UP || vk == VK_DOWN || vk == VK_F4 || (st.dropped && (vk == VK_RETURN || vk == VK_ESCAPE));
}

LRESULT CALLBACK ComboEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND combo = GetParent(edit);
  ComboState* st = ComboStateOf(combo);
  if (!st || st->edit != edit) return CallWindowProc(PlainEditProc(), edit, message, wParam, lParam);
  switch (message) {
    case WM_GETDLGCODE:
      // While the list is open, Return and Escape close it rather than reach the dialog.
      return CallWindowProc(PlainEditProc(), edit, message, wParam, lParam) | (st->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (!ComboKey(*st, message, wParam)) break;
      OnComboKeyDown(combo, *st, message == WM_SYSKEYDOWN ? VK_F4 : static_cast<UINT>(wParam));
      return 0;
    case WM_KILLFOCUS: {
      const LRESULT result = CallWindowProc(PlainEditProc(), edit, message, wParam, lParam);
      if (reinterpret_cast<HWND>(wParam) != combo)
        if (ComboState* still = ComboStateOf(combo); still && still->edit == edit) CloseDropDown(combo, *still, false);
      return result;
    }
  }
  return CallWindowProc(PlainEditProc(), edit, message, wParam, lParam);
}

}  // namespace

bool CreateComboEdit(HWND combo, ComboState& st, LPCTSTR text) {
  st.edit = CreateWindowEx(0, u"Edit", text ? text : u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 0, 0, combo,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(kComboEditId)), nullptr, nullptr);
  if (!st.edit) return false;
  SetWindowLongPtr(st.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ComboEditProc));
  if (st.font) SendMessage(st.edit, WM_SETFONT, reinterpret_cast<WPARAM>(st.font), FALSE);
  return true;
}

void PlaceComboEdit(HWND combo, const ComboState& st) {
  if (!st.edit) return;
  RECT client;
  GetClientRect(combo, &client);
  const int edge = GetSystemMetrics(SM_CXEDGE);
  // A pixel of room inside the sunken edge, as the drop-down list's text has.
  const int left = client.left + edge + 1;
  const int top = client.top + edge + 1;
  const int right = DropButtonRect(combo).left;
  const int bottom = client.bottom - edge - 1;
  MoveWindow(st.edit, left, top, std::max(right - left, 0), std::max(bottom - top, 0), TRUE);
}

LRESULT SetComboEditText(ComboState& st, LPCTSTR text) {
  st.settingText = true;
  const LRESULT result = SendMessage(st.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  st.settingText = false;
  return result;
}

void ShowSelectedText(ComboState& st) {
  if (!st.edit) return;
  SetComboEditText(st, ItemText(st, Selected(st)));
  SendMessage(st.edit, EM_SETSEL, 0, -1);
}

void ForwardEditChange(HWND combo, const ComboState& st, WORD code) {
  if (st.settingText) return;
  if (code == EN_UPDATE) NotifyParent(combo, CBN_EDITUPDATE);
  if (code == EN_CHANGE) NotifyParent(combo, CBN_EDITCHANGE);
}

}  // namespace combobox
