#include "app/common/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/base/TextConvert.h"

namespace Qn::App {

namespace {

std::filesystem::path LockFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    return std::filesystem::path(runtime) / "vantor";
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
    return std::filesystem::path(cache) / "vantor";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".cache" / "vantor";
}

}  // namespace

SingleInstance::SingleInstance(const CString& programFolder)
    : SingleInstance("instance-" + std::to_string(std::hash<std::string>{}(ToUtf8(programFolder.View())))) {}

SingleInstance::SingleInstance(std::string_view name) {
  const std::filesystem::path folder = LockFolder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  m_path = (folder / (std::string(name) + ".lock")).string();
  Lock();
}

void SingleInstance::Lock() {
  // An owner that ends removes the file, so a lock taken on a file that is
  // no longer at the path counts for nothing: try again on the new one.
  while ((m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) >= 0) {
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(m_fd);
      m_fd = -1;
      return;
    }
    struct stat locked, named;
    if (::fstat(m_fd, &locked) == 0 && ::stat(m_path.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
        locked.st_ino == named.st_ino)
      return;
    ::close(m_fd);
  }
}

SingleInstance::~SingleInstance() {
  if (m_fd < 0)
    return;
  // Removed while still locked; a crash leaves the file, never a lock.
  ::unlink(m_path.c_str());
  ::close(m_fd);
}

}  // namespace Qn::App
