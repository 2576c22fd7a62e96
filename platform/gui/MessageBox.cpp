#include "platform/gui/MessageBox.h"

#include <mutex>
#include <utility>

namespace {

struct HookSlot {
  std::mutex lock;
  MessageBoxHook hook;
};

HookSlot& Slot() {
  static HookSlot* slot = new HookSlot;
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

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  std::lock_guard<std::mutex> guard(Slot().lock);
  return std::exchange(Slot().hook, std::move(hook));
}

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
  MessageBoxHook hook;
  {
    std::lock_guard<std::mutex> guard(Slot().lock);
    hook = Slot().hook;
  }
  if (hook) return hook(owner, CString(text), CString(caption ? caption : u"错误"), type);
  return DefaultButton(type);
}
