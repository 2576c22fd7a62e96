#pragma once
// The shell functions the system uses: starting a program ("open" of an
// executable file, started directly without a shell) and the icon of a
// file's type in the system image lists.
#include <functional>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gui/WinDef.h"

// ShellExecuteW's failures (a result of 32 or less).
constexpr INT_PTR SE_ERR_FNF = 2;            // no such file
constexpr INT_PTR SE_ERR_ACCESSDENIED = 5;   // not a regular file this user may execute
constexpr INT_PTR SE_ERR_NOASSOC = 31;       // a verb other than "open"
constexpr INT_PTR SE_ERR_OOM = 8;            // the process could not be started

// "open" (or no verb) of an existing regular file that this user may
// execute starts it directly, with `parameters` (when not empty) as its one
// argument; the folder and show mode are not used. Answers a value above 32
// when the program was started, else one of the failures above.
HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show);

struct SHFILEINFOW {
  HICON hIcon = nullptr;
  int iIcon = 0;
  DWORD dwAttributes = 0;
  WCHAR szDisplayName[260] = {};
  WCHAR szTypeName[80] = {};
};
constexpr UINT SHGFI_SMALLICON = 0x000001;
constexpr UINT SHGFI_USEFILEATTRIBUTES = 0x000010;
constexpr UINT SHGFI_SYSICONINDEX = 0x004000;

// With SHGFI_SYSICONINDEX: the system image list of large (32 x 32) or, with
// SHGFI_SMALLICON, small (16 x 16) icons, and in iIcon the index of the icon
// of the file's type, guessed from its name alone (the file need not exist).
// The icons come from the desktop's theme where the backend has one, else
// every file shows one generic program icon. The system lists live as long
// as the process and are never destroyed by their users. 0 for other flags.
DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT size, UINT flags);

// What starts the programs: StartDetachedProcess unless a test records the
// starts instead. Answers the previous starter; an empty one restores the real.
using ProcessStarter = std::function<int(const CString& program, const std::vector<CString>& arguments)>;
ProcessStarter SetProcessStarter(ProcessStarter starter);
