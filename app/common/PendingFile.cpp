/*
 * Holds a download's bytes back until Commit. Write opens the target on first use through Open,
 * which takes one of two routes: a ReplacementFile for the path, or, with append, the target
 * itself with its old length noted in m_kept. Restart and the destructor undo uncommitted bytes on
 * either route.
 */
#include "app/common/PendingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/base/PathConvert.h"

namespace Qn::App {

PendingFile::PendingFile(const CString& path, bool append) : m_path(ToLinuxPath(path.View())), m_append(append) {}

PendingFile::~PendingFile() {
  if (m_committed || m_fd == -1)
    return;  // a replacement not committed removes itself
  if (m_created)
    ::unlink(m_path.c_str());
  else
    (void)::ftruncate(m_fd, m_kept);
  ::close(m_fd);
}

HRESULT PendingFile::Open() {
  if (m_replacement || m_fd != -1)
    return S_OK;
  std::error_code folderError;
  std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), folderError);
  if (folderError)
    return HResultFromErrno(folderError.value());
  if (!m_append) {
    auto replacement = std::make_unique<ReplacementFile>(m_path, 0644);
    if (!replacement->IsOpen())
      return HResultFromErrno(errno);
    m_replacement = std::move(replacement);
    return S_OK;
  }
  // O_EXCL makes the first open succeed only when the file did not exist, so m_created tells the
  // destructor whether to remove the file or cut it back to m_kept.
  m_fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  m_created = m_fd != -1;
  if (m_fd == -1 && errno == EEXIST)
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  struct stat status{};
  if (m_fd == -1 || ::fstat(m_fd, &status) != 0)
    return HResultFromErrno(errno);
  m_kept = status.st_size;
  return S_OK;
}

HRESULT PendingFile::Write(std::string_view bytes) {
  if (const HRESULT opened = Open(); FAILED(opened))
    return opened;
  if (m_replacement) {
    if (!m_replacement->Write(bytes.data(), bytes.size()))
      return HResultFromErrno(errno);
    m_written += bytes.size();
    return S_OK;
  }
  // A write may take only part of the bytes, so the rest goes round again; an interrupted call is
  // simply repeated.
  while (!bytes.empty()) {
    const ssize_t put = ::write(m_fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0)
      return HResultFromErrno(put < 0 ? errno : EIO);
    bytes.remove_prefix(static_cast<size_t>(put));
    m_written += static_cast<size_t>(put);
  }
  return S_OK;
}

void PendingFile::Restart() {
  m_written = 0;
  m_replacement.reset();
  // With 1000 bytes kept and 300 added, this cuts back to 1000; O_APPEND puts the next write at
  // that end without a seek.
  if (m_fd != -1)
    (void)::ftruncate(m_fd, m_kept);
}

HRESULT PendingFile::Commit() {
  // Opening here too lets a reply without a body still create or truncate the file.
  if (const HRESULT opened = Open(); FAILED(opened))
    return opened;
  m_committed = true;
  if (m_replacement)
    return m_replacement->Commit() ? S_OK : HResultFromErrno(errno);
  const int fd = m_fd;
  m_fd = -1;
  return ::close(fd) == 0 ? S_OK : HResultFromErrno(errno);
}

}  // namespace Qn::App
