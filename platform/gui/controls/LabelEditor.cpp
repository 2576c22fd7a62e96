/*
 * Puts an edit control over a label and watches its keys and focus to tell the owning control when
 * editing is over. Create swaps the edit's window procedure and keeps the previous one and the
 * control's end function as window properties. EditProc reads both back on each message, handles
 * the few that matter and passes the rest on. Destroy undoes the swap before the window goes, so
 * tearing it down does not report another end.
 */
#include "platform/gui/controls/LabelEditor.h"

#include <algorithm>

#include "platform/gui/Dialog.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/ControlSupport.h"

namespace labeleditor {
namespace {

constexpr const char16_t* kOwnProc = u"QnLabelEditorProc";
constexpr const char16_t* kEnd = u"QnLabelEditorEnd";

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto own = reinterpret_cast<WNDPROC>(GetProp(edit, kOwnProc));
  const auto end = reinterpret_cast<EndEdit>(GetProp(edit, kEnd));
  // Without both properties there is no procedure to pass to, as for a message that comes while
  // Create is still setting them.
  if (!own || !end) return DefWindowProc(edit, message, wParam, lParam);
  HWND control = GetParent(edit);
  switch (message) {
    case WM_GETDLGCODE:
      // Claims all keys, so that a dialog does not take Enter and Escape for its default and
      // cancel buttons.
      return CallWindowProc(own, edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        // The end function may destroy this edit, so nothing touches it afterwards.
        end(control, wParam == VK_ESCAPE);
        return 0;
      }
      break;
    case WM_CHAR:
      // Enter and Escape end the edit; their characters go nowhere.
      if (wParam == '\r' || wParam == 27) return 0;
      break;
    case WM_KILLFOCUS: {
      // The edit's own procedure runs first because the end function may destroy the window.
      const LRESULT result = CallWindowProc(own, edit, message, wParam, lParam);
      end(control, false);
      return result;
    }
    default:
      break;
  }
  return CallWindowProc(own, edit, message, wParam, lParam);
}

}  // namespace

HWND Create(HWND control, RECT label, const CString& text, HFONT font, EndEdit end) {
  constexpr UINT kEditId = 1;
  RECT client;
  GetClientRect(control, &client);
  // A label from 10 to 40 in a client 200 wide is stretched to 90; in a client 60 wide it stops at
  // 60. A label that is already wider keeps its width.
  label.right = std::max(label.right, std::min<LONG>(client.right, label.left + 80));
  HWND edit = CreateWindowEx(0, u"Edit", text, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, label.left,
                             label.top, label.right - label.left, label.bottom - label.top, control,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr, nullptr);
  if (!edit) return nullptr;
  SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont(font)), FALSE);
  SetProp(edit, kEnd, reinterpret_cast<HANDLE>(end));
  SetProp(edit, kOwnProc,
          reinterpret_cast<HANDLE>(SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc))));
  SendMessage(edit, EM_SETSEL, 0, -1);
  return edit;
}

void Destroy(HWND edit) {
  if (!edit || !IsWindow(edit)) return;
  // From here messages go straight to the edit's own procedure, so the focus lost in DestroyWindow
  // does not reach the end function.
  SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetProp(edit, kOwnProc)));
  RemoveProp(edit, kOwnProc);
  RemoveProp(edit, kEnd);
  DestroyWindow(edit);
}

}  // namespace labeleditor
