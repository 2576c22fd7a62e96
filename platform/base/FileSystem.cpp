#include "platform/base/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/base/CString.h"
#include "platform/base/PathConvert.h"

DWORD GetFileAttributes(LPCTSTR path) {
  struct stat st;
  if (stat(ToLinuxPath(CString(path).View()).c_str(), &st) != 0)
    return INVALID_FILE_ATTRIBUTES;
  return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

BOOL CreateDirectory(LPCTSTR path) {
  return mkdir(ToLinuxPath(CString(path).View()).c_str(), 0777) == 0 ? TRUE : FALSE;
}

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;

FILETIME FromStatxTime(const statx_timestamp& time) {
  const int64_t seconds = time.tv_sec + kSecondsFrom1601To1970;
  if (seconds < 0)
    return MakeFileTime(0);
  return MakeFileTime(static_cast<ULONGLONG>(seconds * kTicksPerSecond + time.tv_nsec / 100));
}

DWORD AttributesOf(mode_t mode) {
  if (S_ISLNK(mode))
    return FILE_ATTRIBUTE_REPARSE_POINT;
  if (S_ISDIR(mode))
    return FILE_ATTRIBUTE_DIRECTORY;
  if (S_ISREG(mode))
    return FILE_ATTRIBUTE_ARCHIVE | ((mode & S_IWUSR) ? 0 : FILE_ATTRIBUTE_READONLY);
  return FILE_ATTRIBUTE_SYSTEM;
}

std::string LinuxPath(LPCTSTR path) { return ToLinuxPath(CString(path).View()); }

}  // namespace

BOOL GetFileAttributesEx(LPCTSTR path, WIN32_FILE_ATTRIBUTE_DATA* data) {
  struct statx st;
  if (statx(AT_FDCWD, LinuxPath(path).c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
    return FALSE;
  data->dwFileAttributes = AttributesOf(st.stx_mode);
  data->ftCreationTime = FromStatxTime((st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_ctime);
  data->ftLastAccessTime = FromStatxTime(st.stx_atime);
  data->ftLastWriteTime = FromStatxTime(st.stx_mtime);
  data->nFileSizeHigh = static_cast<DWORD>(st.stx_size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(st.stx_size);
  return TRUE;
}

BOOL RemoveDirectory(LPCTSTR path) { return ::rmdir(LinuxPath(path).c_str()) == 0 ? TRUE : FALSE; }

BOOL CopyFile(LPCTSTR existingPath, LPCTSTR newPath, BOOL failIfExists) {
  std::error_code error;
  const auto options = failIfExists ? std::filesystem::copy_options::none
                                    : std::filesystem::copy_options::overwrite_existing;
  return std::filesystem::copy_file(LinuxPath(existingPath), LinuxPath(newPath), options, error) ? TRUE : FALSE;
}

int64_t FileTimeToUnixTime(const FILETIME& time) {
  return static_cast<int64_t>(FileTimeTicks(time) / static_cast<ULONGLONG>(kTicksPerSecond)) - kSecondsFrom1601To1970;
}
