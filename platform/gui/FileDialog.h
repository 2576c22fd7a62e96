#pragma once
// Open and save file dialogs. A hook installed for the program answers them
// (tests install one; the GTK backend shows the desktop's file chooser).
// Without a hook every dialog is cancelled.
#include <functional>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gui/WinDef.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct FileDialogRequest {
  bool save = false;
  HWND owner = nullptr;
  CString defaultExt;  // without the dot
  CString fileName;    // proposed
  CString initialDir;  // the folder shown first; empty leaves it to the chooser
  CString filter;      // "Name|*.ext|...|" pairs
  DWORD flags = 0;
};

// One entry of a filter text: its name and its patterns ("*.exe").
struct FileFilter {
  CString name;
  std::vector<CString> patterns;
};
// "Name|*.a;*.b|Name|*.c||" in order; a name without patterns ends the list.
std::vector<FileFilter> ParseFileFilter(const CString& filter);

// True with the chosen path; false when the user cancelled.
using FileDialogHook = std::function<bool(const FileDialogRequest& request, CString& path)>;

// Answers the previous hook; an empty hook removes it.
FileDialogHook SetFileDialogHook(FileDialogHook hook);
// The backend's own dialog, asked when no hook is set.
void SetBackendFileDialog(FileDialogHook dialog);
bool RunFileDialog(const FileDialogRequest& request, CString& path);
