#include "platform/gui/FileDialog.h"

#include "platform/gui/ProcessHook.h"

namespace {

ProcessHook<FileDialogHook>& FileDialogHookSlot() {
  static auto* slot = new ProcessHook<FileDialogHook>;
  return *slot;
}

ProcessHook<FileDialogHook>& BackendFileDialogSlot() {
  static auto* slot = new ProcessHook<FileDialogHook>;
  return *slot;
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(const CString& filter) {
  std::vector<CString> parts;
  CString part;
  for (int i = 0; i < filter.GetLength(); ++i) {
    if (filter[i] == u'|') {
      parts.push_back(part);
      part = CString();
    } else {
      part += filter[i];
    }
  }
  if (!part.IsEmpty()) parts.push_back(part);
  std::vector<FileFilter> filters;
  for (size_t i = 0; i + 1 < parts.size() && !parts[i].IsEmpty() && !parts[i + 1].IsEmpty(); i += 2) {
    FileFilter entry{parts[i], {}};
    CString pattern;
    const CString& list = parts[i + 1];
    for (int k = 0; k <= list.GetLength(); ++k) {
      if (k == list.GetLength() || list[k] == u';') {
        if (!pattern.IsEmpty()) entry.patterns.push_back(pattern);
        pattern = CString();
      } else {
        pattern += list[k];
      }
    }
    filters.push_back(entry);
  }
  return filters;
}

FileDialogHook SetFileDialogHook(FileDialogHook hook) { return FileDialogHookSlot().Set(std::move(hook)); }

void SetBackendFileDialog(FileDialogHook dialog) { BackendFileDialogSlot().Set(std::move(dialog)); }

bool RunFileDialog(const FileDialogRequest& request, CString& path) {
  if (const FileDialogHook hook = FileDialogHookSlot().Get()) return hook(request, path);
  const FileDialogHook dialog = BackendFileDialogSlot().Get();
  return dialog && dialog(request, path);
}
