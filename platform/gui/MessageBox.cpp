#include "platform/gui/MessageBox.h"

#include "platform/gui/ProcessHook.h"

namespace {

ProcessHook<MessageBoxHook>& MessageBoxHookSlot() {
  static auto* slot = new ProcessHook<MessageBoxHook>;
  return *slot;
}

int DefaultButton(UINT type) {
  static const int kButtons[6][3] = {{IDOK, IDOK, IDOK},          {IDOK, IDCANCEL, IDCANCEL},
                                     {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
                                     {IDYES, IDNO, IDNO},          {IDRETRY, IDCANCEL, IDCANCEL}};
  const UINT kind = type & MB_TYPEMASK;
  const UINT index = (type & MB_DEFMASK) >> 8;
  return kind < 6 && index < 3 ? kButtons[kind][index] : IDOK;
}

}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) { return MessageBoxHookSlot().Set(std::move(hook)); }

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
  const MessageBoxHook hook = MessageBoxHookSlot().Get();
  if (hook) return hook(owner, CString(text), CString(caption ? caption : u"错误"), type);
  return DefaultButton(type);
}
