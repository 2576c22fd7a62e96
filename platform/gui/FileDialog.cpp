#include "platform/gui/FileDialog.h"

#include <mutex>
#include <utility>

namespace {

struct HookSlot {
  std::mutex lock;
  FileDialogHook hook;
};

HookSlot& Slot() {
  static HookSlot* slot = new HookSlot;
  return *slot;
}

}  // namespace

FileDialogHook SetFileDialogHook(FileDialogHook hook) {
  std::lock_guard<std::mutex> guard(Slot().lock);
  return std::exchange(Slot().hook, std::move(hook));
}

bool RunFileDialog(const FileDialogRequest& request, CString& path) {
  FileDialogHook hook;
  {
    std::lock_guard<std::mutex> guard(Slot().lock);
    hook = Slot().hook;
  }
  return hook && hook(request, path);
}
