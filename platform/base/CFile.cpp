/*
 * Gives Windows-style file access over one Linux descriptor, where -1 means closed. Paths are
 * converted on the way in, while the name is kept as the caller gave it, for GetFileName and for
 * errors. Failed system calls become CFileException through errno, except in Open, which returns
 * FALSE, and in Abort and the destructor, which ignore them.
 */
#include "platform/base/CFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/base/PathConvert.h"

// Seek hands its origin straight to lseek, so the values must agree.
static_assert(CFile::begin == SEEK_SET && CFile::current == SEEK_CUR && CFile::end == SEEK_END);

CFile::CFile(LPCTSTR path, UINT flags) {
  CFileException error;
  if (!Open(path, flags, &error))
    throw error;
}

CFile::~CFile() {
  if (m_fd != -1)
    ::close(m_fd);
}

// Whatever was open is closed first, so a failed Open leaves the object closed rather than on its
// former file.
BOOL CFile::Open(LPCTSTR path, UINT flags, CFileException* error) {
  Abort();
  int openFlags = O_CLOEXEC;
  switch (flags & 3) {
    case modeRead:
      openFlags |= O_RDONLY;
      break;
    case modeWrite:
      openFlags |= O_WRONLY;
      break;
    default:
      openFlags |= O_RDWR;
  }
  if (flags & modeCreate)
    openFlags |= O_CREAT | ((flags & modeNoTruncate) ? 0 : O_TRUNC);

  const CString name(path);
  const int fd = (openFlags & O_CREAT) ? ::open(ToLinuxPath(name.View()).c_str(), openFlags, 0666)
                                       : OpenWindowsPath(name.View(), openFlags);
  // errno is saved at once, because the fstat and close below may change it.
  int osError = fd == -1 ? errno : 0;
  struct stat st;
  // Linux opens a folder for reading; Windows does not open it as a file.
  if (fd != -1 && (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))) {
    ::close(fd);
    osError = EISDIR;
  }
  if (osError != 0) {
    if (error)
      *error = CFileException(CFileException::OsErrorToException(osError), osError, name);
    return FALSE;
  }
  m_fd = fd;
  m_strFileName = name;
  return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
  auto* out = static_cast<char*>(buffer);
  UINT done = 0;
  // One read call may deliver less than asked, so it repeats until count is met or the file ends;
  // a signal's interruption (EINTR) is simply retried.
  while (done < count) {
    const ssize_t n = ::read(m_fd, out + done, count - done);
    if (n == 0)
      break;
    if (n > 0)
      done += static_cast<UINT>(n);
    else if (errno != EINTR)
      ThrowLastError();
  }
  return done;
}

void CFile::Write(const void* buffer, UINT count) {
  const auto* in = static_cast<const char*>(buffer);
  UINT done = 0;
  // A partial write continues from where it stopped. If a later call fails, the bytes already
  // written stay in the file.
  while (done < count) {
    const ssize_t n = ::write(m_fd, in + done, count - done);
    if (n >= 0)
      done += static_cast<UINT>(n);
    else if (errno != EINTR)
      ThrowLastError();
  }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  const off_t position = ::lseek(m_fd, offset, static_cast<int>(from));
  if (position < 0)
    ThrowLastError();
  return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const {
  struct stat st;
  if (fstat(m_fd, &st) != 0)
    ThrowLastError();
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG length) {
  if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0)
    ThrowLastError();
  // ftruncate does not move the position, so it is set to the new end here.
  Seek(static_cast<LONGLONG>(length), begin);
}

ULONGLONG CFile::GetPosition() const {
  const off_t position = ::lseek(m_fd, 0, SEEK_CUR);
  if (position < 0)
    ThrowLastError();
  return static_cast<ULONGLONG>(position);
}

void CFile::Flush() {
  if (::fsync(m_fd) != 0)
    ThrowLastError();
}

void CFile::Close() {
  // Both members are cleared before closing, so even when close fails the descriptor is not closed
  // a second time by the destructor; the local name serves the error.
  const int fd = std::exchange(m_fd, -1);
  const CString name = std::exchange(m_strFileName, CString());
  if (fd != -1 && ::close(fd) != 0)
    CFileException::ThrowOsError(errno, name);
}

void CFile::Abort() {
  if (m_fd != -1)
    ::close(std::exchange(m_fd, -1));
  m_strFileName.Empty();
}

CString CFile::GetFileName() const {
  // Either separator counts, whichever comes last. Without one the result is -1 and Mid(0) returns
  // the whole name; for C:\data\a.txt it is 7 and Mid(8) gives a.txt.
  const int slash = std::max(m_strFileName.ReverseFind(u'\\'), m_strFileName.ReverseFind(u'/'));
  return m_strFileName.Mid(slash + 1);
}

void CFile::Remove(LPCTSTR path) {
  const CString name(path);
  if (::unlink(ToLinuxPath(name.View()).c_str()) != 0)
    CFileException::ThrowOsError(errno, name);
}

void CFile::Rename(LPCTSTR oldPath, LPCTSTR newPath) {
  const CString oldName(oldPath);
  const CString newName(newPath);
  // RENAME_NOREPLACE makes an existing target an error; a plain rename would silently replace it.
  // The exception names the old path.
  if (::renameat2(AT_FDCWD, ToLinuxPath(oldName.View()).c_str(), AT_FDCWD,
                  ToLinuxPath(newName.View()).c_str(), RENAME_NOREPLACE) != 0)
    CFileException::ThrowOsError(errno, oldName);
}

// Call it directly after the failing system call, before anything else can overwrite errno.
void CFile::ThrowLastError() const { CFileException::ThrowOsError(errno, m_strFileName); }
