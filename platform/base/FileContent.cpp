#include "platform/base/FileContent.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/base/FileReplace.h"
#include "platform/base/PathConvert.h"

namespace {

// Reads from an open descriptor to its end and closes it. The bytes go
// straight into the content, sized by the file's length when it is known; a
// file that grew meanwhile is read on to its end.
BOOL ReadAll(int fd, std::vector<BYTE>& content, const struct stat& status) {
  constexpr size_t kGrowth = 65536;
  content.resize(status.st_size > 0 ? static_cast<size_t>(status.st_size) + 1 : kGrowth);
  size_t filled = 0;
  for (;;) {
    if (filled == content.size())
      content.resize(filled + kGrowth);
    const ssize_t n = ::read(fd, content.data() + filled, content.size() - filled);
    if (n == 0)
      break;
    if (n < 0) {
      if (errno == EINTR)
        continue;
      ::close(fd);
      content.clear();
      return FALSE;
    }
    filled += static_cast<size_t>(n);
  }
  ::close(fd);
  content.resize(filled);
  return TRUE;
}

// Reads an opened file (fd -1: none) whole, unless it is a folder; closes it.
BOOL ReadOpenedFile(int fd, std::vector<BYTE>& content, struct stat& status) {
  if (fd == -1)
    return FALSE;
  if (fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    ::close(fd);
    return FALSE;
  }
  return ReadAll(fd, content, status);
}

}  // namespace

BOOL ReadFileContent(LPCTSTR path, std::vector<BYTE>& content) {
  struct stat st;
  return ReadOpenedFile(OpenWindowsPath(ViewOf(path), O_RDONLY | O_CLOEXEC), content, st);
}

BOOL ReadLinuxFileContent(const std::string& linuxPath, std::vector<BYTE>& content, struct stat& status) {
  return ReadOpenedFile(::open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC), content, status);
}

BOOL ReadOwnerOnlyFileContent(LPCTSTR path, std::vector<BYTE>& content) {
  // The checks run on the opened file, so the path cannot be swapped between
  // check and read.
  const int fd = ::open(ToLinuxPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd == -1)
    return FALSE;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    ::close(fd);
    return FALSE;
  }
  return ReadAll(fd, content, st);
}

BOOL ReplaceFileContent(LPCTSTR path, const void* data, size_t size, bool ownerOnly) {
  const std::string target = ToLinuxPath(path);
  // Created with 0666 so that the process umask decides a new file's mode.
  ReplacementFile file(target, ownerOnly ? 0600 : 0666);
  if (!file.IsOpen())
    return FALSE;

  struct stat st;
  bool ok = true;
  if (ownerOnly)
    ok = ::fchmod(file.Descriptor(), 0600) == 0;
  else if (::stat(target.c_str(), &st) == 0)
    ok = ::fchmod(file.Descriptor(), st.st_mode & 07777) == 0;
  return ok && file.Write(data, size) && file.Commit() ? TRUE : FALSE;
}
