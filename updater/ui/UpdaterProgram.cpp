/*
 * Runs the updater from its first log line to its last. A second instance is turned away before
 * the manifest or the dialog is touched. The dialog's result becomes the return value, and its
 * installed flag decides whether the program file may be replaced.
 */
#include "updater/ui/UpdaterProgram.h"

#include "app/common/INI4AllUsers.h"
#include "app/common/Logger.h"
#include "app/common/SingleInstance.h"
#include "platform/base/ProgramFolder.h"
#include "platform/gui/MessageBox.h"
#include "updater/core/ManifestUpdater.h"
#include "updater/ui/CMainDlg.h"
#include "updater/ui/SelfReplacement.h"
#include "updater/ui/UpdaterCommandLine.h"

namespace Qn::Updater {

namespace {

constexpr const char16_t* kProgramName = u"VantorUpdater";

int Exit(int result) {
  App::Logger::GetInstance()->Info(u"程序[%s]已退出,返回值: %d .", kProgramName, result);
  return result;
}

}  // namespace

int RunUpdater(const std::vector<CString>& arguments) {
  App::Logger::GetInstance()->Info(u"程序[%s]已启动,命令参数:%s.", kProgramName,
                                   CommandLineText(arguments).GetString());
  // Held until the function returns, so the file replacement below is covered by the lock too.
  const App::SingleInstance instance(kUpdaterInstanceName);
  if (!instance.IsFirst()) {
    MessageBox(nullptr, u"程序已经在运行中，不能重复启动！\t", u"青禾基金理财终端更新程序", MB_OK | MB_ICONWARNING);
    return Exit(-1);
  }
  const UpdaterCommandLine line = ParseCommandLine(arguments);
  ManifestUpdater().EnsureManifest();
  int result = 0;
  bool installed = false;
  {
    CMainDlg dialog(line.switchLetter, line.mainProgram, line.StartedByMainProgram());
    result = static_cast<int>(dialog.DoModal());
    // Read inside the block because the dialog is destroyed at its end, before the replacement
    // starts.
    installed = dialog.Installed();
  }
  // Only a copy that this run's verified installation put there may take the running file's place.
  if (installed)
    ReplaceWithNewerCopy(App::INI4AllUsers::GetInstance()->GetUpdateFolder() + u"\\" + kProgramName, GetRunningProgramPath());
  return Exit(result);
}

}  // namespace Qn::Updater
