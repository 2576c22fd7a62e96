#include "platform/base/FileReplace.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"

CString CreateFileBeside(LPCTSTR path) {
  static std::atomic<unsigned> counter{0};
  // Named from the resolved path: looking up a name that does not exist yet
  // would read its whole folder.
  const std::string base = ToLinuxPath(CString(path).View());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = base + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd != -1) {
      ::close(fd);
      return FromUtf8(candidate);
    }
    if (errno != EEXIST)
      break;
  }
  return CString();
}

BOOL MoveFileEx(LPCTSTR existingPath, LPCTSTR newPath, DWORD flags) {
  const std::string from = ToLinuxPath(CString(existingPath).View());
  const std::string to = ToLinuxPath(CString(newPath).View());
  if (flags & MOVEFILE_REPLACE_EXISTING) {
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      return FALSE;
    return ::rename(from.c_str(), to.c_str()) == 0 ? TRUE : FALSE;
  }
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? TRUE : FALSE;
}
