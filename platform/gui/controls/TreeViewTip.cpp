// The tree view's info tips: one tool, the whole tree, whose text is asked
// of the parent for the item under the pointer each time the tip shows.
#include <algorithm>
#include <vector>

#include "platform/gui/Input.h"
#include "platform/gui/Window.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/TreeViewState.h"

namespace treeview {

namespace {

constexpr int kTipChars = 1024;

Item* ItemUnderCursor(HWND hwnd, TreeState& st) {
  POINT pt = CursorPosition();
  ScreenToClient(hwnd, &pt);
  return ItemAt(hwnd, st, pt);
}

}  // namespace

void CreateInfoTip(HWND hwnd, TreeState& st) {
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
  if (st.tip || !(style & TVS_INFOTIP) || (style & TVS_NOTOOLTIPS)) return;
  st.tip = CreateWindowEx(0, u"tooltips_class32", nullptr, WS_POPUP, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
  if (!st.tip) return;
  TOOLINFO tool{sizeof(TOOLINFO), TTF_IDISHWND, hwnd, reinterpret_cast<UINT_PTR>(hwnd), {}, nullptr,
                LPSTR_TEXTCALLBACK, 0};
  SendMessage(st.tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool));
}

void RelayInfoTip(HWND hwnd, TreeState& st, const MSG& msg) {
  if (!st.tip) return;
  if (msg.message == WM_MOUSEMOVE) {
    // Another item is another tip: the delay starts again over it.
    Item* item = ItemAt(hwnd, st, POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
    if (item != st.tipItem) SendMessage(st.tip, TTM_POP, 0, 0);
    st.tipItem = item;
  }
  SendMessage(st.tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

LRESULT InfoTipText(HWND hwnd, TreeState& st, NMHDR* header) {
  auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
  info->lpszText = nullptr;
  Item* item = ItemUnderCursor(hwnd, st);
  HWND parent = GetParent(hwnd);
  if (!item || !parent) return 0;
  std::vector<char16_t> text(kTipChars, u'\0');
  std::copy_n(item->text.GetString(), std::min(item->text.GetLength(), kTipChars - 1), text.begin());
  NMTVGETINFOTIP tip{{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), TVN_GETINFOTIP}, text.data(), kTipChars,
                     Handle(item), item->param};
  SendMessage(parent, WM_NOTIFY, tip.hdr.idFrom, reinterpret_cast<LPARAM>(&tip));
  if (!IsWindow(hwnd) || StateOf(hwnd) != &st) return 0;
  text.back() = u'\0';
  st.tipText = CString(text.data());
  info->lpszText = const_cast<LPWSTR>(st.tipText.GetString());
  return 0;
}

}  // namespace treeview
