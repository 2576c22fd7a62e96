/*
 * Chooses the action button's text from the next action and, for a cancel, from the action that it
 * would stop.
 */
#include "updater/ui/UpdaterAction.h"

namespace Qn::Updater {

const char16_t* ActionButtonText(UpdaterAction next, UpdaterAction current) {
  switch (next) {
    case UpdaterAction::kRestore: return u"还原更新";
    case UpdaterAction::kCheckManifest:
    case UpdaterAction::kCheckUpdates: return u"检查更新";
    case UpdaterAction::kDownload:
    case UpdaterAction::kInstall: return u"安装更新";
    case UpdaterAction::kCancel:
      switch (current) {
        case UpdaterAction::kRestore: return u"取消还原";
        case UpdaterAction::kCheckManifest:
        case UpdaterAction::kCheckUpdates: return u"取消检查";
        case UpdaterAction::kDownload: return u"停止下载";
        case UpdaterAction::kInstall: return u"停止安装";
        default: break;
      }
      break;
    default: break;
  }
  // Reached for kNone and kExit, and for a cancel while neither a restore, check, download nor
  // installation is current.
  return u"正在退出 . . .";
}

}  // namespace Qn::Updater
