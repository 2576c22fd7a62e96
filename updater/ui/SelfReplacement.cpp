/*
 * Puts a candidate program file in the place of the running one when its version is greater.
 */
#include "updater/ui/SelfReplacement.h"

#include <tuple>

#include "app/common/ErrorText.h"
#include "app/common/FileVersion.h"
#include "app/common/Logger.h"
#include "updater/core/InstallFiles.h"

namespace Qn::Updater {

namespace {

std::tuple<uint16_t, uint16_t, uint16_t, uint16_t> VersionOf(const CString& path) {
  uint16_t major = 0, minor = 0, build = 0, revision = 0;
  App::GetFileVersion(path, &major, &minor, &build, &revision);
  return {major, minor, build, revision};
}

}  // namespace

bool ReplaceWithNewerCopy(const CString& candidate, const CString& running) {
  // An equal version is not copied, and a missing candidate ends here without a log entry.
  if (!FileExists(candidate) || VersionOf(candidate) <= VersionOf(running))
    return false;
  const uint32_t error = CopyWhole(candidate, running);
  if (error != 0) {
    App::Logger::GetInstance()->Error(u"命令[%s]，执行失败（%d）.",
                                      FormatString(u"copy %s %s", candidate.GetString(), running.GetString()).GetString(),
                                      static_cast<int>(error));
    return false;
  }
  return true;
}

}  // namespace Qn::Updater
