/*
 * Each call turns its Windows-form path into a Linux path, makes one system or library call and
 * reports failure through its return value. No state is kept between calls. The two attribute
 * queries differ on links: GetFileAttributes follows them, GetFileAttributesEx describes the link
 * itself, so a dangling link is invalid to the first and a reparse point to the second.
 */
#include "platform/base/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/base/PathConvert.h"

DWORD GetFileAttributes(LPCTSTR path) {
  struct stat st;
  if (stat(ToLinuxPath(path).c_str(), &st) != 0)
    return INVALID_FILE_ATTRIBUTES;
  return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

BOOL CreateDirectory(LPCTSTR path) {
  return mkdir(ToLinuxPath(path).c_str(), 0777) == 0 ? TRUE : FALSE;
}

namespace {

FILETIME FromStatxTime(const statx_timestamp& time) { return UnixTimeToFileTime(time.tv_sec, time.tv_nsec); }

DWORD AttributesOf(mode_t mode) {
  if (S_ISLNK(mode))
    return FILE_ATTRIBUTE_REPARSE_POINT;
  if (S_ISDIR(mode))
    return FILE_ATTRIBUTE_DIRECTORY;
  // Only the owner's write bit counts, whoever asks: mode 0444 gives ARCHIVE | READONLY, 0x21.
  if (S_ISREG(mode))
    return FILE_ATTRIBUTE_ARCHIVE | ((mode & S_IWUSR) ? 0 : FILE_ATTRIBUTE_READONLY);
  return FILE_ATTRIBUTE_SYSTEM;
}

}  // namespace

BOOL GetFileAttributesEx(LPCTSTR path, WIN32_FILE_ATTRIBUTE_DATA* data) {
  struct statx st;
  if (statx(AT_FDCWD, ToLinuxPath(path).c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
    return FALSE;
  data->dwFileAttributes = AttributesOf(st.stx_mode);
  // The returned mask tells whether the file system supplied a birth time.
  data->ftCreationTime = FromStatxTime((st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_ctime);
  data->ftLastAccessTime = FromStatxTime(st.stx_atime);
  data->ftLastWriteTime = FromStatxTime(st.stx_mtime);
  // The size is split into 32-bit halves: 5 GiB, 0x140000000, gives high 1 and low 0x40000000.
  data->nFileSizeHigh = static_cast<DWORD>(st.stx_size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(st.stx_size);
  return TRUE;
}

BOOL RemoveDirectory(LPCTSTR path) { return ::rmdir(ToLinuxPath(path).c_str()) == 0 ? TRUE : FALSE; }

BOOL CopyFile(LPCTSTR existingPath, LPCTSTR newPath, BOOL failIfExists) {
  std::error_code error;
  const auto options = failIfExists ? std::filesystem::copy_options::none
                                    : std::filesystem::copy_options::overwrite_existing;
  // The error_code overload makes a failed copy return false instead of throwing filesystem_error.
  return std::filesystem::copy_file(ToLinuxPath(existingPath), ToLinuxPath(newPath), options, error) ? TRUE : FALSE;
}
