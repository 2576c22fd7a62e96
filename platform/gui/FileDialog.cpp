#include "platform/gui/FileDialog.h"

#include "platform/gui/ProcessHook.h"

namespace {

ProcessHook<FileDialogHook>& Slot() {
  static auto* slot = new ProcessHook<FileDialogHook>;
  return *slot;
}

}  // namespace

FileDialogHook SetFileDialogHook(FileDialogHook hook) { return Slot().Set(std::move(hook)); }

bool RunFileDialog(const FileDialogRequest& request, CString& path) {
  const FileDialogHook hook = Slot().Get();
  return hook && hook(request, path);
}
