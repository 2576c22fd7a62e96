/*
 * Locates the per-user settings file and narrows a file's mode to its owner.
 */
#include "app/common/PerUserFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/PathConvert.h"
#include "platform/base/ProgramFolder.h"

namespace Qn::App {

CString PerUserPath() { return GetProgramFolder() + u"Users\\PerUser.INI"; }

void MakeOwnerOnly(const CString& path) {
  const std::string file = ToLinuxPath(path.View());
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
  // The mode given here applies only to a new file, so the chmod below covers one that already
  // exists. Without O_TRUNC its contents stay.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0)
    ::close(fd);
  ::chmod(file.c_str(), 0600);
}

}  // namespace Qn::App
