#pragma once
// The file work of an installation: copies that replace their target in one
// step, removing folders, write permission, and the terminal that may still
// run from the program folder.
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/HResult.h"

namespace Qn::Updater {

// Called once after each change an installation makes on the disk (a record
// written, a file copied, extracted or removed, a folder removed, the
// manifest saved), so that a test can stop the process between any two of
// them. No hook by default; the previous one is returned.
using FileOperationHook = void (*)();
FileOperationHook SetFileOperationHook(FileOperationHook hook);
void FileOperationDone();

// What FindOrTerminateProcess answers besides 0 (ended) and 2 (not running).
inline constexpr uint32_t kProcessRunning = 183;

// Whether a process runs the program file; with `terminate` it is asked to
// end (SIGTERM, then SIGKILL), up to three times five seconds. 0 ended, 183
// running (or still running), 2 not running or no such file.
uint32_t FindOrTerminateProcess(const CString& program, bool terminate);
// 0, or E_FAIL when the folder or part of it could not be removed.
HRESULT DeleteTree(const CString& folder);
// The file's size in bytes; 0 when it cannot be read.
int32_t GetFileSizeOf(const CString& path);
// Gives the owner write permission again (a read-only file).
HRESULT MakeFileWritable(const CString& path);
// Copies the file whole into a new file beside the target, which then takes
// the target's place, with the source's permissions: the target is wholly
// old or wholly new. 0, or the Win32 error.
uint32_t CopyWhole(const CString& source, const CString& target);
bool FileExists(const CString& path);
// The terminal's program file, which may hold the files open.
CString MainProgram();
// The last part of a path ("\" or "/" between folders), and the folder before it.
CString FileNamePart(const CString& path);
CString FolderOf(const CString& path);

}  // namespace Qn::Updater
