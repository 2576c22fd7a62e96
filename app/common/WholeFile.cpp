/*
 * Reads or writes a complete file through descriptors, looping over short transfers and repeating
 * interrupted calls. Both functions carry the first error to a single exit, so the descriptor is
 * closed on failure too.
 */
#include "app/common/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/base/PathConvert.h"

namespace Qn::App {

int ReadWholeFile(const CString& path, std::string& bytes, size_t maxBytes) {
  bytes.clear();
  const int fd = ::open(ToLinuxPath(path.View()).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return errno;
  struct stat info{};
  int error = ::fstat(fd, &info) != 0 ? errno : 0;
  // Checked before the resize, so an oversized file costs no memory. A size equal to maxBytes is
  // still accepted.
  if (error == 0 && static_cast<unsigned long long>(info.st_size) > maxBytes)
    error = EFBIG;
  if (error == 0) {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    // The size from fstat fixes how much is read: bytes added to the file later are left out, and
    // an early end becomes EIO.
    while (done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got < 0 && errno == EINTR)
        continue;
      if (got <= 0) {
        error = got < 0 ? errno : EIO;  // cut short by a writer
        break;
      }
      done += static_cast<size_t>(got);
    }
  }
  ::close(fd);
  // A failed read may have filled part of the buffer; the caller must not see it.
  if (error != 0)
    bytes.clear();
  return error;
}

HRESULT WriteWholeFile(const CString& path, std::string_view bytes, bool append, size_t* written) {
  if (written)
    *written = 0;
  const std::filesystem::path file = ToLinuxPath(path.View());
  std::error_code folderError;
  std::filesystem::create_directories(file.parent_path(), folderError);
  if (folderError)
    return HResultFromErrno(folderError.value());
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0644);
  if (fd < 0)
    return HResultFromErrno(errno);
  size_t done = 0;
  int error = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR)
      continue;
    if (put <= 0) {
      error = put < 0 ? errno : EIO;
      break;
    }
    done += static_cast<size_t>(put);
  }
  // close can report a write error of its own, but an earlier error is the one worth keeping.
  if (::close(fd) != 0 && error == 0)
    error = errno;
  // Set on a failed write as well, so the caller learns how many bytes were accepted before the
  // error.
  if (written)
    *written = done;
  return HResultFromErrno(error);
}

}  // namespace Qn::App
