/*
 * Decides from the command line and the deployment settings whether the updater is started, once
 * before the program's own start-up and once at its end.
 */
#include "app/UpdaterHandOff.h"

#include "app/common/INI4AllUsers.h"
#include "app/common/Logger.h"
#include "app/common/ProcessStart.h"
#include "platform/base/ProgramFolder.h"

namespace Qn::App {

namespace {

bool StartUpdater(const CString& updater, const std::vector<CString>& arguments) {
  return StartProcessLogged(updater, arguments, Logger::kWarning);
}

}  // namespace

CString UpdaterPath() {
  const CString program = GetRunningProgramPath();
  // The +1 keeps the slash, so the name can be appended directly.
  return program.Left(program.ReverseFind(u'/') + 1) + u"VantorUpdater";
}

bool HandOffAtStart(const std::vector<CString>& arguments, const CString& updater) {
  // The updater starts the program with "-p"; without this test the two would keep starting each
  // other.
  if (!arguments.empty() && arguments[0].CompareNoCase(u"-p") == 0)
    return false;
  const DeploymentSettings deployment = INI4AllUsers::GetInstance()->ReadDeployment();
  if (deployment.applicationUpdates != 0 || deployment.automaticUpdates != 0)
    return false;
  return StartUpdater(updater, {u"-p", GetRunningProgramPath(), u"/s"});
}

void HandOffAtExit(const CString& updater) {
  if (INI4AllUsers::GetInstance()->ReadDeployment().applicationUpdates == 0)
    StartUpdater(updater, {u"-p", GetRunningProgramPath()});
}

}  // namespace Qn::App
