/*
 * Sizes the buffer from the open descriptor and fills it with repeated reads, keeping the outcome
 * in one error number so that a single path closes the descriptor.
 */
#include "app/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/PathConvert.h"

namespace Qn::App {

int ReadWholeFile(const CString& path, std::string& bytes, size_t maxBytes) {
  bytes.clear();
  const int fd = ::open(ToLinuxPath(path.View()).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return errno;
  struct stat info{};
  int error = ::fstat(fd, &info) != 0 ? errno : 0;
  if (error == 0 && static_cast<unsigned long long>(info.st_size) > maxBytes)
    error = EFBIG;
  if (error == 0) {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    // One read may return fewer bytes than asked for. The size is fixed beforehand, so bytes
    // appended meanwhile are not read.
    while (done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      // A signal interrupted the call before any data came; the same read is tried again.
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
  if (error != 0)
    bytes.clear();
  return error;
}

}  // namespace Qn::App
