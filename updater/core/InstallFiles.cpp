/*
 * Supplies the file and process operations the installation steps are built from. Paths come in
 * the program's own form and are converted by ToLinuxPath before use, and file system errors come
 * back as results, mostly Win32 codes or HRESULTs. Operations that change the disk call
 * FileOperationDone, which runs a hook if one is set. Processes are found by comparing their
 * program file under /proc, and both the search and the termination rest on that.
 */
#include "updater/core/InstallFiles.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/common/INI4AllUsers.h"
#include "platform/base/FileAttributes.h"
#include "platform/base/FileReplace.h"
#include "platform/base/PathConvert.h"

namespace Qn::Updater {

namespace {

namespace fs = std::filesystem;

// Null means no hook. It is atomic so that it can be exchanged while another thread reports an
// operation.
std::atomic<FileOperationHook> g_fileOperationHook{nullptr};

// With the wait below, ending a program takes up to about 15 seconds: three attempts of 5 seconds
// each.
constexpr int kTerminateAttempts = 3;
constexpr auto kTerminateWait = std::chrono::milliseconds(5000);

// The processes whose program file is the path.
std::vector<pid_t> ProcessesOf(const fs::path& program) {
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    // Process folders under /proc have purely numeric names; the other entries are skipped.
    if (name.find_first_not_of("0123456789") != std::string::npos)
      continue;
    std::error_code linkError;
    const fs::path exe = fs::read_symlink(entry.path() / "exe", linkError);
    // The link cannot be read for a process that has just ended or that this user may not inspect,
    // and such a process is left out. equivalent compares the files themselves, so a different
    // spelling of the path still matches.
    if (!linkError && fs::equivalent(exe, program, linkError))
      found.push_back(static_cast<pid_t>(std::stol(name)));
  }
  return found;
}

// Looks every 50 milliseconds, and at least once even with no wait, until no process of the
// program is left.
bool EndsWithin(const fs::path& program, std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  while (!ProcessesOf(program).empty()) {
    if (std::chrono::steady_clock::now() >= until)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace

// Returns the previous hook, so a caller can put it back afterwards.
FileOperationHook SetFileOperationHook(FileOperationHook hook) { return g_fileOperationHook.exchange(hook); }

void FileOperationDone() {
  // The hook is loaded once into a local, so an exchange between the test and the call cannot lead
  // to calling null.
  if (const FileOperationHook hook = g_fileOperationHook.load())
    hook();
}

CString FileNamePart(const CString& path) {
  // Both separators count and the last one wins: "bin\sub/a.dll" gives "a.dll". Without a
  // separator both searches give -1 and the whole text is the name.
  const int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
  return slash < 0 ? path : path.Mid(slash + 1);
}

CString FolderOf(const CString& path) {
  const int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
  // "bin\a.dll" gives "bin"; a bare name has no folder and gives an empty text.
  return slash < 0 ? CString() : path.Left(slash);
}

CString MainProgram() { return App::INI4AllUsers::GetInstance()->GetProgramFolder() + u"Vantor"; }

bool FileExists(const CString& path) {
  std::error_code error;
  return fs::exists(ToLinuxPath(path.View()), error);
}

// Gives ERROR_FILE_NOT_FOUND when no such program file exists or none of its processes is found,
// kProcessRunning when one runs or outlives all attempts, and 0 when the processes were ended.
uint32_t FindOrTerminateProcess(const CString& program, bool terminate) {
  const fs::path path = ToLinuxPath(program.View());
  std::error_code error;
  if (program.IsEmpty() || !fs::is_regular_file(path, error))
    return ERROR_FILE_NOT_FOUND;
  if (ProcessesOf(path).empty())
    return ERROR_FILE_NOT_FOUND;
  if (!terminate)
    return kProcessRunning;
  for (int attempt = 0; attempt < kTerminateAttempts; ++attempt) {
    // The processes are listed anew for each attempt. The first signal lets them shut down by
    // themselves; later ones cannot be ignored.
    for (const pid_t pid : ProcessesOf(path))
      kill(pid, attempt == 0 ? SIGTERM : SIGKILL);
    if (EndsWithin(path, kTerminateWait))
      return 0;
  }
  return kProcessRunning;
}

HRESULT DeleteTree(const CString& folder) {
  std::error_code error;
  // A folder that does not exist is no error for remove_all, so deleting twice succeeds.
  fs::remove_all(ToLinuxPath(folder.View()), error);
  FileOperationDone();
  return error ? E_FAIL : S_OK;
}

int32_t GetFileSizeOf(const CString& path) {
  std::error_code error;
  const uintmax_t size = fs::file_size(ToLinuxPath(path.View()), error);
  // A missing file reads as 0 bytes; DownloadOne relies on this to start a download from the
  // beginning.
  return error ? 0 : static_cast<int32_t>(size);
}

HRESULT MakeFileWritable(const CString& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesEx(path, &data))
    return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0)
    return S_OK;
  if (!SetFileAttributes(path, data.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY))
    return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
  FileOperationDone();
  return S_OK;
}

// Copies into a ReplacementFile that takes the target's name only on Commit, so the earlier
// returns happen before the target is replaced.
uint32_t CopyWhole(const CString& source, const CString& target) {
  std::ifstream in(ToLinuxPath(source.View()), std::ios::binary);
  if (!in)
    return ERROR_FILE_NOT_FOUND;
  const std::string targetPath = ToLinuxPath(target.View());
  std::error_code error;
  // An error here is not examined, because opening the output then fails and is reported.
  fs::create_directories(fs::path(targetPath).parent_path(), error);
  ReplacementFile out(targetPath);
  if (!out.IsOpen())
    return errno == ENOSPC ? ERROR_DISK_FULL : ERROR_ACCESS_DENIED;
  std::vector<char> chunk(64 * 1024);
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    // The last read normally comes up short and ends the loop, yet its bytes still count, hence
    // gcount. A file of 150000 bytes is written as 65536, 65536 and 18928.
    if (in.gcount() > 0 && !out.Write(chunk.data(), static_cast<size_t>(in.gcount())))
      return errno == ENOSPC ? ERROR_DISK_FULL : ERROR_GEN_FAILURE;
  }
  // A program file stays a program; the mode goes on before the copy takes
  // the target's name, so that no moment shows the target without it.
  const fs::perms mode = fs::status(ToLinuxPath(source.View()), error).permissions();
  if (!error && ::fchmod(out.Descriptor(), static_cast<mode_t>(mode)) != 0)
    return ERROR_ACCESS_DENIED;
  // The loop also ends on a read error. Only reaching the end of the file proves the copy
  // complete, so it is tested before Commit.
  if (!in.eof() || !out.Commit())
    return ERROR_GEN_FAILURE;
  FileOperationDone();
  return 0;
}

}  // namespace Qn::Updater
