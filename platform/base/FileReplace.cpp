#include "platform/base/FileReplace.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <utility>

#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"

namespace {

// Flushes the entries of the folder that holds the Linux path to the disk.
bool SyncFolderOf(const std::string& linuxPath) {
  const size_t slash = linuxPath.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : linuxPath.substr(0, slash == 0 ? 1 : slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd == -1)
    return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

int OpenFileBeside(const std::string& linuxPath, mode_t mode, std::string& created) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    created = linuxPath + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd != -1 || errno != EEXIST)
      return fd;
  }
  return -1;
}

CString CreateFileBeside(LPCTSTR path) {
  // Named from the resolved path: looking up a name that does not exist yet
  // would read its whole folder.
  std::string created;
  const int fd = OpenFileBeside(ToLinuxPath(path), 0666, created);
  if (fd == -1)
    return CString();
  ::close(fd);
  return FromUtf8(created);
}

BOOL MoveFileEx(LPCTSTR existingPath, LPCTSTR newPath, DWORD flags) {
  const std::string from = ToLinuxPath(existingPath);
  const std::string to = ToLinuxPath(newPath);
  if (flags & MOVEFILE_REPLACE_EXISTING) {
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      return FALSE;
    return ::rename(from.c_str(), to.c_str()) == 0 ? TRUE : FALSE;
  }
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? TRUE : FALSE;
}

ReplacementFile::ReplacementFile(std::string linuxTarget, mode_t mode) : m_target(std::move(linuxTarget)) {
  m_fd = OpenFileBeside(m_target, mode, m_path);
  if (m_fd == -1)
    m_path.clear();  // the last name tried may be someone else's file
}

ReplacementFile::~ReplacementFile() {
  if (m_fd != -1)
    ::close(m_fd);
  if (!m_committed && !m_path.empty())
    ::unlink(m_path.c_str());
}

bool ReplacementFile::Write(const void* data, size_t size) {
  const auto* bytes = static_cast<const BYTE*>(data);
  while (size > 0) {
    const ssize_t n = ::write(m_fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool ReplacementFile::Commit() {
  if (m_fd == -1)
    return false;
  // The bytes reach the disk before the new name does, and the name before
  // the caller hears of it: a crash at any point leaves the old file or the
  // new one whole, never an empty file under the target's name.
  const bool synced = ::fsync(m_fd) == 0;
  const bool closed = ::close(m_fd) == 0;
  m_fd = -1;
  // rename() refuses to put a file over a folder.
  m_committed = synced && closed && ::rename(m_path.c_str(), m_target.c_str()) == 0;
  return m_committed && SyncFolderOf(m_target);
}
