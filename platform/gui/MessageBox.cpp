#include "platform/gui/MessageBox.h"

#include <algorithm>

#include "platform/gui/ProcessHook.h"
#include "platform/gui/Window.h"
#include "platform/gui/WindowStyles.h"

namespace {

ProcessHook<MessageBoxHook>& MessageBoxHookSlot() {
  static auto* slot = new ProcessHook<MessageBoxHook>;
  return *slot;
}

ProcessHook<MessageBoxHook>& BackendMessageBoxSlot() {
  static auto* slot = new ProcessHook<MessageBoxHook>;
  return *slot;
}

// Shows the backend's box with its owner disabled, as a modal window has it.
int ShowBackendBox(const MessageBoxHook& box, HWND owner, const CString& text, const CString& caption, UINT type) {
  const HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  const bool disable = top && IsWindowEnabled(top);
  if (disable) EnableWindow(top, FALSE);
  const int answer = box(top, text, caption, type);
  if (disable) EnableWindow(top, TRUE);
  if (top) SetActiveWindow(top);
  return answer;
}

}  // namespace

std::vector<int> MessageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {IDOK};
  }
}

// A default beyond the last button is the last.
int MessageBoxDefaultButton(UINT type) {
  const std::vector<int> buttons = MessageBoxButtons(type);
  const size_t index = (type & MB_DEFMASK) >> 8;
  return buttons[std::min(index, buttons.size() - 1)];
}

// A box without a cancel button cannot be closed on Windows, except the one
// of OK alone; here its closing answers the button that changes nothing.
int MessageBoxCloseAnswer(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
    case MB_CANCELTRYCONTINUE: return IDCANCEL;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNO: return IDNO;
    default: return IDOK;
  }
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) { return MessageBoxHookSlot().Set(std::move(hook)); }

void SetBackendMessageBox(MessageBoxHook box) { BackendMessageBoxSlot().Set(std::move(box)); }

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
  const CString shownCaption(caption ? caption : u"错误");
  if (const MessageBoxHook hook = MessageBoxHookSlot().Get()) return hook(owner, CString(text), shownCaption, type);
  if (const MessageBoxHook box = BackendMessageBoxSlot().Get())
    return ShowBackendBox(box, owner, CString(text), shownCaption, type);
  return MessageBoxDefaultButton(type);
}
